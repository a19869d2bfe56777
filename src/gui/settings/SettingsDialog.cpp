#include "gui/settings/SettingsDialog.h"

#include "core/alerts/AlarmService.h"
#include "core/feeds/EventTable.h"
#include "core/feeds/FeedSelection.h"
#include "core/feeds/Zones.h"
#include "core/online/LinkService.h"
#include "core/refresh/RefreshPeriod.h"
#include "core/refresh/RefreshControl.h"
#include "core/settings/ServerConfig.h"
#include "core/settings/TextNumber.h"
#include "core/stores/DataFolders.h"
#include "core/stores/EventLogService.h"
#include "core/feeds/HitSink.h"
#include "gui/AnswerBox.h"
#include "gui/Twips.h"
#include "gui/WindowHub.h"
#include "gui/main/WindowFonts.h"
#include "gui/main/LinkLabel.h"
#include "gui/settings/AlertsPart.h"
#include "gui/settings/FieldMark.h"
#include "gui/settings/TagColor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using S = LiveSettings;

// The dialog's design size, in twips: its size unless its texts need more.
constexpr int kClientWidth = 5790;
constexpr int kClientHeight = 6195;

template <class W>
W *named(W *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

// Radio buttons of one group with "none selected" allowed.
void selectNone(QButtonGroup *group)
{
    group->setExclusive(false);
    for (QAbstractButton *b : group->buttons())
        b->setChecked(false);
    group->setExclusive(true);
}

} // namespace

SettingsDialog::SettingsDialog(const Services &services, WindowHub *hub, QWidget *parent)
    : QWidget(parent, Qt::Tool), m_services(services), m_hub(hub)
{
    setObjectName(QStringLiteral("settingsDialog"));
    setWindowTitle(QStringLiteral("Settings"));
    // A fixed dialog without control box ("Close" is the way out), kept out of the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(WindowFonts::standard());

    m_logCheckTimer = new QTimer(this);
    m_logCheckTimer->setObjectName(QStringLiteral("logCheckTimer"));
    m_logCheckTimer->setInterval(200);
    connect(m_logCheckTimer, &QTimer::timeout, this, [this] {
        // One check, 200 ms after showing: logging needs one of its two choices.
        if (m_services.settings.ticked(S::EnableLog) && !m_services.settings.closeEnabled())
            m_services.settings.set(S::LogAll, QStringLiteral("0"));
        m_logCheckTimer->stop();
    });

    build();
    // Never smaller than its texts need, whatever the font; otherwise the design's size.
    layout()->setSizeConstraint(QLayout::SetMinimumSize);
    resize(Twips::px(kClientWidth), Twips::px(kClientHeight));
    connectControls();
    for (int s = 0; s < S::Count; ++s)
        showValue(S::Setting(s));
    const auto showLogLink = [this](bool on) {
        m_showLogLink->setEnabled(on);
        // Drawn as a link only while there is a log to open.
        m_showLogLink->setForegroundRole(on ? QPalette::Link : QPalette::WindowText);
    };
    showLogLink(m_services.settings.showLogEnabled());
    connect(&m_services.settings, &LiveSettings::changed, this, &SettingsDialog::showValue);
    connect(&m_services.settings, &LiveSettings::showLogEnabledChanged, this, showLogLink);
}

SettingsDialog::~SettingsDialog()
{
    // Children still emit while they are torn down (an edit losing its focus); no handler runs any more.
    for (QObject *child : findChildren<QObject *>())
        child->blockSignals(true);
}

