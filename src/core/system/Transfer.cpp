#include "core/system/Transfer.h"

#include <QTimer>

void Transfer::fetch(const QString &url, QObject *context, Done done)
{
    if (!get(url)) {
        QTimer::singleShot(0, context, [done = std::move(done)] {
            done(TransferResult::failure(QStringLiteral("the transfer control is busy")));
        });
        return;
    }
    // get() emits nothing before it returns, so this connection sees the answer to this request.
    connect(this, &Transfer::finished, context, std::move(done), Qt::SingleShotConnection);
}

void Transfer::finish(const TransferResult &result)
{
    m_last = result;
    emit finished(result);
}

