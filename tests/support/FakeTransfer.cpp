#include "FakeTransfer.h"

#include "core/system/Clock.h"

#include <QTimer>

bool FakeTransfer::get(const QString &url)
{
    if (m_pending)
        return false;
    requests << url;
    m_pending = answer(url);
    QTimer::singleShot(0, this, [this] {
        if (!m_pending)
            return;
        const TransferResult answer = *m_pending;
        m_pending.reset();
        finish(answer);
    });
    return true;
}

bool FakeTransfer::busy() const
{
    ++questions;
    return m_pending.has_value() || busyAnswers < 0 || questions <= busyAnswers;
}

void FakeTransfer::cancel()
{
    cancelsAtQuestion << questions;
    if (m_pending)
        m_pending = TransferResult::failure(QStringLiteral("the download was cancelled"));
}

TransferResult FakeTransfer::answer(const QString &url)
{
    if (url == scriptedUrl && !script.isEmpty())
        return scripted(url, script.takeFirst());
    TransferResult result;
    if (pages.contains(url)) {
        result.status = 200;
        result.body = pages.value(url);
    } else if (failUnknown) {
        result.error = QStringLiteral("no such page");
    } else {
        result.status = 200;
        result.body = QString();
    }
    return result;
}

TransferResult FakeTransfer::scripted(const QString &url, const QString &word) const
{
    TransferResult r;
    r.status = 200;
    if (word == QLatin1String("refused")) {
        r.status = 0;
        r.error = QStringLiteral("Connection refused");
        return r;
    }
    if (word == QLatin1String("empty"))
        r.body = QString();
    else if (word == QLatin1String("broken"))
        r.body = QStringLiteral("BROKEN\n");
    else if (word == QLatin1String("ok"))
        r.body = pages.value(url);
    if (r.body)
        return r;
    const QStringList parts = word.split(QLatin1Char(':'));
    r.status = parts[0].toInt();
    const QString after = parts.value(1);
    QByteArray retryAfter;
    if (after.startsWith(QLatin1String("date+")))
        retryAfter = clock->now().toUTC().addSecs(after.mid(5).toInt())
                         .toString(QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'")).toLatin1();
    else
        retryAfter = after.toLatin1();
    if (!retryAfter.isEmpty())
        r.headers.append({QByteArray("Retry-After"), retryAfter});
    r.body = r.status == 500 ? pages.value(url) : QStringLiteral("<html>try later</html>");
    return r;
}
