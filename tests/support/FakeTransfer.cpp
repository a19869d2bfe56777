#include "FakeTransfer.h"

#include <QTimer>

bool FakeTransfer::get(const QString &url)
{
    if (m_pending)
        return false;
    requests << url;
    TransferResult result;
    if (pages.contains(url)) {
        result.body = pages.value(url);
    } else if (failUnknown) {
        result.error = QStringLiteral("no such page");
    } else {
        result.body = QString();
    }
    m_pending = result;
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
