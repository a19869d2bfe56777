#pragma once

#include "gui/AnswerBox.h"
#include "core/settings/LiveSettings.h"

#include <QWidget>
#include <array>
#include <functional>
#include <vector>

class AlarmService;
class DataFolders;
class EventLogService;
class EventTable;
class FeedSelection;
class HitSink;
class LinkService;
class RefreshControl;
class ServerConfig;
class WindowHub;
class AlertSettings;
class AlertsPart;
class LinkLabel;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

// The Settings dialog. Its controls are views of the live settings: each edit goes into the live value
// (which stores what is stored at once) and every change of a live value shows in its control. Created hidden
// at start-up, shown modeless, hidden by "Close", never unloaded.
class SettingsDialog : public QWidget
{
    Q_OBJECT
public:
    // What the dialog shows, edits and drives besides its controls.
    struct Services
    {
        LiveSettings &settings;
        // What the Alerts part edits.
        AlertSettings &alerts;
        const ServerConfig &servers;
        DataFolders &folders;
        FeedSelection &feed;
        EventTable &events;
        RefreshControl &refresh;
        AlarmService &alarm;
        EventLogService &eventLog;
        HitSink &hitSink;
        LinkService &links;
    };

    // hub: how the compact displays and the main window are reached; null is skipped.
    explicit SettingsDialog(const Services &services, WindowHub *hub = nullptr, QWidget *parent = nullptr);
    ~SettingsDialog() override;

    // Shows the dialog modeless in normal state and starts the one log-option check.
    void showModeless();
    // The question asked before the hit map file is emptied: asks, returns, and later calls answered (true
    // for Yes). A message box left open unless replaced; an empty one puts the box back.
    void setResetQuestion(AnswerBox::Question ask);
    // The "Alerts" part.
    AlertsPart &alertsPart() const { return *m_alertsPart; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void build();
    void connectControls();
    // Puts a live value into its control and runs the dependants that follow it.
    void showValue(LiveSettings::Setting s);
    void zonePicked(int index);
    // Marks a position box whose text is no position, and says why in its tool tip.
    void markPosition(LiveSettings::Setting s);
    void colourClicked(int box);
    void relayoutActiveBar();
    // The compact display in use (0: none, also without a hub).
    int activeBar() const;
    void closeClicked();
    void resetHitMapClicked();

    Services m_services;
    WindowHub *m_hub;
    AnswerBox::Question m_askReset;

    QComboBox *m_zoneBox, *m_strongestBox;
    QLineEdit *m_refreshEdit, *m_alertEdit, *m_barTopEdit, *m_barLeftEdit, *m_edgeOffsetEdit, *m_logCityEdit;
    QLineEdit *m_alarmToneEdit, *m_alarmPeriodEdit;
    // Latitude, longitude.
    std::array<QLineEdit *, 2> m_positionEdits{};
    QCheckBox *m_logCheck, *m_alarmSoundCheck, *m_colorizeCheck, *m_latLongCheck, *m_worldSnapshotCheck;
    QCheckBox *m_keepPositionCheck, *m_startAtLoginCheck;
    QLabel *m_latitudeLabel, *m_longitudeLabel, *m_colourNumberLabel;
    QLabel *m_alarmSoundLabel, *m_timeColourLabel, *m_edgeLabel, *m_positionHeading;
    LinkLabel *m_showLogLink;
    AlertsPart *m_alertsPart;
    // The time from one refresh to the next that the Refresh box gives.
    QLabel *m_refreshPeriodLabel;
    QGroupBox *m_edgeFrame;
    // Move, Hide, Ignore; and All, Only for.
    std::array<QRadioButton *, 3> m_edgeOptions{};
    std::array<QRadioButton *, 2> m_logOptions{};
    QButtonGroup *m_edgeGroup, *m_logGroup;
    // Magnitude, location, time.
    std::array<QFrame *, 3> m_colourBoxes{};
    QPushButton *m_testAlarmButton, *m_resetAlarmButton, *m_closeButton, *m_resetHitMapButton;
    QTimer *m_logCheckTimer;
    // The groups the dialog outlines.
    std::vector<QFrame *> m_groups;
    bool m_centred = false;
    bool m_typedCommit = false;
};
