#include "core/online/Transfer.h"

#include <QEventLoop>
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

std::optional<QString> Transfer::OpenURL(const QString &url)
{
    if (!get(url)) {
        m_last = TransferResult::failure(QStringLiteral("the transfer control is busy"));
        return std::nullopt;
    }
    QEventLoop loop;
    bool answered = false;
    connect(this, &Transfer::finished, &loop, [&] {
        answered = true;
        loop.quit();
    });
    loop.exec();
    if (!answered) {
        // The program ended the loop before the answer came: what came so far is no page.
        cancel();
        m_last = TransferResult::failure(QStringLiteral("the download was cut short"));
    }
    return m_last.body;
}
