#pragma once

#include "core/online/VendorService.h"

// Answers whoson from a fixed list of fields.
class FakeVendor : public VendorService
{
public:
    void ReportOnline(std::function<void()> done) override { done(); }
    QString RegistrationAddress() const override { return QString(); }
    void QueryUsersOnline(std::function<void(const QStringList &fields)> done) override;
    QStringList fields{QStringLiteral("ok"), QStringLiteral("12"), QStringLiteral("345")};
    int queries = 0;
};
