#pragma once

#include "core/online/VendorService.h"

// Answers whoson from a fixed list of fields.
class FakeVendor : public VendorService
{
public:
    void ReportOnline() override {}
    QString RegistrationAddress() const override { return QString(); }
    QStringList QueryUsersOnline() override;
    QStringList fields{QStringLiteral("ok"), QStringLiteral("12"), QStringLiteral("345")};
    int queries = 0;
};
