#include "LoopbackVendor.h"

#include "core/online/Transfer.h"
#include "core/refresh/PageFetch.h"
#include "core/settings/UserIdentity.h"

LoopbackVendor::LoopbackVendor(const UserIdentity &identity, Transfer &inet, const QString &base)
    : m_identity(identity), m_inet(inet), m_base(base)
{
}

void LoopbackVendor::ReportOnline(std::function<void()> done)
{
    if (m_base.isEmpty()) {
        done();
        return;
    }
    const QString address = m_base + kControl + QStringLiteral("cmd=setonline&macid=") + m_identity.machineId()
                            + QStringLiteral("&AppVersion=328");
    Transfer &inet = m_inet;
    PageFetch::whenIdle(inet, &inet, [&inet, address, done](bool idle) {
        if (!idle) {
            done();
            return;
        }
        inet.fetch(address, &inet, [done](const TransferResult &) { done(); });
    });
}

QString LoopbackVendor::RegistrationAddress() const
{
    return (registrationBase.isNull() ? m_base : registrationBase) + kControl + QStringLiteral("cmd=add&macid=")
           + m_identity.machineId();
}
