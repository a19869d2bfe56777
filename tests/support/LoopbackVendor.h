#pragma once

#include "core/online/VendorService.h"

#include <QString>

class Transfer;
class UserIdentity;

// The vendor calls as the refresh cycle makes them, sent through the given downloader to a base address of the
// test's choosing. Without a base the on-line report sends nothing and is over at once.
class LoopbackVendor : public VendorService
{
public:
    // The control script's path and "?" on the vendor's base.
    static inline const QString kControl = QStringLiteral("/cgi-bin/tremorlight/control.pl?");

    LoopbackVendor(const UserIdentity &identity, Transfer &inet, const QString &base = QString());
    void ReportOnline(std::function<void()> done) override;
    QString RegistrationAddress() const override;
    void QueryUsersOnline(std::function<void(const QStringList &)> done) override { done({}); }
    // Where the registration goes, when not to the same server.
    QString registrationBase;

private:
    const UserIdentity &m_identity;
    Transfer &m_inet;
    QString m_base;
};
