#include "TransferWait.h"

#include "core/system/Transfer.h"

#include <QSignalSpy>

TransferResult TransferWait::result(Transfer &transfer, const QString &url, int limitMs)
{
    QSignalSpy spy(&transfer, &Transfer::finished);
    if (!transfer.get(url))
        return TransferResult::failure(QStringLiteral("refused: the control is busy"));
    if (spy.isEmpty() && !spy.wait(limitMs))
        return TransferResult::failure(QStringLiteral("no answer within the test's limit"));
    return spy.first().first().value<TransferResult>();
}

std::optional<QString> TransferWait::page(Transfer &transfer, const QString &url, int limitMs)
{
    return result(transfer, url, limitMs).body;
}
