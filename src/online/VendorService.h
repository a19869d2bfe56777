#pragma once

#include <QString>
#include <QStringList>

// The maker's web service, as the refresh cycle and the windows use it.
class VendorService
{
public:
    virtual ~VendorService() = default;
    // cmd=setonline; errors stay inside.
    virtual void ReportOnline() = 0;
    // The full cmd=add address for this installation.
    virtual QString RegistrationAddress() const = 0;
    // Four fields (0..3), empty when the answer was unusable.
    virtual QStringList QueryUsersOnline() = 0;
};
