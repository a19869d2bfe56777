#include "core/system/TransferResult.h"

QByteArray TransferResult::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return QByteArray();
}

TransferResult TransferResult::failure(const QString &why)
{
    TransferResult result;
    result.error = why;
    return result;
}
