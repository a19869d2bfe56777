#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class FeltSummary;
class Transfer;

// The maker's web service, as the refresh cycle and the windows use it. Each exchange returns at once and
// hands its answer to done when it is over (also when it was skipped).
class VendorService
{
public:
    enum class Update { None, Available };
    enum class Reports { Loaded, NoReports, Failed };

    virtual ~VendorService() = default;
    // cmd=setonline; errors stay inside.
    virtual void reportOnline(std::function<void()> done) = 0;
    // The full cmd=add address for this installation.
    virtual QString registrationAddress() const = 0;
    // Four fields (0..3), empty when the answer was unusable.
    virtual void queryUsersOnline(std::function<void(const QStringList &fields)> done) = 0;

    // Asks whoson and puts "Users Online: " + field 1 + "/" + field 2 into the users-on-line text.
    virtual void updateUsersOnline() {}
    // Whether the version file names a newer program; the caller asks the user.
    virtual void checkForUpdate(std::function<void(Update)> done) { done(Update::None); }
    // The product's home page.
    virtual QString homePage() const { return QString(); }
    // The zone shown after "City:" (the one in force when auto refresh was last switched on), sent as map=.
    virtual void setZone(const QString &) {}
    virtual QString zone() const { return QString(); }
    // cmd=geta through the given downloader into the summary list (one row per zip code).
    // The summary list must live until done has run.
    virtual void loadReports(Transfer &, const QString &, FeltSummary &, std::function<void(Reports)> done)
    {
        done(Reports::Failed);
    }
};
