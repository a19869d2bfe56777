// The community service's query parser and field checks: the input is the query string of one control-script
// request, as it arrives after "control.pl?".

#include "server/ControlQuery.h"
#include "server/FieldRules.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ControlQuery::Error error = ControlQuery::Error::None;
    const QHash<QString, QString> values
        = ControlQuery::parse(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)), &error);
    if (error != ControlQuery::Error::None)
        return 0;
    const QString strout = values.value(QStringLiteral("strout"));
    (void)FieldRules::machineId(values.value(QStringLiteral("macid")));
    (void)FieldRules::versionDigits(values.value(QStringLiteral("AppVersion")));
    (void)FieldRules::zone(values.value(QStringLiteral("map")));
    (void)FieldRules::zip(values.value(QStringLiteral("zip")));
    (void)FieldRules::report(strout);
    (void)FieldRules::answers(strout);
    return 0;
}