void SettingsDialog::build()
{
    const auto group = [this](const char *name) {
        auto *g = named(new QFrame(this), QLatin1String(name));
        m_groups.push_back(g);
        return g;
    };
    const auto label = [](QWidget *parent, const char *name, const QString &text) {
        return named(new QLabel(text, parent), QLatin1String(name));
    };
    const auto edit = [](QWidget *parent, const char *name, const QString &tip, int width) {
        auto *e = named(new QLineEdit(parent), QLatin1String(name));
        e->setToolTip(tip);
        e->setMinimumWidth(Twips::px(width));
        return e;
    };
    const auto check = [](QWidget *parent, const char *name, const QString &text) {
        auto *c = named(new QCheckBox(text, parent), QLatin1String(name));
        // As wide as its text: a click beside the text does not tick it.
        c->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        return c;
    };
    const auto button = [](QWidget *parent, const char *name, const QString &text, int width) {
        auto *b = named(new QPushButton(text, parent), QLatin1String(name));
        b->setAutoDefault(false);
        // The design's width, or the style's least for a button with text when that is more.
        b->setMinimumWidth(qMax(Twips::px(width), b->minimumSizeHint().width()));
        return b;
    };
    const auto grid = [](QWidget *g) {
        auto *l = new QGridLayout(g);
        l->setContentsMargins(Twips::px(120), Twips::px(45), Twips::px(120), Twips::px(45));
        l->setHorizontalSpacing(Twips::px(120));
        l->setVerticalSpacing(Twips::px(30));
        return l;
    };

    // Zone.
    QFrame *zone = group("zoneGroup");
    m_zoneBox = named(new QComboBox(zone), QStringLiteral("zoneBox"));
    // The box's own edit, watched before the box sees it: leaving the box or pressing Return makes the box
    // look the typed text up in the list and report the entry as chosen. Only a choice from the list is a
    // pick, so such a report while a commit of typed text runs is ignored.
    auto *zoneEdit = new QLineEdit;
    const auto commitStarts = [this] { m_typedCommit = true; };
    const auto commitEnds = [this] { m_typedCommit = false; };
    connect(zoneEdit, &QLineEdit::returnPressed, this, commitStarts);
    connect(zoneEdit, &QLineEdit::editingFinished, this, commitStarts);
    m_zoneBox->setLineEdit(zoneEdit);
    connect(zoneEdit, &QLineEdit::returnPressed, this, commitEnds);
    connect(zoneEdit, &QLineEdit::editingFinished, this, commitEnds);
    // Typed text stays as typed: no completion turns it into an entry's spelling.
    m_zoneBox->setCompleter(nullptr);
    m_zoneBox->setInsertPolicy(QComboBox::NoInsert);
    m_zoneBox->setMaxVisibleItems(Zones::count());
    // The zones in list order, never sorted.
    m_zoneBox->addItems(Zones::texts());
    m_zoneBox->setMinimumWidth(Twips::px(3000));
    m_zoneBox->setMinimumContentsLength(12);
    // The box counts ticks of the refresh timer, not seconds; the period label below says how long that is.
    m_refreshEdit = edit(zone, "refreshEdit",
                         QStringLiteral("Timer ticks from one refresh to the next, rounded up to tens"), 495);
    m_alertEdit = edit(zone, "alertEdit", QStringLiteral("Alert if Quake is box Val or higher"), 600);
    m_latLongCheck = check(zone, "latLongCheck", QStringLiteral("Lat/Long"));
    m_latitudeLabel = label(zone, "latitudeLabel", QStringLiteral("Latitude "));
    m_positionEdits[0] = edit(zone, "latitudeEdit", QString(), 1200);
    m_longitudeLabel = label(zone, "longitudeLabel", QStringLiteral("Longitude"));
    m_positionEdits[1] = edit(zone, "longitudeEdit", QString(), 1200);
    m_positionHeading = label(zone, "positionHeading", QStringLiteral("Select zone OR position method"));
    m_positionHeading->setFont(WindowFonts::arial(8.25));
    m_worldSnapshotCheck = check(zone, "worldSnapshotCheck", QStringLiteral("World Snapshot"));
    QGridLayout *z = grid(zone);
    z->addWidget(label(zone, "zoneLabel", QStringLiteral("Zone")), 0, 0, 1, 2);
    z->addWidget(m_zoneBox, 1, 0, 1, 2);
    z->addWidget(label(zone, "refreshLabel", QStringLiteral("Refresh ")), 0, 2, 1, 2);
    z->addWidget(m_refreshEdit, 1, 2);
    z->addWidget(label(zone, "refreshUnitLabel", QStringLiteral("ticks")), 1, 3);
    z->addWidget(label(zone, "alertLabel", QStringLiteral("Alert on Mag >=")), 0, 4);
    z->addWidget(m_alertEdit, 1, 4);
    z->addWidget(m_latLongCheck, 2, 0, 1, 2);
    m_refreshPeriodLabel = label(zone, "refreshPeriodLabel", QString());
    z->addWidget(m_refreshPeriodLabel, 2, 2, 1, 3);
    z->addWidget(m_latitudeLabel, 3, 0);
    z->addWidget(m_longitudeLabel, 3, 1);
    z->addWidget(m_positionHeading, 3, 2, 1, 3);
    z->addWidget(m_positionEdits[0], 4, 0);
    z->addWidget(m_positionEdits[1], 4, 1);
    z->addWidget(m_worldSnapshotCheck, 4, 2, 1, 3, Qt::AlignRight);

    // Bar place.
    QFrame *bar = group("barPlaceGroup");
    m_barTopEdit = edit(bar, "barTopEdit", QString(), 855);
    m_barLeftEdit = edit(bar, "barLeftEdit", QString(), 855);
    m_keepPositionCheck = check(bar, "keepPositionCheck", QStringLiteral("Save size and position"));
    QGridLayout *b = grid(bar);
    b->addWidget(label(bar, "barTopLabel", QStringLiteral("Bar Top")), 0, 0);
    b->addWidget(m_barTopEdit, 1, 0);
    QLabel *barLeft = label(bar, "barLeftLabel", QStringLiteral("Bar Left"));
    barLeft->setEnabled(false);
    b->addWidget(barLeft, 0, 1);
    b->addWidget(m_barLeftEdit, 1, 1);
    b->addWidget(m_keepPositionCheck, 2, 0, 1, 2);

    // Edge.
    QFrame *edge = group("edgeGroup");
    m_edgeLabel = label(edge, "edgeLabel", QStringLiteral("On edge detection"));
    m_edgeLabel->setWordWrap(true);
    m_edgeFrame = named(new QGroupBox(edge), QStringLiteral("edgeFrame"));
    m_edgeGroup = new QButtonGroup(this);
    const char *edges[3] = {"Move", "Hide", "Ignore"};
    const char *edgeNames[3] = {"moveOption", "hideOption", "ignoreOption"};
    auto *options = new QGridLayout(m_edgeFrame);
    options->setContentsMargins(Twips::px(90), Twips::px(45), Twips::px(90), Twips::px(45));
    options->setVerticalSpacing(0);
    for (int i = 0; i < 3; ++i) {
        m_edgeOptions[i] = named(new QRadioButton(QLatin1String(edges[i]), m_edgeFrame), QLatin1String(edgeNames[i]));
        m_edgeOptions[i]->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        m_edgeGroup->addButton(m_edgeOptions[i], i);
        options->addWidget(m_edgeOptions[i], i, 0);
    }
    m_edgeOffsetEdit = edit(m_edgeFrame, "edgeOffsetEdit", QString(), 690);
    options->addWidget(m_edgeOffsetEdit, 0, 1);
    auto *e = new QHBoxLayout(edge);
    e->setContentsMargins(Twips::px(75), Twips::px(15), Twips::px(75), Twips::px(15));
    e->addWidget(m_edgeLabel, 1);
    e->addWidget(m_edgeFrame, 2);

    // Colours.
    QFrame *colours = group("coloursGroup");
    m_colorizeCheck = check(colours, "colorizeCheck", QStringLiteral("Colorize Bar tags"));
    const char *boxNames[3] = {"magnitudeColourBox", "locationColourBox", "timeColourBox"};
    QGridLayout *c = grid(colours);
    c->setVerticalSpacing(Twips::px(15));
    for (int k = 0; k < 3; ++k) {
        m_colourBoxes[k] = named(new QFrame(colours), QLatin1String(boxNames[k]));
        m_colourBoxes[k]->setFrameShape(QFrame::Box);
        m_colourBoxes[k]->setAutoFillBackground(true);
        m_colourBoxes[k]->setMouseTracking(true);
        m_colourBoxes[k]->setCursor(Qt::PointingHandCursor);
        m_colourBoxes[k]->installEventFilter(this);
        m_colourBoxes[k]->setFixedSize(Twips::px(540), Twips::px(200));
        c->addWidget(m_colourBoxes[k], k, 1);
    }
    m_timeColourLabel = label(colours, "timeColourLabel", QStringLiteral("Time"));
    m_colourNumberLabel = label(colours, "colourNumberLabel", QString());
    m_colourNumberLabel->setMinimumWidth(Twips::px(500));
    c->addWidget(m_colorizeCheck, 1, 0);
    c->addWidget(label(colours, "magnitudeColourLabel", QStringLiteral("Magnitude")), 0, 2);
    c->addWidget(label(colours, "locationColourLabel", QStringLiteral("Location")), 1, 2);
    c->addWidget(m_timeColourLabel, 2, 2);
    c->addWidget(label(colours, "colourNumberCaption", QStringLiteral("Color #: ")), 1, 3, Qt::AlignRight);
    c->addWidget(m_colourNumberLabel, 1, 4);
    c->setColumnStretch(0, 1);

    // Alarm.
    QFrame *alarm = group("alarmGroup");
    m_alarmToneEdit = edit(alarm, "alarmToneEdit", QString(), 1215);
    m_alarmPeriodEdit = edit(alarm, "alarmPeriodEdit", QString(), 1095);
    m_alarmSoundCheck = check(alarm, "alarmSoundCheck", QStringLiteral("Sound is "));
    m_alarmSoundLabel = label(alarm, "alarmSoundLabel", QStringLiteral("Disabled"));
    m_testAlarmButton = button(alarm, "testAlarmButton", QStringLiteral("Test"), 1050);
    m_resetAlarmButton = button(alarm, "resetAlarmButton", QStringLiteral("Reset"), 1050);
    auto *sound = new QHBoxLayout;
    sound->setSpacing(Twips::px(30));
    sound->addWidget(m_alarmSoundCheck);
    sound->addWidget(m_alarmSoundLabel, 1);
    QGridLayout *a = grid(alarm);
    a->addWidget(label(alarm, "alarmToneLabel", QStringLiteral("Alarm Tone")), 0, 0);
    a->addWidget(m_alarmToneEdit, 1, 0);
    a->addWidget(label(alarm, "alarmPeriodLabel", QStringLiteral("Repetition")), 0, 1);
    a->addWidget(m_alarmPeriodEdit, 1, 1);
    a->addLayout(sound, 0, 2, 1, 2);
    a->addWidget(m_testAlarmButton, 1, 2);
    a->addWidget(m_resetAlarmButton, 1, 3);

    // Log.
    QFrame *log = group("logGroup");
    m_logCheck = check(log, "logCheck", QStringLiteral("Log"));
    m_logGroup = new QButtonGroup(this);
    m_logOptions[0] = named(new QRadioButton(QStringLiteral("All"), log), QStringLiteral("logAllOption"));
    m_logOptions[1] = named(new QRadioButton(QStringLiteral("Only for"), log), QStringLiteral("logOnlyForOption"));
    for (int i = 0; i < 2; ++i) {
        m_logOptions[i]->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        m_logOptions[i]->setEnabled(false);
        m_logGroup->addButton(m_logOptions[i], i);
    }
    m_logCityEdit = edit(log, "logCityEdit", QString(), 1620);
    m_logCityEdit->setEnabled(false);
    m_resetHitMapButton = button(log, "resetHitMapButton", QStringLiteral("Reset Global Hit Map"), 2400);
    m_showLogLink = named(new LinkLabel(QStringLiteral("Show log"), log), QStringLiteral("showLogLink"));
    QFont underlined = m_showLogLink->font();
    underlined.setUnderline(true);
    m_showLogLink->setFont(underlined);
    QGridLayout *l = grid(log);
    l->addWidget(m_logCheck, 0, 0);
    l->addWidget(m_logOptions[0], 0, 1);
    l->addWidget(m_logOptions[1], 0, 2);
    l->addWidget(m_logCityEdit, 0, 3);
    l->addWidget(label(log, "logCityLabel", QStringLiteral("zone/city")), 0, 4);
    l->addWidget(m_resetHitMapButton, 1, 0, 1, 3, Qt::AlignLeft);
    l->addWidget(m_showLogLink, 1, 3);
    l->setColumnStretch(3, 1);

    // Strongest.
    QFrame *strongest = group("strongestGroup");
    m_strongestBox = named(new QComboBox(strongest), QStringLiteral("strongestBox"));
    m_strongestBox->addItems({QStringLiteral("Keep highest Magnitude"), QStringLiteral("Update on refresh!")});
    auto *st = new QHBoxLayout(strongest);
    st->setContentsMargins(Twips::px(240), Twips::px(30), Twips::px(120), Twips::px(30));
    st->addWidget(label(strongest, "strongestLabel", QStringLiteral("Strongest Mag display")));
    st->addWidget(m_strongestBox, 1);

    // Start-up and close.
    QFrame *last = group("closeGroup");
    m_startAtLoginCheck = check(last, "startAtLoginCheck", QStringLiteral("Start with Windows"));
    m_closeButton = button(last, "closeButton", QStringLiteral("Close"), 1590);
    auto *lr = new QHBoxLayout(last);
    lr->setContentsMargins(Twips::px(195), Twips::px(30), Twips::px(120), Twips::px(30));
    lr->addWidget(m_startAtLoginCheck);
    lr->addStretch(1);
    lr->addWidget(m_closeButton);

    auto *pair = new QHBoxLayout;
    pair->setSpacing(Twips::px(60));
    pair->addWidget(bar, 1);
    pair->addWidget(edge, 1);
    // The alert settings stand beside the rest: one column would not fit a small screen.
    auto *columns = new QHBoxLayout(this);
    columns->setContentsMargins(Twips::px(75), Twips::px(30), Twips::px(75), Twips::px(30));
    columns->setSpacing(Twips::px(120));
    auto *column = new QVBoxLayout;
    column->setSpacing(Twips::px(60));
    columns->addLayout(column);
    m_alertsPart = new AlertsPart(m_services.alerts, this);
    auto *side = new QVBoxLayout;
    side->addWidget(m_alertsPart);
    side->addStretch(1);
    columns->addLayout(side);
    column->addWidget(zone);
    column->addLayout(pair);
    for (QFrame *g : {colours, alarm, log, strongest, last})
        column->addWidget(g);
}

