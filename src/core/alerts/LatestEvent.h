#pragma once

#include "core/feeds/EventSink.h"

#include <QLocale>
#include <QString>

class EventFields;
class LatestEventLine;
class QuakeAlert;
class SettingsStore;

// Where the scanners send each event: the first one of a page becomes the latest-event line (and goes on to the
// quake alert check), every one is offered to the stored strongest-event record.
class LatestEvent : public EventSink
{
public:
    // The line shows the latest event; the store keeps the strongest one. alert may be null (no alert check).
    // Day and month names come from the given locale.
    LatestEvent(LatestEventLine &line, SettingsStore &store, QuakeAlert *alert,
                const QLocale &locale = QLocale::system());

    void showLatestEvent(const EventFields &fields) override;
    void updateStrongestEvent(const EventFields &fields) override;

    // "time, ddd dd" and "mmm ddd dd, yyyy"; a date text that is no date is shown as it stands.
    QString shortDate(const QString &dateText) const;
    QString longDate(const QString &dateText) const;

private:
    LatestEventLine &m_line;
    SettingsStore &m_store;
    QuakeAlert *m_alert;
    QLocale m_locale;
    // The stored strongest magnitude as last read, and the store's changes() then; every row of a page is
    // compared with it, and reading the store for each of thousands of rows cost more than the page's scan.
    double m_lastBig = 0;
    quint64 m_lastBigChanges = 0;
    bool m_lastBigKnown = false;
};
