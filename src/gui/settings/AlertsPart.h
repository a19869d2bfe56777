#pragma once

#include <QGroupBox>
#include <QString>

class AlertSettings;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The Settings dialog's "Alerts" part: which events alert, home and distance, how the alert shows, times in
// UTC. Each control stores its value as it changes, the home boxes when left; a home that is no place is
// marked at its box as it is typed, stored not at all, and turns the distance filter off until it is put
// right.
class AlertsPart : public QGroupBox
{
    Q_OBJECT
public:
    // Shows the settings' values as they stand now.
    explicit AlertsPart(AlertSettings &settings, QWidget *parent = nullptr);

    // "Use the zone's position" with the zone's boxes: latitude north, longitude west (east negative), as the
    // zone's boxes hold them; home keeps east positive.
    void useZonePosition(const QString &zoneLatitude, const QString &zoneLongitudeWest);

    QLineEdit *homeLatitudeEdit() const { return m_homeEdits[0]; }
    QLineEdit *homeLongitudeEdit() const { return m_homeEdits[1]; }
    QLabel *homeProblemLabel() const { return m_homeProblem; }
    QCheckBox *realTimeCheck() const { return m_realTime; }

signals:
    // The user asked for the zone's position as home.
    void zonePositionWanted();
    // The home the boxes give changed (or became no place).
    void homeChanged();
    // "Real-time events (EMSC)" was ticked or cleared by the user (the setting is stored already).
    void realTimeToggled(bool on);

private:
    void showValues();
    void homeEdited();
    void markHome(int box, const QString &why);

    AlertSettings &m_settings;
    QCheckBox *m_everyNew, *m_repeat, *m_byWindow, *m_byDesktop, *m_utc, *m_realTime;
    QLineEdit *m_homeEdits[2];
    QLineEdit *m_withinKm, *m_anywhereFrom;
    QLabel *m_homeProblem;
    QPushButton *m_zonePosition;
    bool m_showing = false;
};
