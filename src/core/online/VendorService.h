#pragma once

#include <QString>
#include <QStringList>

class FeltSummary;
class Transfer;

// The maker's web service, as the refresh cycle and the windows use it.
class VendorService
{
public:
    enum class Update { None, Available };
    enum class Reports { Loaded, NoReports, Failed };

    virtual ~VendorService() = default;
    // cmd=setonline; errors stay inside.
    virtual void ReportOnline() = 0;
    // The full cmd=add address for this installation.
    virtual QString RegistrationAddress() const = 0;
    // Four fields (0..3), empty when the answer was unusable.
    virtual QStringList QueryUsersOnline() = 0;

    // Asks whoson and puts "Users Online: " + field 1 + "/" + field 2 into the users-on-line text.
    virtual void UpdateUsersOnline() {}
    // Whether the version file names a newer program; the caller asks the user.
    virtual Update CheckForUpdate() { return Update::None; }
    // The product's home page.
    virtual QString HomePage() const { return QString(); }
    // The zone shown after "City:" (the one in force when auto refresh was last switched on), sent as map=.
    virtual void setZone(const QString &) {}
    virtual QString zone() const { return QString(); }
    // cmd=geta through the given downloader into the summary list (one row per zip code).
    virtual Reports LoadReports(Transfer &, const QString &, FeltSummary &) { return Reports::Failed; }
};
