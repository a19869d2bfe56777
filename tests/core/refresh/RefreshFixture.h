#pragma once

#include "TestModule.h"

#include "core/alerts/LatestEvent.h"
#include "core/alerts/QuakeAlert.h"
#include "core/refresh/RefreshCycle.h"
#include "core/feeds/Zones.h"
#include "core/graph/GraphService.h"
#include "core/online/SnapshotService.h"
#include "core/online/VendorService.h"
#include "core/stores/EventLogService.h"
#include "core/stores/HistoryService.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <memory>

struct ScanContext;

namespace RefreshFixture {

inline const QByteArray kLosAngeles = "/recenteqs/Maps/Los_Angeles.html";
inline const QString kControl = QStringLiteral("/cgi-bin/tremorlight/control.pl?");
// The program's start is 2007/07/18 14:23:05 (the fake clock); this page's newest event is a minute later.
inline const QByteArray kPage = "4.0|2007/07/18|14:24:05|34.1|-118.2|10.0|Los Angeles\n"
                                "2.1|2007/07/18|13:00:00|34.0|-118.0|5.0|Malibu\n";

// A page format of the tests' own: one event per line, fields 1..7 separated by "|"; a line "BROKEN" stops the
// scan as a malformed page would. Rows go to the table and the sink as the real scanners send them.
bool scanTestPage(Zones::Format format, QStringView page, ScanContext &context);

} // namespace RefreshFixture

// The vendor calls as the refresh cycle makes them, sent to a base address of the test's choosing.
class FakeVendor : public VendorService
{
public:
    FakeVendor(Module1 &module, const QString &base) : m(module), m_base(base) {}
    void ReportOnline(std::function<void()> done) override;
    QString RegistrationAddress() const override;
    void QueryUsersOnline(std::function<void(const QStringList &)> done) override { done({}); }
    // Where the registration goes, when not to the same server.
    QString registrationBase;

private:
    Module1 &m;
    QString m_base;
};

// Records what the refresh asked of the stores, the graph and the snapshot.
struct Recorder : HistoryService, EventLogService, GraphService, SnapshotService
{
    bool AppendHistory() override;
    void UpdateHistoryList() override { calls << QStringLiteral("UpdateHistoryList"); }
    void AppendEventLog() override { calls << QStringLiteral("AppendEventLog"); }
    void UpdateShowLogLink() override { calls << QStringLiteral("UpdateShowLogLink"); }
    void DrawLocalGraph(int mode) override { calls << QStringLiteral("DrawLocalGraph %1").arg(mode); }
    bool isOpen() const override { return graphOpen; }
    void RefreshWorldSnapshot(std::function<void()> done) override
    {
        calls << QStringLiteral("RefreshWorldSnapshot");
        if (done)
            done();
    }

    QStringList calls;
    bool historyWorks = true;
    bool graphOpen = false;
};

// One Module1 whose servers all are at one base address, with a refresh cycle, its services and the alert.
// transfer: the downloader of all downloads (null: the module's fake).
struct RefreshRig
{
    // zones: "pages" (the 2007 pages) or "today" (the event services, usgs_events at the same base).
    RefreshRig(const QString &base, Transfer *transfer, const QString &zones = QStringLiteral("pages"));

    Module1 &m() { return tm->m(); }
    // Ticks until n refreshes have started (or the limit), returning the tick numbers (from 1) at which they
    // did. Each tick moves the fake clock on by the timer's interval first.
    QList<int> tickUntil(int refreshes, int limit);

    Recorder recorder;
    std::unique_ptr<TestModule> tm;
    std::unique_ptr<FakeVendor> vendor;
    std::unique_ptr<QuakeAlert> alert;
    std::unique_ptr<LatestEvent> sink;
    std::unique_ptr<RefreshCycle> refresh;
    int currentTick = 0;
};
