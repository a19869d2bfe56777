#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>

// The query string of one control-script request, cut into its named values. Refuses what the program never
// sends: a pair without "=", a name used twice, a broken percent escape, text that is not UTF-8.
class ControlQuery
{
public:
    static constexpr qsizetype kMaxLength = 8192;
    enum class Error { None, TooLong, Malformed };

    // The values by name, decoded; empty with error set when the query is refused.
    static QHash<QString, QString> parse(QByteArrayView raw, Error *error);
};
