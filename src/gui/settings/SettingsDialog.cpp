#include "gui/settings/SettingsDialog.h"

#include "core/alerts/AlarmService.h"
#include "core/feeds/EventTable.h"
#include "core/feeds/Zones.h"
#include "core/online/LinkService.h"
#include "core/settings/Module1.h"
#include "core/refresh/RefreshControl.h"
#include "core/settings/TextNumber.h"
#include "core/stores/EventLogService.h"
#include "core/stores/HitSink.h"
#include "gui/Twips.h"
#include "gui/WindowHub.h"
#include "gui/main/WindowFonts.h"
#include "gui/main/LinkLabel.h"
#include "gui/settings/TagColor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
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

namespace {

using S = LiveSettings;

struct Rect
{
    int left, top, width, height;
};

constexpr int kClientWidth = 5790;
constexpr int kClientHeight = 6195;
constexpr int kBoxHeight = 285;
constexpr int kButtonHeight = 330;

// The outlines of the seven groups (and the one around the last row), in twips.
constexpr Rect kShapes[] = {
    {75, 30, 5640, 1560},   // zone
    {75, 1650, 2790, 1020}, // bar place
    {2925, 1620, 2790, 1050}, // edge
    {75, 2730, 5640, 720},  // colours
    {75, 3510, 5640, 780},  // alarm
    {75, 4350, 5640, 960},  // log
    {75, 5340, 5640, 420},  // strongest
    {75, 5790, 5640, 390},  // start-up and close
};

void place(QWidget *w, int left, int top, int width = -1, int height = -1)
{
    if (width < 0) {
        w->adjustSize();
        w->move(Twips::px(left), Twips::px(top));
        return;
    }
    w->setGeometry(Twips::px(left), Twips::px(top), Twips::px(width), Twips::px(height));
}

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

SettingsDialog::SettingsDialog(Module1 &module, WindowHub *hub, QWidget *parent) : QWidget(parent, Qt::Tool), m(module), m_hub(hub)
{
    setObjectName(QStringLiteral("conffrm"));
    setWindowTitle(QStringLiteral("Settings"));
    // A fixed dialog without control box ("Close" is the way out), kept out of the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(WindowFonts::standard());
    setFixedSize(Twips::px(kClientWidth), Twips::px(kClientHeight));
    m_askReset = [this](const QString &title, const QString &text) {
        return QMessageBox::question(this, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(200);
    connect(m_timer1, &QTimer::timeout, this, [this] {
        // One check, 200 ms after showing: logging needs one of its two choices.
        if (m.settings().ticked(S::EnableLog) && !m.settings().closeEnabled())
            m.settings().set(S::LogAll, QStringLiteral("0"));
        m_timer1->stop();
    });

    build();
    connectControls();
    for (int s = 0; s < S::Count; ++s)
        showValue(S::Setting(s));
    const auto showLogLink = [this](bool on) {
        m_label6->setEnabled(on);
        // Drawn as a link only while there is a log to open.
        m_label6->setForegroundRole(on ? QPalette::Link : QPalette::WindowText);
    };
    showLogLink(m.settings().showLogEnabled());
    connect(&m.settings(), &LiveSettings::changed, this, &SettingsDialog::showValue);
    connect(&m.settings(), &LiveSettings::showLogEnabledChanged, this, showLogLink);
}

SettingsDialog::~SettingsDialog()
{
    // Children still emit while they are torn down (an edit losing its focus); no handler runs any more.
    for (QObject *child : findChildren<QObject *>())
        child->blockSignals(true);
}

void SettingsDialog::build()
{
    const auto label = [this](int index, const QString &text, int left, int top) {
        auto *l = named(new QLabel(text, this), QStringLiteral("Label1(%1)").arg(index));
        place(l, left, top);
        // A stand-in font may run wider than the one the layout is made for: keep the caption inside the dialog.
        const int overflow = l->geometry().right() - (Twips::px(kShapes[0].left + kShapes[0].width) - 3);
        if (overflow > 0)
            l->move(l->x() - overflow, l->y());
        m_label1[index] = l;
        return l;
    };
    const auto edit = [this](const QString &name, const QString &tip, int left, int top, int width) {
        auto *e = named(new QLineEdit(this), name);
        e->setToolTip(tip);
        place(e, left, top, width, kBoxHeight);
        return e;
    };
    const auto check = [this](const QString &name, const QString &text, int left, int top) {
        auto *c = named(new QCheckBox(text, this), name);
        place(c, left, top);
        return c;
    };
    const auto button = [this](const QString &name, const QString &text, int left, int top, int width) {
        auto *b = named(new QPushButton(text, this), name);
        b->setAutoDefault(false);
        place(b, left, top, width, kButtonHeight);
        return b;
    };

    // Zone.
    label(0, QStringLiteral("Zone"), 225, 90);
    m_combo2 = named(new QComboBox(this), QStringLiteral("Combo2"));
    // The box's own edit, watched before the box sees it: leaving the box or pressing Return makes the box
    // look the typed text up in the list and report the entry as chosen. Only a choice from the list is a
    // pick, so such a report while a commit of typed text runs is ignored.
    auto *zoneEdit = new QLineEdit;
    const auto commitStarts = [this] { m_typedCommit = true; };
    const auto commitEnds = [this] { m_typedCommit = false; };
    connect(zoneEdit, &QLineEdit::returnPressed, this, commitStarts);
    connect(zoneEdit, &QLineEdit::editingFinished, this, commitStarts);
    m_combo2->setLineEdit(zoneEdit);
    connect(zoneEdit, &QLineEdit::returnPressed, this, commitEnds);
    connect(zoneEdit, &QLineEdit::editingFinished, this, commitEnds);
    // Typed text stays as typed: no completion turns it into an entry's spelling.
    m_combo2->setCompleter(nullptr);
    m_combo2->setInsertPolicy(QComboBox::NoInsert);
    m_combo2->setMaxVisibleItems(Zones::count());
    // FillZoneList: the zones in list order, never sorted.
    m_combo2->addItems(Zones::texts());
    place(m_combo2, 150, 285, 3000, kBoxHeight + 30);
    label(1, QStringLiteral("Refresh "), 3285, 105);
    m_text2 = edit(QStringLiteral("Text2"), QStringLiteral("Refresh Rate: 60 for each minute"), 3300, 360, 495);
    label(2, QStringLiteral("Sec."), 3825, 405);
    label(3, QStringLiteral("Alert on Mag >="), 4515, 105);
    m_text1 = edit(QStringLiteral("Text1"), QStringLiteral("Alert if Quake is box Val or higher"), 4620, 360, 600);
    m_check4 = check(QStringLiteral("Check4"), QStringLiteral("Lat/Long"), 315, 645);
    label(9, QStringLiteral("Latitude "), 405, 870);
    m_text6[0] = edit(QStringLiteral("Text6(0)"), QString(), 375, 1095, 1200);
    label(10, QStringLiteral("Longitude"), 2025, 870);
    m_text6[1] = edit(QStringLiteral("Text6(1)"), QString(), 2025, 1095, 1200);
    m_label5 = named(new QLabel(QStringLiteral("Select zone OR position method"), this), QStringLiteral("Label5"));
    m_label5->setFont(WindowFonts::arial(8.25));
    m_label5->setWordWrap(true);
    place(m_label5, 3135, 885, 2500, 360);
    m_check5 = check(QStringLiteral("Check5"), QStringLiteral("World Snapshot"), 3405, 1260);

    // Bar place.
    label(5, QStringLiteral("Bar Top"), 345, 1740);
    m_text3 = edit(QStringLiteral("Text3"), QString(), 300, 1965, 855);
    label(6, QStringLiteral("Bar Left"), 1305, 1740)->setEnabled(false);
    m_text4 = edit(QStringLiteral("Text4"), QString(), 1260, 1965, 855);
    m_check6 = check(QStringLiteral("Check6"), QStringLiteral("Save size and position"), 315, 2355);

    // Edge.
    m_label4 = named(new QLabel(QStringLiteral("On edge detection"), this), QStringLiteral("Label4"));
    m_label4->setWordWrap(true);
    place(m_label4, 3000, 1905, 735, 420);
    m_frame1 = named(new QGroupBox(this), QStringLiteral("Frame1"));
    place(m_frame1, 3765, 1635, 1860, 990);
    m_edgeGroup = new QButtonGroup(this);
    const char *edges[3] = {"Move", "Hide", "Ignore"};
    for (int i = 0; i < 3; ++i) {
        m_option1[i] = named(new QRadioButton(QLatin1String(edges[i]), m_frame1), QStringLiteral("Option1(%1)").arg(i));
        place(m_option1[i], 120, 90 + i * 285);
        m_edgeGroup->addButton(m_option1[i], i);
    }
    m_text7 = named(new QLineEdit(m_frame1), QStringLiteral("Text7"));
    place(m_text7, 1020, 90, 690, kBoxHeight - 15);

    // Colours.
    m_check3 = check(QStringLiteral("Check3"), QStringLiteral("Colorize Bar tags"), 315, 3000);
    const int colourTops[3] = {2790, 3000, 3210};
    for (int k = 0; k < 3; ++k) {
        m_picture1[k] = named(new QFrame(this), QStringLiteral("Picture1(%1)").arg(k));
        m_picture1[k]->setFrameShape(QFrame::Box);
        m_picture1[k]->setAutoFillBackground(true);
        m_picture1[k]->setMouseTracking(true);
        m_picture1[k]->setCursor(Qt::PointingHandCursor);
        m_picture1[k]->installEventFilter(this);
        place(m_picture1[k], 2625, colourTops[k], 540, 200);
    }
    label(4, QStringLiteral("Magnitude"), 3285, 2790);
    label(11, QStringLiteral("Location"), 3285, 3000);
    m_label3 = named(new QLabel(QStringLiteral("Time"), this), QStringLiteral("Label3"));
    place(m_label3, 3270, 3195);
    label(13, QStringLiteral("Color #: "), 4290, 3000);
    label(14, QString(), 5130, 3000)->resize(Twips::px(500), Twips::px(210));

    // Alarm.
    label(7, QStringLiteral("Alarm Tone"), 285, 3645);
    m_text5[0] = edit(QStringLiteral("Text5(0)"), QString(), 255, 3885, 1215);
    label(8, QStringLiteral("Repetition"), 1815, 3645);
    m_text5[1] = edit(QStringLiteral("Text5(1)"), QString(), 1800, 3885, 1095);
    m_check2 = check(QStringLiteral("Check2"), QStringLiteral("Sound is "), 3075, 3630);
    m_label2 = named(new QLabel(QStringLiteral("Disabled"), this), QStringLiteral("Label2"));
    place(m_label2, 4095, 3630, 1000, 225);
    m_label2->move(m_check2->geometry().right() + 2, m_label2->y());
    m_command1[0] = button(QStringLiteral("Command1(0)"), QStringLiteral("Test"), 3075, 3870, 1050);
    m_command1[1] = button(QStringLiteral("Command1(1)"), QStringLiteral("Reset"), 4215, 3870, 1050);

    // Log.
    m_check1 = check(QStringLiteral("Check1"), QStringLiteral("Log"), 285, 4410);
    m_logGroup = new QButtonGroup(this);
    m_option2[0] = named(new QRadioButton(QStringLiteral("All"), this), QStringLiteral("Option2(0)"));
    place(m_option2[0], 1380, 4455);
    m_option2[1] = named(new QRadioButton(QStringLiteral("Only for"), this), QStringLiteral("Option2(1)"));
    place(m_option2[1], 2130, 4455);
    for (int i = 0; i < 2; ++i) {
        m_option2[i]->setEnabled(false);
        m_logGroup->addButton(m_option2[i], i);
    }
    m_text8 = edit(QStringLiteral("Text8"), QString(), 3165, 4395, 1620);
    m_text8->setEnabled(false);
    label(12, QStringLiteral("zone/city"), 4845, 4440);
    m_command3 = button(QStringLiteral("Command3"), QStringLiteral("Reset Global Hit Map"), 315, 4860, 2400);
    m_label6 = named(new LinkLabel(QStringLiteral("Show log"), this), QStringLiteral("Label6"));
    QFont underlined = m_label6->font();
    underlined.setUnderline(true);
    m_label6->setFont(underlined);
    place(m_label6, 3180, 4905);

    // Strongest.
    label(15, QStringLiteral("Strongest Mag display"), 315, 5415);
    m_combo1 = named(new QComboBox(this), QStringLiteral("Combo1"));
    m_combo1->addItems({QStringLiteral("Keep highest Magnitude"), QStringLiteral("Update on refresh!")});
    place(m_combo1, 2430, 5385, 3150, kBoxHeight + 30);

    m_check7 = check(QStringLiteral("Check7"), QStringLiteral("Start with Windows"), 270, 5895);
    m_command2 = button(QStringLiteral("Command2"), QStringLiteral("Close"), 3990, 5835, 1590);
}

void SettingsDialog::connectControls()
{
    LiveSettings &ls = m.settings();
    // Zone box: typing edits the live zone; picking an entry applies the zone pick.
    connect(m_combo2->lineEdit(), &QLineEdit::textEdited, this, [&ls](const QString &t) { ls.set(S::Area, t); });
    connect(m_combo2, &QComboBox::activated, this, &SettingsDialog::zonePicked);

    // Text boxes stored when left.
    const auto storedOnLeave = [this, &ls](QLineEdit *e, S::Setting s) {
        connect(e, &QLineEdit::textEdited, this, [&ls, s](const QString &t) { ls.set(s, t); });
        connect(e, &QLineEdit::editingFinished, this, [&ls, s] { ls.store(s); });
    };
    storedOnLeave(m_text2, S::Refresh);
    storedOnLeave(m_text1, S::Alert);
    storedOnLeave(m_text7, S::EdgeOffset);
    storedOnLeave(m_text8, S::LogCity);
    // Text boxes whose every change counts (their entries store on change, or a compact display acts on them).
    connect(m_text5[0], &QLineEdit::textEdited, this, [&ls](const QString &t) { ls.set(S::AlarmTone, t); });
    connect(m_text5[1], &QLineEdit::textEdited, this, [&ls](const QString &t) { ls.set(S::AlarmPeriod, t); });
    connect(m_text4, &QLineEdit::textEdited, this, [&ls](const QString &t) { ls.set(S::BarLeft, t); });
    connect(m_text3, &QLineEdit::textEdited, this, [&ls](const QString &t) { ls.set(S::BarTop, t); });
    connect(m_text3, &QLineEdit::editingFinished, this, [this, &ls] {
        // Moves the compact display in use; nothing is stored.
        if (activeBar() == 1 || activeBar() == 2)
            m_hub->moveActiveBarTop(int(ls.number(S::BarTop)));
    });
    // Position boxes keep the degrees as typed; a text that is no position is marked, not changed.
    connect(m_text6[0], &QLineEdit::textEdited, this, [&ls](const QString &t) { ls.set(S::Latitude, t); });
    connect(m_text6[1], &QLineEdit::textEdited, this, [&ls](const QString &t) { ls.set(S::Longitude, t); });

    // Check boxes.
    connect(m_check1, &QCheckBox::clicked, this, [&ls](bool on) { ls.setTicked(S::EnableLog, on); });
    connect(m_check2, &QCheckBox::clicked, this, [&ls](bool on) {
        ls.setTicked(S::EnableAlarmSound, on);
        ls.store(S::EnableAlarmSound);
    });
    connect(m_check3, &QCheckBox::clicked, this, [this, &ls](bool on) {
        ls.setTicked(S::Colorize, on);
        ls.store(S::Colorize);
        relayoutActiveBar();
    });
    connect(m_check4, &QCheckBox::clicked, this, [&ls](bool on) { ls.setTicked(S::LatLong, on); });
    connect(m_check5, &QCheckBox::clicked, this, [&ls](bool on) { ls.setTicked(S::WorldSnapshot, on); });
    connect(m_check6, &QCheckBox::clicked, this, [&ls](bool on) { ls.setTicked(S::KeepPosition, on); });
    connect(m_check7, &QCheckBox::clicked, this, [&ls](bool on) { ls.setTicked(S::StartWOS, on); });

    // Options.
    connect(m_edgeGroup, &QButtonGroup::idClicked, this,
            [&ls](int id) { ls.set(S::EdgeDetect, QString::number(id)); });
    connect(m_logGroup, &QButtonGroup::idClicked, this, [&ls](int id) { ls.set(S::LogAll, QString::number(id)); });

    connect(m_combo1, &QComboBox::activated, this, [&ls](int index) {
        ls.set(S::StrongerDisplay, QString::number(index));
        ls.store(S::StrongerDisplay);
    });

    // Buttons and the link.
    connect(m_command1[0], &QPushButton::clicked, this, [this] {
        if (m.alarm)
            m.alarm->PlayAlarm();
    });
    connect(m_command1[1], &QPushButton::clicked, this, [&ls] {
        ls.set(S::AlarmTone, LiveSettings::defaultValue(S::AlarmTone));
        ls.set(S::AlarmPeriod, LiveSettings::defaultValue(S::AlarmPeriod));
    });
    connect(m_command3, &QPushButton::clicked, this, &SettingsDialog::resetHitMapClicked);
    connect(m_label6, &LinkLabel::clicked, this, [this] {
        if (m.links)
            m.links->OpenLink(m.folders().logPath());
    });
    connect(m_command2, &QPushButton::clicked, this, &SettingsDialog::closeClicked);
}

void SettingsDialog::showValue(LiveSettings::Setting s)
{
    LiveSettings &ls = m.settings();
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
        const QSignalBlocker block(m_combo1);
        const int i = int(ls.number(s));
        m_combo1->setCurrentIndex(i >= 0 && i < m_combo1->count() ? i : -1);
        break;
    }
    case S::EdgeOffset:
        setText(m_text7);
        break;
    case S::EdgeDetect: {
        const int i = int(ls.number(s));
        if (i >= 0 && i < 3)
            m_option1[i]->setChecked(true);
        else
            selectNone(m_edgeGroup);
        break;
    }
    case S::Color0:
    case S::Color1:
    case S::Color2: {
        const int k = s - S::Color0;
        QPalette p = m_picture1[k]->palette();
        p.setColor(QPalette::Window, TagColor::of(ls.colorNumber(k), palette()));
        m_picture1[k]->setPalette(p);
        break;
    }
    case S::KeepPosition:
        setCheck(m_check6);
        break;
    case S::LogCity:
        setText(m_text8);
        break;
    case S::EnableLog:
        setCheck(m_check1);
        for (QRadioButton *o : m_option2)
            o->setEnabled(ls.ticked(s));
        m_text8->setEnabled(ls.ticked(s));
        m_command2->setEnabled(ls.closeEnabled());
        break;
    case S::LogAll:
        if (v == QLatin1String("0") || v == QLatin1String("1"))
            m_option2[v.toInt()]->setChecked(true);
        else
            selectNone(m_logGroup);
        m_command2->setEnabled(ls.closeEnabled());
        break;
    case S::Colorize:
        setCheck(m_check3);
        break;
    case S::AlarmTone:
        setText(m_text5[0]);
        break;
    case S::AlarmPeriod:
        setText(m_text5[1]);
        break;
    case S::EnableAlarmSound:
        setCheck(m_check2);
        // The caption follows the box however it was set, also by the start-up load.
        m_label2->setText(ls.soundLabel());
        break;
    case S::Area:
        if (m_combo2->currentText() != v) {
            const QSignalBlocker block(m_combo2);
            m_combo2->setEditText(v);
        }
        break;
    case S::StartWOS:
        setCheck(m_check7);
        break;
    case S::Refresh:
        setText(m_text2);
        break;
    case S::Alert:
        setText(m_text1);
        break;
    case S::BarLeft:
        setText(m_text4);
        break;
    case S::BarTop:
        setText(m_text3);
        break;
    case S::LatLong:
        setCheck(m_check4);
        for (QWidget *w : {static_cast<QWidget *>(m_text6[0]), static_cast<QWidget *>(m_text6[1]),
                           static_cast<QWidget *>(m_label1[9]), static_cast<QWidget *>(m_label1[10])})
            w->setEnabled(ls.ticked(s));
        break;
    case S::WorldSnapshot:
        setCheck(m_check5);
        break;
    case S::Latitude:
    case S::Longitude:
        setText(m_text6[s - S::Latitude]);
        markPosition(s);
        break;
    case S::Count:
        break;
    }
}

void SettingsDialog::markPosition(LiveSettings::Setting s)
{
    QLineEdit *e = m_text6[s - S::Latitude];
    if (LiveSettings::degreesValid(s, m.settings().text(s))) {
        e->setPalette(QPalette());
        e->setToolTip(QString());
        return;
    }
    // A red tint of the desktop's own field colour.
    const QColor base = palette().color(QPalette::Active, QPalette::Base);
    const auto tint = [](int field, int red) { return (field * 3 + red * 2) / 5; };
    QPalette p = e->palette();
    p.setColor(QPalette::Base, QColor(tint(base.red(), 230), tint(base.green(), 40), tint(base.blue(), 40)));
    e->setPalette(p);
    e->setToolTip(s == S::Latitude ? QStringLiteral("Latitude: degrees north from -90 to 90 (south is negative), "
                                                    "for example 34.05")
                                   : QStringLiteral("Longitude: degrees west from -180 to 180 (east is negative), "
                                                    "for example 118.25"));
}

void SettingsDialog::zonePicked(int index)
{
    if (m_typedCommit)
        return;
    LiveSettings &ls = m.settings();
    const QString picked = m_combo2->itemText(index);
    if (Zones::isHeading(picked)) {
        // A heading is no zone: the box empties and nothing is stored.
        m_combo2->setEditText(QString());
        ls.set(S::Area, QString());
        return;
    }
    ls.set(S::Area, picked);
    m.feed().selectFeedUrl(ls, m.servers());
    ls.store(S::Area);
    m.refresh->setCounter(TextNumber::roundHalfEven(ls.number(S::Refresh) - 1));
}

void SettingsDialog::colourClicked(int box)
{
    LiveSettings &ls = m.settings();
    const int number = ls.colorNumber(box) > 15 ? 0 : ls.colorNumber(box) + 1;
    const auto s = S::Setting(S::Color0 + box);
    ls.set(s, QString::number(number));
    m_label1[14]->setText(QString::number(number));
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
    LiveSettings &ls = m.settings();
    m_timer1->stop();
    if (activeBar() == 0) {
        if (m_hub)
            m_hub->raiseSettingsButton();
    } else {
        relayoutActiveBar();
    }
    ls.store(S::LogAll);
    if (ls.ticked(S::EnableLog) && m.eventTable().rows() > 0 && m.eventLog) {
        m.eventLog->AppendEventLog();
        m.eventLog->UpdateShowLogLink();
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
    if (!m_askReset(QStringLiteral("Please confirm"),
                    QStringLiteral("This deletes the global hits log. This operation cannot be undone. "
                                   "This data is used by the global hit map\n")))
        return;
    if (m.hitSink)
        m.hitSink->ResetHitMap();
}

void SettingsDialog::setResetQuestion(std::function<bool(const QString &title, const QString &text)> ask)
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
    m_timer1->start();
    showNormal();
    raise();
    activateWindow();
}

bool SettingsDialog::eventFilter(QObject *watched, QEvent *event)
{
    for (int k = 0; k < 3; ++k) {
        if (watched != m_picture1[k])
            continue;
        if (event->type() == QEvent::MouseMove) {
            m_label1[14]->setText(QString::number(m.settings().colorNumber(k)));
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
    for (const Rect &r : kShapes)
        painter.drawRoundedRect(QRectF(Twips::px(r.left) + 0.5, Twips::px(r.top) + 0.5, Twips::px(r.width),
                                       Twips::px(r.height)),
                                6, 6);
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
    if (m_command2->isEnabled())
        closeClicked();
}
