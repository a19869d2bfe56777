// From the push service's send of a qualifying message to the alert window on the screen and the notification
// handed to the desktop, over 1,000 messages: a WebSocket server on 127.0.0.1 in a thread of its own sends each
// message (the recorded real one, a new event each time, strong and near home), the program's objects as the
// program wires them read it (PushClient, PushedEvents, EventAlerts, AlertPresenter and its QuakeAlertWindow).
// Beside it, computed: the wait the refresh alone gives an event at the default period.
#include "FakeAlarm.h"
#include "FakeLinkService.h"
#include "TestModule.h"
#include "WindowServices.h"

#include "core/alerts/AlertedEvents.h"
#include "core/alerts/DesktopNotifier.h"
#include "core/alerts/EventAlerts.h"
#include "core/alerts/QuakeAlert.h"
#include "core/alerts/RaisedAlert.h"
#include "core/push/PushClient.h"
#include "core/push/PushedEvents.h"
#include "core/refresh/RefreshPeriod.h"
#include "core/alerts/AlertSettings.h"
#include "core/settings/SettingsCatalogue.h"
#include "gui/alert/AlertPresenter.h"
#include "gui/alert/QuakeAlertWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QWebSocket>
#include <QWebSocketServer>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kMessages = 1000;
constexpr int kWaitMs = 10000;

double msBetween(SteadyClock::time_point a, SteadyClock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The push service, in a thread of its own so that its sending is not the client's time.
class Sender : public QObject
{
public:
    void listen()
    {
        m_server = new QWebSocketServer(QStringLiteral("bench"), QWebSocketServer::NonSecureMode, this);
        connect(m_server, &QWebSocketServer::newConnection, this, [this] {
            m_peer = m_server->nextPendingConnection();
            connected = true;
        });
        m_server->listen(QHostAddress::LocalHost, 0);
        port = m_server->serverPort();
    }
    void send(const QString &message, SteadyClock::time_point *sentAt)
    {
        if (!m_peer)
            return;
        *sentAt = SteadyClock::now();
        m_peer->sendTextMessage(message);
        m_peer->flush();
    }
    // In the server's thread, before it ends.
    void close()
    {
        delete m_server;
        m_server = nullptr;
        m_peer = nullptr;
    }
    std::atomic<int> port{0};
    std::atomic<bool> connected{false};

private:
    QWebSocketServer *m_server = nullptr;
    QWebSocket *m_peer = nullptr;
};

class TimedNotifier : public DesktopNotifier
{
public:
    bool notify(const QString &, const QString &, bool, const QUrl &) override
    {
        at = SteadyClock::now();
        ++count;
        return true;
    }
    Availability availability() const override { return Availability::Available; }
    SteadyClock::time_point at;
    int count = 0;
};

// Notes when an alert window is shown.
class ShowWatch : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QuakeAlertWindow *>(watched)) {
            at = SteadyClock::now();
            ++count;
        }
        return false;
    }
    SteadyClock::time_point at;
    int count = 0;
};

QString messageFor(const QByteArray &recorded, int i, const QDateTime &when)
{
    QJsonObject root = QJsonDocument::fromJson(recorded).object();
    QJsonObject data = root.value(QLatin1String("data")).toObject();
    QJsonObject p = data.value(QLatin1String("properties")).toObject();
    p.insert(QLatin1String("unid"), QStringLiteral("bench_%1").arg(i, 7, 10, QLatin1Char('0')));
    p.insert(QLatin1String("mag"), 5.6);
    p.insert(QLatin1String("time"), when.toUTC().toString(Qt::ISODateWithMs));
    data.insert(QLatin1String("properties"), p);
    root.insert(QLatin1String("data"), data);
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact));
}

template<typename Done>
bool waitFor(Done done)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > kWaitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

double quantile(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, std::size_t(q * double(v.size() - 1) + 0.5));
    return v[i];
}

// The refresh alone: an event waits from its moment to the next refresh, on average half the period the box's
// design value gives (the feed's own delay in publishing it comes on top).
double pollingMeanDelaySeconds()
{
    return double(RefreshPeriod::milliseconds(SettingsCatalogue::designValue(SettingsCatalogue::Refresh))) / 2 / 1000;
}

