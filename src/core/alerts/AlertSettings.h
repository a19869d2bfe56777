#pragma once

#include "core/alerts/AlertDecision.h"
#include "core/alerts/HomePosition.h"

#include <QString>
#include <optional>

class SettingsStore;

// The settings of the Settings dialog's "Alerts" part, declared in SettingsCatalogue with their stored names and
// defaults, read and written through the settings store. A value never stored, or stored empty,
// reads as its default.
class AlertSettings
{
public:
    enum Setting {
        EveryNew,      // "Alert on every new event"; off: the newest row only
        Repeat,        // "Repeat at every refresh"
        HomeLatitude,  // signed decimal degrees; empty with HomeLongitude: no home
        HomeLongitude,
        WithinKm,      // "Only within [ ] km"; 0 or empty: anywhere
        AnywhereFrom,  // "or anywhere from M [ ]"; empty: no such exception
        AlertWindow,   // "Alert with: [x] window and siren"
        AlertDesktop,  // "[x] desktop notification"
        TimesInUtc,    // "Show times in UTC"
        RealTimeEvents, // "Real-time events (EMSC)": events pushed by the service as well as polled
        Count
    };

    static QString valueName(Setting s);
    static QString defaultValue(Setting s);

    explicit AlertSettings(SettingsStore &store) : m_store(store) {}

    QString text(Setting s) const;
    bool ticked(Setting s) const;
    // False when the store failed.
    bool setText(Setting s, const QString &value);
    bool setTicked(Setting s, bool on);

    // The stored home; one that is not a place (a file edited by hand) reads as no home.
    std::optional<GeoPoint> home() const;
    // Stores both boxes when they are a place or both empty; stores nothing otherwise. The result says which.
    HomePosition storeHome(const QString &latitude, const QString &longitude);
    // Kilometres, 0 for anywhere (also for a text that is no number or is negative).
    double withinKm() const;
    std::optional<float> anywhereFrom() const;

    // While the home boxes hold text that is no place: the distance filter is off, whatever is stored (the
    // bad text is never stored). Not stored itself.
    void setHomeUnusable(bool on) { m_homeUnusable = on; }
    bool homeUnusable() const { return m_homeUnusable; }
    // The home the distances are measured from: none while the boxes hold no place.
    std::optional<GeoPoint> usableHome() const;

    // The decision's rules with these settings and the alert threshold.
    AlertDecision::Rules rules(float threshold) const;

private:
    SettingsStore &m_store;
    bool m_homeUnusable = false;
};