void SettingsDialog::connectControls()
{
    LiveSettings &ls = m_services.settings;
    // Zone box: typing edits the live zone; picking an entry applies the zone pick.
    connect(m_zoneBox->lineEdit(), &QLineEdit::textEdited, this, [&ls](const QString &t) { ls.set(S::Area, t); });
    connect(m_zoneBox, &QComboBox::activated, this, &SettingsDialog::zonePicked);

    // Text boxes stored when left.
    const auto storedOnLeave = [this, &ls](QLineEdit *e, S::Setting s) {
        connect(e, &QLineEdit::textEdited, this, [&ls, s](const QString &t) { ls.set(s, t); });
        connect(e, &QLineEdit::editingFinished, this, [&ls, s] { ls.store(s); });
    };
    storedOnLeave(m_refreshEdit, S::Refresh);
    // The real period, as it is typed and as the stored value shows.
    connect(m_refreshEdit, &QLineEdit::textChanged, this,
            [this](const QString &t) { m_refreshPeriodLabel->setText(RefreshPeriod::text(t)); });
    connect(m_alertsPart, &AlertsPart::zonePositionWanted, this, [this] {
        m_alertsPart->useZonePosition(m_positionEdits[0]->text(), m_positionEdits[1]->text());
    });
    storedOnLeave(m_alertEdit, S::Alert);
    storedOnLeave(m_edgeOffsetEdit, S::EdgeOffset);
    storedOnLeave(m_logCityEdit, S::LogCity);
    // Text boxes whose every change counts (their entries store on change, or a compact display acts on them).
    connect(m_alarmToneEdit, &QLineEdit::textEdited, this, [&ls](const QString &t) { ls.set(S::AlarmTone, t); });
    connect(m_alarmPeriodEdit, &QLineEdit::textEdited, this, [&ls](const QString &t) { ls.set(S::AlarmPeriod, t); });
    connect(m_barLeftEdit, &QLineEdit::textEdited, this, [&ls](const QString &t) { ls.set(S::BarLeft, t); });
    connect(m_barTopEdit, &QLineEdit::textEdited, this, [&ls](const QString &t) { ls.set(S::BarTop, t); });
    connect(m_barTopEdit, &QLineEdit::editingFinished, this, [this, &ls] {
        // Moves the compact display in use; nothing is stored.
        if (activeBar() == 1 || activeBar() == 2)
            m_hub->moveActiveBarTop(int(ls.number(S::BarTop)));
    });
    // Position boxes keep the degrees as typed; a text that is no position is marked, not changed.
    connect(m_positionEdits[0], &QLineEdit::textEdited, this, [&ls](const QString &t) { ls.set(S::Latitude, t); });
    connect(m_positionEdits[1], &QLineEdit::textEdited, this, [&ls](const QString &t) { ls.set(S::Longitude, t); });

    // Check boxes.
    connect(m_logCheck, &QCheckBox::clicked, this, [&ls](bool on) { ls.setTicked(S::EnableLog, on); });
    connect(m_alarmSoundCheck, &QCheckBox::clicked, this, [&ls](bool on) {
        ls.setTicked(S::EnableAlarmSound, on);
        ls.store(S::EnableAlarmSound);
    });
    connect(m_colorizeCheck, &QCheckBox::clicked, this, [this, &ls](bool on) {
        ls.setTicked(S::Colorize, on);
        ls.store(S::Colorize);
        relayoutActiveBar();
    });
    connect(m_latLongCheck, &QCheckBox::clicked, this, [&ls](bool on) { ls.setTicked(S::LatLong, on); });
    connect(m_worldSnapshotCheck, &QCheckBox::clicked, this, [&ls](bool on) { ls.setTicked(S::WorldSnapshot, on); });
    connect(m_keepPositionCheck, &QCheckBox::clicked, this, [&ls](bool on) { ls.setTicked(S::KeepPosition, on); });
    connect(m_startAtLoginCheck, &QCheckBox::clicked, this, [&ls](bool on) { ls.setTicked(S::StartWOS, on); });

    // Options.
    connect(m_edgeGroup, &QButtonGroup::idClicked, this,
            [&ls](int id) { ls.set(S::EdgeDetect, QString::number(id)); });
    connect(m_logGroup, &QButtonGroup::idClicked, this, [&ls](int id) { ls.set(S::LogAll, QString::number(id)); });

    connect(m_strongestBox, &QComboBox::activated, this, [&ls](int index) {
        ls.set(S::StrongerDisplay, QString::number(index));
        ls.store(S::StrongerDisplay);
    });

    // Buttons and the link.
    connect(m_testAlarmButton, &QPushButton::clicked, this, [this] { m_services.alarm.playAlarm(); });
    connect(m_resetAlarmButton, &QPushButton::clicked, this, [&ls] {
        ls.set(S::AlarmTone, LiveSettings::defaultValue(S::AlarmTone));
        ls.set(S::AlarmPeriod, LiveSettings::defaultValue(S::AlarmPeriod));
    });
    connect(m_resetHitMapButton, &QPushButton::clicked, this, &SettingsDialog::resetHitMapClicked);
    connect(m_showLogLink, &LinkLabel::clicked, this,
            [this] { m_services.links.openLink(m_services.folders.logPath()); });
    connect(m_closeButton, &QPushButton::clicked, this, &SettingsDialog::closeClicked);
}

