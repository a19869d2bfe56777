#pragma once

#include "core/online/VendorService.h"

#include <QString>
#include <QStringList>

class Transfer;
class UserIdentity;

// The vendor calls as the refresh cycle makes them. Built with a downloader, the on-line report goes to a base
// address of the test's choosing; without a base (or without a downloader) it sends nothing and is over at once.
// The users-online query answers from a fixed list of fields and counts the queries.
class FakeVendor : public VendorService
{
public:
    // The control script's path and "?" on the vendor's base.
    static inline const QString kControl = QStringLiteral("/cgi-bin/tremorlight/control.pl?");

    FakeVendor() = default;
    FakeVendor(const UserIdentity &identity, Transfer &inet, const QString &base = QString());
    void reportOnline(std::function<void()> done) override;
    QString registrationAddress() const override;
    void queryUsersOnline(std::function<void(const QStringList &fields)> done) override;

    // Where the registration goes, when not to the same server.
    QString registrationBase;
    QStringList fields{QStringLiteral("ok"), QStringLiteral("12"), QStringLiteral("345")};
    int queries = 0;

private:
    const UserIdentity *m_identity = nullptr;
    Transfer *m_inet = nullptr;
    QString m_base;
};
