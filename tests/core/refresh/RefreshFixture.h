#pragma once

#include "FakeHitSink.h"
#include "FakeVendor.h"
#include "RefreshPlugs.h"
#include "ServiceRecorder.h"
#include "TestModule.h"

#include "core/alerts/LatestEvent.h"
#include "core/alerts/QuakeAlert.h"
#include "core/refresh/RefreshCycle.h"
#include "core/feeds/Zones.h"
#include "core/stores/HistoryStore.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <memory>

struct ScanContext;

namespace RefreshFixture {

inline const QByteArray kLosAngeles = "/recenteqs/Maps/Los_Angeles.html";
inline const QString &kControl = FakeVendor::kControl;
// The program's start is 2007/07/18 14:23:05 (the fake clock); this page's newest event is a minute later.
inline const QByteArray kPage = "4.0|2007/07/18|14:24:05|34.1|-118.2|10.0|Los Angeles\n"
                                "2.1|2007/07/18|13:00:00|34.0|-118.0|5.0|Malibu\n";

// A page format of the tests' own: one event per line, fields 1..7 separated by "|"; a line "BROKEN" stops the
// scan as a malformed page would. Rows go to the table and the sink as the real scanners send them.
bool scanTestPage(Zones::Format format, QStringView page, ScanContext &context);

} // namespace RefreshFixture

// One ProgramParts whose servers all are at one base address, with a refresh cycle, its services and the alert.
// transfer: the downloader of all downloads (null: the module's fake).
struct RefreshRig
{
    struct Options
    {
        // The latest-event line raises the alert from the page's first row (false: only the alert after the
        // page, as the program wires it now).
        bool firstRowAlert = true;
        // The program's history store (history.dat in the test's data folder) instead of the recorder.
        bool realHistory = false;
    };
    // zones: "pages" (the 2007 pages) or "today" (the event services, usgs_events at the same base).
    RefreshRig(const QString &base, Transfer *transfer, const QString &zones = QStringLiteral("pages"));
    RefreshRig(const QString &base, Transfer *transfer, const QString &zones, const Options &options);

    ProgramParts &m() { return tm->m(); }
    // Ticks until n refreshes have started (or the limit), returning the tick numbers (from 1) at which they
    // did. Each tick moves the fake clock on by the timer's interval first.
    QList<int> tickUntil(int refreshes, int limit);

    ServiceRecorder recorder;
    FakeHitSink hits;
    std::unique_ptr<TestModule> tm;
    std::unique_ptr<FakeVendor> vendor;
    std::unique_ptr<QuakeAlert> alert;
    std::unique_ptr<LatestEvent> sink;
    // Only with Options::realHistory.
    std::unique_ptr<HistoryStore> history;
    std::unique_ptr<RefreshCycle> refresh;
    int currentTick = 0;
};