void SettingsDialog::showValue(LiveSettings::Setting s)
{
    LiveSettings &ls = m_services.settings;
    const QString v = ls.text(s);
    const auto setText = [&v](QLineEdit *e) {
        if (e->text() != v)
            e->setText(v);
    };
    const auto setCheck = [&ls, s](QCheckBox *c) {
        const QSignalBlocker block(c);
        c->setChecked(ls.ticked(s));
    };
    switch (s) {
    case S::StrongerDisplay: {
        const QSignalBlocker block(m_strongestBox);
        const int i = int(ls.number(s));
        m_strongestBox->setCurrentIndex(i >= 0 && i < m_strongestBox->count() ? i : -1);
        break;
    }
    case S::EdgeOffset:
        setText(m_edgeOffsetEdit);
        break;
    case S::EdgeDetect: {
        const int i = int(ls.number(s));
        if (i >= 0 && i < 3)
            m_edgeOptions[i]->setChecked(true);
        else
            selectNone(m_edgeGroup);
        break;
    }
    case S::Color0:
    case S::Color1:
    case S::Color2: {
        const int k = s - S::Color0;
        QPalette p = m_colourBoxes[k]->palette();
        p.setColor(QPalette::Window, TagColor::of(ls.colorNumber(k), palette()));
        m_colourBoxes[k]->setPalette(p);
        break;
    }
    case S::KeepPosition:
        setCheck(m_keepPositionCheck);
        break;
    case S::LogCity:
        setText(m_logCityEdit);
        break;
    case S::EnableLog:
        setCheck(m_logCheck);
        for (QRadioButton *o : m_logOptions)
            o->setEnabled(ls.ticked(s));
        m_logCityEdit->setEnabled(ls.ticked(s));
        m_closeButton->setEnabled(ls.closeEnabled());
        break;
    case S::LogAll:
        if (v == QLatin1String("0") || v == QLatin1String("1"))
            m_logOptions[v.toInt()]->setChecked(true);
        else
            selectNone(m_logGroup);
        m_closeButton->setEnabled(ls.closeEnabled());
        break;
    case S::Colorize:
        setCheck(m_colorizeCheck);
        break;
    case S::AlarmTone:
        setText(m_alarmToneEdit);
        break;
    case S::AlarmPeriod:
        setText(m_alarmPeriodEdit);
        break;
    case S::EnableAlarmSound:
        setCheck(m_alarmSoundCheck);
        // The caption follows the box however it was set, also by the start-up load.
        m_alarmSoundLabel->setText(ls.soundLabel());
        break;
    case S::Area:
        if (m_zoneBox->currentText() != v) {
            const QSignalBlocker block(m_zoneBox);
            m_zoneBox->setEditText(v);
        }
        break;
    case S::StartWOS:
        setCheck(m_startAtLoginCheck);
        break;
    case S::Refresh:
        setText(m_refreshEdit);
        break;
    case S::Alert:
        setText(m_alertEdit);
        break;
    case S::BarLeft:
        setText(m_barLeftEdit);
        break;
    case S::BarTop:
        setText(m_barTopEdit);
        break;
    case S::LatLong:
        setCheck(m_latLongCheck);
        for (QWidget *w : {static_cast<QWidget *>(m_positionEdits[0]), static_cast<QWidget *>(m_positionEdits[1]),
                           static_cast<QWidget *>(m_latitudeLabel), static_cast<QWidget *>(m_longitudeLabel)})
            w->setEnabled(ls.ticked(s));
        break;
    case S::WorldSnapshot:
        setCheck(m_worldSnapshotCheck);
        break;
    case S::Latitude:
    case S::Longitude:
        setText(m_positionEdits[s - S::Latitude]);
        markPosition(s);
        break;
    case S::Count:
        break;
    }
}

