#include "core/alerts/LatestEvent.h"

#include "core/alerts/FeedDate.h"
#include "core/status/LatestEventLine.h"
#include "core/alerts/QuakeAlert.h"
#include "core/feeds/EventFields.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TextNumber.h"

LatestEvent::LatestEvent(LatestEventLine &line, SettingsStore &store, QuakeAlert *alert, const QLocale &locale)
    : m_line(line), m_store(store), m_alert(alert), m_locale(locale)
{
}

QString LatestEvent::shortDate(const QString &dateText) const
{
    const std::optional<QDate> d = FeedDate::date(dateText);
    return d ? m_locale.toString(*d, QStringLiteral("ddd dd")) : dateText;
}

QString LatestEvent::longDate(const QString &dateText) const
{
    const std::optional<QDate> d = FeedDate::date(dateText);
    return d ? m_locale.toString(*d, QStringLiteral("MMM ddd dd, yyyy")) : dateText;
}

void LatestEvent::showLatestEvent(const EventFields &fields)
{
    const QString date = fields.value(EventFields::Date);
    m_line.setLine(fields.value(EventFields::Magnitude), fields.value(EventFields::Place),
                   fields.value(EventFields::Time) + QStringLiteral(", ") + shortDate(date), longDate(date));
    if (m_alert && !fields.value(EventFields::Latitude).isEmpty())
        m_alert->checkQuakeAlert(fields);
    // A page's first row: events have run since the last page (and may have run in the alert), so the stored
    // record is read again.
    m_lastBigKnown = false;
}

namespace {

// A leading number followed at once by ":", "/" or "-" (as in "14:25:00" or "2007/07/18").
bool startsWithDateOrTime(QStringView text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && text[i].isSpace())
        ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    int digits = 0;
    bool dot = false;
    for (; i < n; ++i) {
        if (text[i] >= u'0' && text[i] <= u'9')
            ++digits;
        else if (text[i] == u'.' && !dot)
            dot = true;
        else
            break;
    }
    return digits > 0 && i < n && (text[i] == u':' || text[i] == u'/' || text[i] == u'-');
}

} // namespace

void LatestEvent::updateStrongestEvent(const EventFields &fields)
{
    // Every row of a page comes here: no copies of the row's texts until one is stored.
    const QStringView magnitude = fields.view(EventFields::Magnitude);
    // A date or a time where the magnitude belongs (a record of the region table's own layout, which starts
    // with the time and date) is no magnitude: its leading number would pass for a huge event.
    if (startsWithDateOrTime(magnitude))
        return;
    SettingsStore &store = m_store;
    // What the store would give: nothing stored it and no event ran since it was read.
    if (!m_lastBigKnown || m_lastBigChanges != store.changes()) {
        m_lastBig = TextNumber::value(store.readSetting(SettingsCatalogue::StrongestMagnitude));
        m_lastBigChanges = store.changes();
        m_lastBigKnown = true;
    }
    const double value = TextNumber::value(magnitude);
    if (value <= m_lastBig)
        return;
    const QString text = magnitude.toString();
    const bool stored = store.storeSetting(SettingsCatalogue::StrongestMagnitude, text);
    store.storeSetting(SettingsCatalogue::StrongestPlace, fields.value(EventFields::Place));
    store.storeSetting(SettingsCatalogue::StrongestTime, fields.value(EventFields::Time));
    store.storeSetting(SettingsCatalogue::StrongestDate, fields.value(EventFields::Date));
    // The record now holds this magnitude, as a read of it would give: the next rows compare with the number
    // kept here. A value the store refused leaves the old one, read again.
    if (stored) {
        m_lastBig = value;
        m_lastBigChanges = store.changes();
    } else {
        m_lastBigKnown = false;
    }
}