void BM_PushToAlert(benchmark::State &state)
{
    QFile f(QStringLiteral(PUSH_MESSAGES "/create-western-turkey.json"));
    f.open(QIODevice::ReadOnly);
    const QByteArray recorded = f.readAll().trimmed();

    for (auto _ : state) {
        TestModule tm;
        ProgramParts &m = tm.m();
        tm.clock.time = QDateTime::currentDateTime();
        m.settings().set(LiveSettings::Area, QStringLiteral("World, past day (EMSC)"));
        QuakeAlert alert(m.clock(), m.startup());
        alert.setReferenceTime(QuakeAlert::referenceTimeFor(tm.clock.time.addSecs(-60)));
        FakeLinkService links;
        FakeAlarm alarm;
        AlertPresenter presenter(WindowServices::alertWindow(m, links, alarm),
                                 alert);
        AlertSettings settings(m.store());
        settings.setText(AlertSettings::HomeLatitude, QStringLiteral("40.9"));
        settings.setText(AlertSettings::HomeLongitude, QStringLiteral("28.9"));
        settings.setText(AlertSettings::WithinKm, QStringLiteral("300"));
        AlertedEvents alerted(AlertedEvents::pathIn(tm.root()), m.clock());
        EventAlerts alerts(settings, alerted, [] { return 5.0f; }, [&alert] { return alert.referenceTime(); });
        TimedNotifier notifier;
        alerts.setNotifier(&notifier, nullptr);
        QObject::connect(&alerts, &EventAlerts::alertRaised, &presenter, &AlertPresenter::showEventAlert);
        PushClient client(m.clock());
        PushedEvents pushed(client, m.eventTable(), alerts, alerted, m.clock(), m.settings(), m.feed(), m.servers());
        ShowWatch watch;
        qApp->installEventFilter(&watch);

        QThread thread;
        Sender sender;
        sender.moveToThread(&thread);
        thread.start();
        QMetaObject::invokeMethod(&sender, [&sender] { sender.listen(); }, Qt::BlockingQueuedConnection);
        pushed.setRunning(true, QUrl(QStringLiteral("ws://127.0.0.1:%1/standing_order/websocket").arg(sender.port)));
        // Both ends: the server takes the connection in its own thread.
        if (!waitFor([&] { return client.isLive() && sender.connected; })) {
            state.SkipWithError("the client did not connect");
            break;
        }

        std::vector<double> toWindow;
        std::vector<double> toNotice;
        std::vector<double> toBoth;
        for (int i = 0; i < kMessages; ++i) {
            const QString message = messageFor(recorded, i, tm.clock.time);
            const int windows = watch.count;
            const int notices = notifier.count;
            SteadyClock::time_point sentAt;
            QMetaObject::invokeMethod(&sender, [&] { sender.send(message, &sentAt); }, Qt::BlockingQueuedConnection);
            if (!waitFor([&] { return watch.count > windows && notifier.count > notices; })) {
                state.SkipWithError("no alert within 10 s");
                break;
            }
            toWindow.push_back(msBetween(sentAt, watch.at));
            toNotice.push_back(msBetween(sentAt, notifier.at));
            toBoth.push_back(std::max(toWindow.back(), toNotice.back()));
            // Closed as the user closes it: the next alert shows a new window.
            if (QuakeAlertWindow *w = presenter.window())
                w->close();
            waitFor([&] { return presenter.window() == nullptr; });
        }
        qApp->removeEventFilter(&watch);
        pushed.setRunning(false, QUrl());
        QMetaObject::invokeMethod(&sender, [&sender] { sender.close(); }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
        if (toBoth.size() != std::size_t(kMessages))
            break;
        state.counters["window_median_ms"] = quantile(toWindow, 0.5);
        state.counters["window_p99_ms"] = quantile(toWindow, 0.99);
        state.counters["notice_median_ms"] = quantile(toNotice, 0.5);
        state.counters["notice_p99_ms"] = quantile(toNotice, 0.99);
        state.counters["both_median_ms"] = quantile(toBoth, 0.5);
        state.counters["both_p99_ms"] = quantile(toBoth, 0.99);
        state.counters["both_max_ms"] = quantile(toBoth, 1.0);
        state.counters["polling_mean_delay_s"] = pollingMeanDelaySeconds();
        state.counters["polling_worst_delay_s"] = 2 * pollingMeanDelaySeconds();
    }
}

BENCHMARK(BM_PushToAlert)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
