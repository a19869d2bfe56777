#include "FakeVendor.h"

#include "core/system/Transfer.h"
#include "core/online/PageFetch.h"
#include "core/settings/UserIdentity.h"

FakeVendor::FakeVendor(const UserIdentity &identity, Transfer &inet, const QString &base)
    : m_identity(&identity), m_inet(&inet), m_base(base)
{
}

void FakeVendor::reportOnline(std::function<void()> done)
{
    if (m_base.isEmpty() || !m_inet) {
        done();
        return;
    }
    const QString address = m_base + kControl + QStringLiteral("cmd=setonline&macid=") + m_identity->machineId()
                            + QStringLiteral("&AppVersion=328");
    Transfer &inet = *m_inet;
    PageFetch::whenIdle(inet, &inet, [&inet, address, done](bool idle) {
        if (!idle) {
            done();
            return;
        }
        inet.fetch(address, &inet, [done](const TransferResult &) { done(); });
    });
}

QString FakeVendor::registrationAddress() const
{
    if (!m_identity)
        return QString();
    return (registrationBase.isNull() ? m_base : registrationBase) + kControl + QStringLiteral("cmd=add&macid=")
           + m_identity->machineId();
}

void FakeVendor::queryUsersOnline(std::function<void(const QStringList &fields)> done)
{
    ++queries;
    done(fields);
}
