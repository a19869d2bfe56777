#include "FakeNotifier.h"

bool FakeNotifier::notify(const QString &summary, const QString &body, bool critical, const QUrl &page)
{
    if (m_availability == Availability::Unavailable)
        return false;
    calls.append(Call{summary, body, critical, page});
    return true;
}