void SettingsDialog::markPosition(LiveSettings::Setting s)
{
    QLineEdit *e = m_positionEdits[s - S::Latitude];
    if (LiveSettings::degreesValid(s, m_services.settings.text(s))) {
        FieldMark::clear(e);
        return;
    }
    FieldMark::mark(e, s == S::Latitude ? QStringLiteral("Latitude: degrees north from -90 to 90 (south is negative), "
                                                         "for example 34.05")
                                        : QStringLiteral("Longitude: degrees west from -180 to 180 (east is negative), "
                                                         "for example 118.25"));
}

void SettingsDialog::zonePicked(int index)
{
    if (m_typedCommit)
        return;
    LiveSettings &ls = m_services.settings;
    const QString picked = m_zoneBox->itemText(index);
    if (Zones::isHeading(picked)) {
        // A heading is no zone: the box empties and nothing is stored.
        m_zoneBox->setEditText(QString());
        ls.set(S::Area, QString());
        return;
    }
    ls.set(S::Area, picked);
    m_services.feed.selectFeedUrl(ls, m_services.servers);
    ls.store(S::Area);
    m_services.refresh.setCounter(TextNumber::roundHalfEven(ls.number(S::Refresh) - 1));
}

void SettingsDialog::colourClicked(int box)
{
    LiveSettings &ls = m_services.settings;
    const int number = ls.colorNumber(box) > 15 ? 0 : ls.colorNumber(box) + 1;
    const auto s = S::Setting(S::Color0 + box);
    ls.set(s, QString::number(number));
    m_colourNumberLabel->setText(QString::number(number));
    ls.store(s);
    if (ls.ticked(S::Colorize))
        relayoutActiveBar();
}

