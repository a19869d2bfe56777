#pragma once

#include "feeds/RefreshControl.h"
#include "feeds/Zones.h"

#include <QObject>
#include <QString>
#include <QStringView>
#include <QTimer>
#include <functional>

class Module1;
struct ScanContext;

// The program's heartbeat: the refresh timer's tick handler and RefreshEvents, which downloads the zone's page,
// has it scanned into the event table and brings history, status, caption, log and graph up to date.
class RefreshCycle : public QObject, public RefreshControl
{
    Q_OBJECT
public:
    using Scanner = std::function<bool(Zones::Format, const QString &, ScanContext &)>;

    // The timer's interval is taken from the refresh box now and again when the main window loads (which
    // happens during the settings load, while the box still holds its default value).
    explicit RefreshCycle(Module1 &module, QObject *parent = nullptr);

    // The interval in milliseconds, kept within 1..65535.
    void setInterval(int ms);
    void takeIntervalFromBox();
    int interval() const { return m_timer.interval(); }

    // The page scanner (PageScanner::Scan unless replaced).
    void setScanner(Scanner scanner) { m_scan = std::move(scanner); }

    // The heartbeat mark (Label10): "[ ]" until the first tick, then "-" and "+" in turn.
    QString heartbeat() const { return m_heartbeat; }

    void RefreshEvents(int request) override;
    void startTimer() override;
    void stopTimer() override;
    bool timerActive() const override { return m_timer.isActive(); }

public slots:
    // The tick handler of Timer1.
    void Timer1Tick();

signals:
    void heartbeatChanged(const QString &mark);

private:
    void failurePath();
    // Steps 8 to 15; false when one of them failed.
    bool finishRefresh();
    int refreshCount() const;

    Module1 &m;
    QTimer m_timer;
    Scanner m_scan;
    QString m_heartbeat = QStringLiteral("[ ]");
};