void SettingsDialog::relayoutActiveBar()
{
    if (activeBar() == 1 || activeBar() == 2)
        m_hub->layoutActiveBar();
}

int SettingsDialog::activeBar() const
{
    return m_hub ? m_hub->activeBar() : 0;
}

void SettingsDialog::closeClicked()
{
    LiveSettings &ls = m_services.settings;
    m_logCheckTimer->stop();
    if (activeBar() == 0) {
        if (m_hub)
            m_hub->raiseSettingsButton();
    } else {
        relayoutActiveBar();
    }
    ls.store(S::LogAll);
    if (ls.ticked(S::EnableLog) && m_services.events.rows() > 0) {
        m_services.eventLog.appendEventLog();
        m_services.eventLog.updateShowLogLink();
    }
    const int edge = m_edgeGroup->checkedId();
    if (edge >= 0) {
        ls.set(S::EdgeDetect, QString::number(edge));
        ls.store(S::EdgeDetect);
    }
    hide();
}

void SettingsDialog::resetHitMapClicked()
{
    // The file cannot be had back: the user says Yes first.
    const QString title = QStringLiteral("Please confirm");
    const QString text = QStringLiteral("This deletes the global hits log. This operation cannot be undone. "
                                        "This data is used by the global hit map\n");
    // The box is this dialog's child, and the dialog is never unloaded: the answer finds it.
    const auto answered = [this](bool yes) {
        if (yes)
            m_services.hitSink.resetHitMap();
    };
    if (m_askReset) {
        m_askReset(title, text, answered);
        return;
    }
    AnswerBox::askYesNo(this, title, text, QMessageBox::Yes, answered);
}

void SettingsDialog::setResetQuestion(AnswerBox::Question ask)
{
    m_askReset = std::move(ask);
}

void SettingsDialog::showModeless()
{
    if (!m_centred) {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        m_centred = true;
    }
    m_logCheckTimer->start();
    showNormal();
    raise();
    activateWindow();
}

bool SettingsDialog::eventFilter(QObject *watched, QEvent *event)
{
    for (int k = 0; k < 3; ++k) {
        if (watched != m_colourBoxes[k])
            continue;
        if (event->type() == QEvent::MouseMove) {
            m_colourNumberLabel->setText(QString::number(m_services.settings.colorNumber(k)));
        } else if (event->type() == QEvent::MouseButtonRelease
                   && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            colourClicked(k);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SettingsDialog::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), 1));
    // Each group is outlined, for the eye only.
    for (const QFrame *g : m_groups)
        painter.drawRoundedRect(QRectF(g->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

void SettingsDialog::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Palette entry 8 is the desktop's own colour: follow a change of the desktop's scheme.
    if (event->type() == QEvent::PaletteChange) {
        for (S::Setting s : {S::Color0, S::Color1, S::Color2})
            showValue(s);
        markPosition(S::Latitude);
        markPosition(S::Longitude);
    }
}

void SettingsDialog::closeEvent(QCloseEvent *event)
{
    // The dialog is never unloaded; a close request from the desktop acts as "Close" when that is allowed.
    event->ignore();
    if (m_closeButton->isEnabled())
        closeClicked();
}
