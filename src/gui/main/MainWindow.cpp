#include "gui/main/MainWindow.h"

#include "core/feeds/EventTable.h"
#include "core/feeds/FeedSelection.h"
#include "core/stores/SortedRows.h"
#include "core/refresh/RefreshControl.h"
#include "core/feeds/Zones.h"
#include "core/status/LatestEventLine.h"
#include "core/alerts/QuakeAlert.h"
#include "core/online/LinkService.h"
#include "core/online/SnapshotService.h"
#include "gui/AnswerBox.h"
#include "gui/info/UpdateNotice.h"
#include "core/online/VendorProtocol.h"
#include "core/online/VendorService.h"
#include "core/system/Clock.h"
#include "core/settings/LiveSettings.h"
#include "core/settings/ServerConfig.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TextNumber.h"
#include "core/status/ProgramExit.h"
#include "core/status/StatusModel.h"
#include "core/stores/DataFolders.h"
#include "gui/Twips.h"
#include "gui/WindowHub.h"
#include "gui/main/WindowFonts.h"
#include "gui/main/EventKey.h"
#include "gui/main/LinkLabel.h"
#include "gui/main/MainWindowRules.h"
#include "gui/main/RecordsMenus.h"
#include "gui/main/ZonedTimeTips.h"
#include "core/alerts/RowTimeTip.h"
#include "core/alerts/AlertSettings.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QMessageBox>
#include <QScreen>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

static void initMainWindowResources()
{
    Q_INIT_RESOURCE(mainwindow);
}

namespace {

const QString kTitle = QStringLiteral("Tremorlight");
// A list column without a width of its own gets the list control's default.
constexpr int kDefaultColumnTwips = 1440;

// The window's design size, in twips; it opens at this size where the screen has the room.
constexpr int kDesignWidth = 10995;
constexpr int kDesignHeight = 8400;
// The logo picture's size, and its distance from the window's right edge, in twips.
constexpr int kLogoWidth = 3930;
constexpr int kLogoHeight = 465;
constexpr int kLogoTop = 1470;
constexpr int kLogoRightGap = 800;
// The heights the two event lists may shrink to, in twips, so that the window fits a small screen.
constexpr int kEventViewLeast = 1200;
constexpr int kHistoryViewLeast = 900;

const char *const kHistoryCaptions[] = {"Magnitude", "Date", "Time", "Latitude", "Longitude", "Depth (km)",
                                        "Distance", "State", "Source"};

QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

LinkLabel *link(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new LinkLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    QFont f = l->font();
    f.setUnderline(true);
    l->setFont(f);
    return l;
}

QGroupBox *frame(QWidget *parent, const char *name, const QString &caption)
{
    auto *g = new QGroupBox(caption, parent);
    g->setObjectName(QLatin1String(name));
    return g;
}

// A hidden mark keeps its room, so that showing it moves nothing else.
void keepRoomWhenHidden(QWidget *w)
{
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
}

QTableView *reportList(QWidget *parent, const char *name)
{
    auto *v = new QTableView(parent);
    v->setObjectName(QLatin1String(name));
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows are never edited in place.
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setShowGrid(false);
    v->setWordWrap(false);
    v->setCornerButtonEnabled(false);
    // Tab leaves the list for the next control (rows are chosen whole, never cell by cell).
    v->setTabKeyNavigation(false);
    v->verticalHeader()->hide();
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    v->verticalHeader()->setDefaultSectionSize(v->fontMetrics().height() + 4);
    QHeaderView *h = v->horizontalHeader();
    h->setMinimumSectionSize(0);
    h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    h->setHighlightSections(false);
    h->setSectionsClickable(true);
    h->setDefaultSectionSize(Twips::px(kDefaultColumnTwips));
    return v;
}

int widthOf(const QAbstractItemModel *model, int section, int fallbackTwips)
{
    const QVariant w = model->headerData(section, Qt::Horizontal, EventTable::WidthTwipsRole);
    const int twips = w.isValid() ? w.toInt() : fallbackTwips;
    return Twips::px(twips == EventTable::DefaultWidth ? kDefaultColumnTwips : twips);
}

} // namespace

MainWindow::MainWindow(const Services &services, QuakeAlert &alert, WindowHub *hub, EventLookups *lookups,
                       QWidget *parent)
    : QMainWindow(parent), m_services(services), m_alert(alert), m_hub(hub), m_lookups(lookups)
{
    initMainWindowResources();
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Tremorlight - Last Events"));
    setWindowIcon(QIcon(QStringLiteral(":/mainwindow/tremorlight.svg")));
    setFont(WindowFonts::standard());

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    // Pointer moves over the bare window reveal the logo and end the global line's underline.
    m_client->setMouseTracking(true);
    setCentralWidget(m_client);

    m_menus = new RecordsMenus(this);
    buildTopStrips(m_client);
    buildSideBar(m_client);
    buildHistory(m_client);
    buildStatusBar();
    layOut();

    m_logoTimer = new QTimer(this);
    m_logoTimer->setObjectName(QStringLiteral("logoTimer"));
    m_logoTimer->setInterval(10000);
    connect(m_logoTimer, &QTimer::timeout, this, [this] {
        m_logo->hide();
        m_logoTimer->stop();
    });
    m_usersOnlineTimer = new QTimer(this);
    m_usersOnlineTimer->setObjectName(QStringLiteral("usersOnlineTimer"));
    m_usersOnlineTimer->setInterval(60000);
    connect(m_usersOnlineTimer, &QTimer::timeout, this, [this] { updateUsersOnline(); });
    m_snapshotRetryTimer = new QTimer(this);
    m_snapshotRetryTimer->setObjectName(QStringLiteral("snapshotRetryTimer"));
    m_snapshotRetryTimer->setInterval(5000);
    connect(m_snapshotRetryTimer, &QTimer::timeout, m_snapshotRetryTimer, &QTimer::stop);

    connectMenus();
    connectModule();
    // Keys are seen before the focused control, whichever it is. The same filter sees the pointer on the
    // lists, the global line, the help icon and the bare window: a filter of their own would act twice.
    qApp->installEventFilter(this);

    openAtDesignSize();
    load();
    m_logoTimer->start();
    m_usersOnlineTimer->start();
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(this);
}

void MainWindow::buildTopStrips(QWidget *client)
{
    m_currentMapFrame = frame(client, "currentMapFrame", QStringLiteral(" Current Map "));
    const char *captions[4] = {"City:", "Latitude:", "Longitude:", "Last change:"};
    const char *names[4] = {"city", "latitude", "longitude", "lastChange"};
    for (int i = 0; i < 4; ++i) {
        m_mapCaptions[i] = label(m_currentMapFrame, "", QLatin1String(captions[i]));
        m_mapCaptions[i]->setObjectName(QLatin1String(names[i]) + QStringLiteral("Caption"));
        m_mapCaptions[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        keepRoomWhenHidden(m_mapCaptions[i]);
        m_mapValues[i] = label(m_currentMapFrame, "", QString());
        m_mapValues[i]->setObjectName(QLatin1String(names[i]) + QStringLiteral("Value"));
        m_mapValues[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    m_mapCaptions[1]->hide();
    m_mapCaptions[2]->hide();

    m_lastActivityFrame = frame(client, "lastActivityFrame", QStringLiteral(" Last Activity "));
    m_latestView = reportList(m_lastActivityFrame, "latestView");
    m_latestView->setFont(WindowFonts::arial(8.25));
    m_latestView->setModel(&m_services.latest);
    m_latestView->setSelectionMode(QAbstractItemView::NoSelection);
    m_latestView->setFocusPolicy(Qt::NoFocus);
    m_latestView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_latestView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_latestView->horizontalHeader()->setSectionsClickable(false);
    m_latestView->horizontalHeader()->setFixedHeight(m_latestView->fontMetrics().height() + 2);
    m_latestView->verticalHeader()->setDefaultSectionSize(m_latestView->fontMetrics().height() + 2);
    m_latestView->setColumnWidth(0, Twips::px(1000));
    m_latestView->setColumnWidth(1, Twips::px(5400));
    m_latestView->horizontalHeader()->setStretchLastSection(true);
    // Room for the header and the one row, no more.
    m_latestView->setFixedHeight(m_latestView->horizontalHeader()->height()
                                 + m_latestView->verticalHeader()->defaultSectionSize() + 2 * m_latestView->frameWidth());
    connect(&m_services.latest, &LatestEventLine::lineChanged, this, [this] {
        // The latest event is the page's first row: its moment with the zone follows the date.
        const QString moment = m_eventTips ? m_eventTips->timeTip(0) : QString();
        m_latestView->setToolTip(m_services.latest.toolTip()
                                 + (moment.isEmpty() ? QString() : QStringLiteral("\n") + moment));
    });

    m_globalMonitorCaption = label(client, "globalMonitorCaption", QStringLiteral("Global Monitor:"));
    m_globalMonitorCaption->setFont(WindowFonts::arial(8.25, true));
    m_globalMonitorLine = label(client, "globalMonitorLine", QStringLiteral("N/A"));
    m_globalMonitorLine->setMouseTracking(true);
    // A long line is cut at the window's edge rather than widening the window.
    m_globalMonitorLine->setMinimumWidth(1);
    m_globalMonitorLine->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    keepRoomWhenHidden(m_globalMonitorLine);
    m_globalMonitorLine->hide();

    // The logo is shown over the global line for a moment: it stands outside the layout.
    m_logo = label(client, "logo", QString());
    m_logo->setPixmap(QIcon(QStringLiteral(":/mainwindow/logo.svg"))
                            .pixmap(QSize(Twips::px(kLogoWidth), Twips::px(kLogoHeight)), devicePixelRatio()));
    m_logo->resize(Twips::px(kLogoWidth), Twips::px(kLogoHeight));
    m_logo->hide();

    m_usersOnlineLabel = label(client, "usersOnlineLabel", m_services.status.usersOnline());
    m_usersOnlineLabel->setFont(WindowFonts::arial(6.75));
    keepRoomWhenHidden(m_usersOnlineLabel);
    m_usersOnlineLabel->hide();

    m_heartbeatMark = label(client, "heartbeatMark", QStringLiteral("[ ]"));
    keepRoomWhenHidden(m_heartbeatMark);
    m_heartbeatMark->hide();
}

void MainWindow::buildSideBar(QWidget *client)
{
    m_sideBar = frame(client, "sideBar", QString());
    m_toolBar = new QToolBar(m_sideBar);
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setOrientation(Qt::Vertical);
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_toolBar->setIconSize(QSize(26, 26));
    struct Button
    {
        const char *image;
        const char *tip;
        bool twoState;
        const char *name;
    };
    const Button buttons[6] = {{"onoff", "Auto Refresh", true, "autoRefreshAction"},
                               {"config", "Settings", true, "settingsAction"},
                               {"lng", "Long Tag", false, "longTagAction"},
                               {"sht", "Short Bar", false, "shortBarAction"},
                               {"tall", "Square Bar", false, "squareBarAction"},
                               {"quit", "Quit", false, "quitAction"}};
    for (int i = 0; i < 6; ++i) {
        QAction *a = m_toolBar->addAction(QIcon(QStringLiteral(":/mainwindow/%1.svg").arg(QLatin1String(buttons[i].image))),
                                           QLatin1String(buttons[i].tip));
        a->setObjectName(QLatin1String(buttons[i].name));
        a->setCheckable(buttons[i].twoState);
        m_buttons[i] = a;
        // Reachable with Tab, and named for screen readers (the buttons show only pictures).
        if (QWidget *button = m_toolBar->widgetForAction(a)) {
            button->setFocusPolicy(Qt::TabFocus);
            button->setAccessibleName(QLatin1String(buttons[i].tip));
        }
    }
    // Switching auto refresh on enables the compact displays.
    for (int i = 2; i < 5; ++i)
        m_buttons[i]->setEnabled(false);
    connect(m_buttons[0], &QAction::triggered, this, &MainWindow::autoRefreshClicked);
    connect(m_buttons[1], &QAction::triggered, this, &MainWindow::settingsClicked);
    connect(m_buttons[2], &QAction::triggered, this, [this] {
        if (m_hub) {
            m_hub->setActiveBar(2);
            m_hub->showLongTag();
        }
        hide();
    });
    connect(m_buttons[3], &QAction::triggered, this, [this] {
        if (m_hub) {
            m_hub->setActiveBar(1);
            m_hub->showShortBar();
        }
        hide();
    });
    connect(m_buttons[4], &QAction::triggered, this, [this] {
        if (m_hub)
            m_hub->showSquareBar();
        hide();
    });
    connect(m_buttons[5], &QAction::triggered, this, [this] { m_services.programExit.quitProgram(); });

    m_helpIcon = label(m_sideBar, "helpIcon", QString());
    m_helpIcon->setPixmap(QIcon(QStringLiteral(":/mainwindow/help.svg"))
                            .pixmap(QSize(Twips::px(240), Twips::px(240)), devicePixelRatio()));
    m_helpIcon->setCursor(Qt::PointingHandCursor);
    m_helpIcon->setToolTip(QStringLiteral("Help"));

    m_hitMapLink = link(m_sideBar, "hitMapLink", QStringLiteral("Hit map"));
    m_snapshotRetryLink = link(m_sideBar, "snapshotRetryLink", QStringLiteral("Refresh"));
    m_snapshotRetryLink->setEnabled(false);
    m_aboutLink = link(m_sideBar, "aboutLink", QStringLiteral("About"));
    m_localGraphLink = link(m_sideBar, "localGraphLink", QStringLiteral("LG"));
    m_localGraphLink->hide();

    connect(m_hitMapLink, &LinkLabel::clicked, this, [this] {
        if (m_hub)
            m_hub->showHitMap();
        m_menus->m_hitMapAction->setChecked(!m_menus->m_hitMapAction->isChecked());
        if (!m_menus->m_hitMapAction->isChecked() && m_hub)
            m_hub->hideHitMap();
    });
    connect(m_snapshotRetryLink, &LinkLabel::clicked, this, [this] {
        m_services.snapshot.refreshWorldSnapshot();
        m_snapshotRetryLink->setEnabled(false);
    });
    connect(m_aboutLink, &LinkLabel::clicked, this, [this] {
        if (m_hub)
            m_hub->showAbout();
    });
    connect(m_localGraphLink, &LinkLabel::clicked, this, [this] {
        if (m_hub)
            m_hub->showLocalGraph();
        emit localGraphDrawWanted(0);
    });
}

void MainWindow::buildHistory(QWidget *client)
{
    m_historyFrame = frame(client, "historyFrame", QStringLiteral(" History "));

    m_eventView = reportList(m_historyFrame, "eventView");
    m_eventSorted = new SortedRows(this);
    m_eventSorted->setObjectName(QStringLiteral("eventViewSorted"));
    // The rows' times with their zone in the tooltips: today's feeds write the local zone, the pages none.
    const auto writtenIn = [this] {
        return RowTimeTip::writtenIn(Zones::formatOf(m_services.settings, m_services.servers),
                                     QTimeZone::systemTimeZone());
    };
    const auto utc = [this] { return AlertSettings(m_services.store).ticked(AlertSettings::TimesInUtc); };
    m_eventTips = new ZonedTimeTips(writtenIn, utc, QTimeZone::systemTimeZone(), this);
    m_eventTips->setObjectName(QStringLiteral("eventViewTimes"));
    m_eventTips->setSourceModel(&m_services.events);
    m_eventSorted->setSourceModel(m_eventTips);
    m_eventView->setModel(m_eventSorted);
    connect(&m_services.events, &QAbstractItemModel::modelReset, this, &MainWindow::applyEventColumnWidths);
    connect(&m_services.events, &QAbstractItemModel::headerDataChanged, this, &MainWindow::applyEventColumnWidths);
    applyEventColumnWidths();

    m_historyView = reportList(m_historyFrame, "historyView");
    m_historySorted = new SortedRows(this);
    m_historySorted->setObjectName(QStringLiteral("historyViewSorted"));
    m_historyView->setModel(m_historySorted);
    m_historyTips = new ZonedTimeTips(writtenIn, utc, QTimeZone::systemTimeZone(), this);
    m_historyTips->setObjectName(QStringLiteral("historyViewTimes"));
    m_historySorted->setSourceModel(m_historyTips);
    // Until the history store hands over its list, an empty list with the history's captions stands in.
    m_historyStandIn = new QStandardItemModel(0, int(std::size(kHistoryCaptions)), this);
    for (int c = 0; c < int(std::size(kHistoryCaptions)); ++c)
        m_historyStandIn->setHeaderData(c, Qt::Horizontal, QLatin1String(kHistoryCaptions[c]));
    setHistoryList(nullptr);

    connect(m_eventView->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { onHeaderClicked(LinkService::EventList, section); });
    connect(m_historyView->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { onHeaderClicked(LinkService::HistoryList, section); });
}

void MainWindow::buildStatusBar()
{
    auto *bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("statusBar"));
    const char *names[3] = {"messagePanel", "lastRefreshPanel", "autoRefreshPanel"};
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(bar);
        m_panels[i]->setObjectName(QLatin1String(names[i]));
        m_panels[i]->setFrameShape(QFrame::StyledPanel);
        m_panels[i]->setFrameShadow(QFrame::Sunken);
        m_panels[i]->setMinimumWidth(Twips::px(1440));
        m_panels[i]->setText(m_services.status.status(i + 1));
        bar->addWidget(m_panels[i], i == 2 ? 0 : (i == 0 ? 1 : 2));
    }
    // The real-time events' state, shown only while they are on.
    auto *live = new QLabel(m_services.status.live(), bar);
    live->setObjectName(QStringLiteral("livePanel"));
    live->setFrameShape(QFrame::StyledPanel);
    live->setFrameShadow(QFrame::Sunken);
    live->setVisible(!live->text().isEmpty());
    bar->addPermanentWidget(live);
    connect(&m_services.status, &StatusModel::liveChanged, live, [live](const QString &text) {
        live->setText(text);
        live->setVisible(!text.isEmpty());
    });
    setStatusBar(bar);
}

void MainWindow::connectMenus()
{
    RecordsMenus &u = *m_menus;
    connect(u.m_mapQueryAction, &QAction::triggered, this, [this] {
        if (m_lookups)
            m_lookups->openMapQuery(selection());
    });
    connect(u.m_eventInfoAction, &QAction::triggered, this, [this] {
        if (m_lookups)
            m_lookups->openEventInfo(selection());
    });
    connect(u.m_submitReportAction, &QAction::triggered, this, [this] {
        if (m_hub)
            m_hub->openFeltReport(false, selectedEventKey());
    });
    connect(u.m_viewReportsAction, &QAction::triggered, this, [this] {
        if (m_hub)
            m_hub->openFeltReport(true, selectedEventKey());
    });
    connect(u.m_gridLinesAction, &QAction::triggered, this, [this](bool on) {
        setGridLines(on);
        storeGrid(on);
    });
    connect(u.m_globalInfoAction, &QAction::triggered, this, [this] {
        // The tag is an address cut from a downloaded page.
        m_services.links.openPageLink(m_services.status.globalMonitor().tag);
    });
    // The check mark only mirrors the hit map window; choosing the item changes nothing.
    connect(u.m_hitMapAction, &QAction::triggered, this, [this](bool on) { m_menus->m_hitMapAction->setChecked(!on); });
    connect(u.m_wikiAction, &QAction::triggered, this, [this] {
        if (m_lookups)
            m_lookups->consultWiki();
    });
    connect(u.m_wikiSearchAction, &QAction::triggered, this, [this] {
        if (m_lookups)
            m_lookups->wikiThroughGoogle();
    });
    connect(u.m_homePageAction, &QAction::triggered, this, [this] {
        if (m_lookups)
            m_lookups->openHomePage();
    });
    connect(u.m_helpDocumentAction, &QAction::triggered, this,
            [this] { m_services.links.openLink(m_services.folders.helpPath()); });
}

void MainWindow::connectModule()
{
    connect(&m_services.status, &StatusModel::captionChanged, this, &QWidget::setWindowTitle);
    connect(&m_services.status, &StatusModel::statusChanged, this, [this](int panel, const QString &text) {
        if (panel >= 1 && panel <= 3)
            m_panels[panel - 1]->setText(text);
    });
    connect(&m_services.status, &StatusModel::busyChanged, this, [this](bool busy) {
        if (busy)
            setCursor(Qt::WaitCursor);
        else
            unsetCursor();
    });
    connect(&m_services.status, &StatusModel::globalMonitorChanged, this, &MainWindow::applyGlobalLine);
    connect(&m_services.status, &StatusModel::usersOnlineChanged, this, [this](const QString &text) {
        m_usersOnlineLabel->setText(text);
        m_usersOnlineLabel->adjustSize();
    });
}

void MainWindow::load()
{
    m_alert.setReferenceTime(m_services.clock.now().addSecs(-1));
    // The latest-event line starts with its captions (the model's first row).
    setMapValue(3, QStringLiteral("N/A"));
    m_refreshIntervalAtLoad = TextNumber::roundHalfEven(m_services.settings.number(LiveSettings::Refresh));
    m_services.status.setStatus(3, QStringLiteral("Auto Refresh Off"));
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    applyResize();
}

void MainWindow::applyResize()
{
    // The logo follows the window's right edge, at the place the pointer reveals it.
    const int outerWidth = frameGeometry().width() * 15;
    m_logo->move(Twips::px(outerWidth - kLogoWidth - kLogoRightGap), Twips::px(kLogoTop));
}

void MainWindow::openAtDesignSize()
{
    QSize size(Twips::px(kDesignWidth), Twips::px(kDesignHeight));
    // On a small screen the window opens as large as the screen's free area allows, its title bar included.
    if (const QScreen *s = screen()) {
        const QSize room = s->availableGeometry().size() - QSize(0, 32);
        size = size.boundedTo(room);
    }
    resize(size.expandedTo(minimumSizeHint()));
}

void MainWindow::layOut()
{
    const int gap = Twips::px(60);
    auto *mapRow = new QHBoxLayout(m_currentMapFrame);
    mapRow->setContentsMargins(gap, 0, gap, Twips::px(30));
    const int valueWidths[4] = {2700, 585, 585, 1380};
    for (int i = 0; i < 4; ++i) {
        mapRow->addStretch(1);
        m_mapValues[i]->setMinimumWidth(Twips::px(valueWidths[i]));
        mapRow->addWidget(m_mapCaptions[i]);
        mapRow->addWidget(m_mapValues[i], i == 0 ? 4 : 0);
    }
    mapRow->addStretch(1);

    auto *activity = new QVBoxLayout(m_lastActivityFrame);
    activity->setContentsMargins(gap, 0, gap, gap);
    activity->addWidget(m_latestView);

    auto *side = new QVBoxLayout(m_sideBar);
    side->setContentsMargins(Twips::px(45), 0, Twips::px(30), gap);
    side->setSpacing(Twips::px(150));
    side->addWidget(m_helpIcon, 0, Qt::AlignRight);
    side->addWidget(m_toolBar, 0, Qt::AlignHCenter);
    for (QWidget *w : {static_cast<QWidget *>(m_hitMapLink), static_cast<QWidget *>(m_snapshotRetryLink),
                       static_cast<QWidget *>(m_aboutLink), static_cast<QWidget *>(m_localGraphLink)})
        side->addWidget(w);
    side->addStretch(1);

    auto *lists = new QVBoxLayout(m_historyFrame);
    lists->setContentsMargins(Twips::px(180), Twips::px(60), Twips::px(180), Twips::px(120));
    lists->setSpacing(Twips::px(90));
    // The event table keeps its height as the window grows; the history list takes the rest.
    m_eventView->setMinimumHeight(Twips::px(kEventViewLeast));
    m_historyView->setMinimumHeight(Twips::px(kHistoryViewLeast));
    lists->addWidget(m_eventView, 0);
    lists->addWidget(m_historyView, 1);

    auto *global = new QHBoxLayout;
    global->setContentsMargins(Twips::px(55), 0, 0, 0);
    global->setSpacing(Twips::px(75));
    global->addWidget(m_globalMonitorCaption);
    global->addWidget(m_globalMonitorLine, 1);

    auto *grid = new QGridLayout(m_client);
    grid->setContentsMargins(Twips::px(80), 0, 0, Twips::px(60));
    grid->setHorizontalSpacing(Twips::px(60));
    grid->setVerticalSpacing(Twips::px(30));
    grid->addWidget(m_currentMapFrame, 0, 0, 1, 3);
    grid->addWidget(m_lastActivityFrame, 1, 0, 1, 3);
    grid->addLayout(global, 2, 0, 1, 3);
    grid->addWidget(m_usersOnlineLabel, 3, 0, 1, 3);
    grid->addWidget(m_sideBar, 4, 0);
    grid->addWidget(m_historyFrame, 4, 1);
    grid->addWidget(m_heartbeatMark, 4, 2, Qt::AlignBottom);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(1, 1);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // A hidden window with nothing to bring it back would leave the program running out of reach: the close box
    // asks as Escape does, and the program ends through quitProgram alone.
    event->ignore();
    if (m_closeBoxHandler && m_closeBoxHandler()) {
        hide();
        return;
    }
    askToQuit();
}

void MainWindow::askToQuit()
{
    // The box is this window's child: while it is up, so is the window.
    AnswerBox::open(this, QMessageBox::Question, kTitle + QStringLiteral(" - Quit"),
                    QStringLiteral("Are you sure you want to quit ") + kTitle + QStringLiteral(" ?"),
                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No, [this](QMessageBox::StandardButton answer) {
                        if (answer == QMessageBox::Yes)
                            m_services.programExit.quitProgram();
                    });
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto *w = qobject_cast<QWidget *>(watched);
        auto *key = static_cast<QKeyEvent *>(event);
        if (!w || w->window() != this || key->isAutoRepeat() || !isVisible())
            break;
        // Only a key pressed here counts: the release of the key that closed a message box must not act.
        if (event->type() == QEvent::KeyPress)
            m_keysDown.insert(key->key());
        else if (m_keysDown.remove(key->key()))
            onKeyRelease(key->key());
        break;
    }
    case QEvent::MouseMove:
        if (watched == m_globalMonitorLine) {
            setGlobalUnderline(true);
            return true;
        }
        if (watched == m_client) {
            setGlobalUnderline(false);
            const QPoint p = static_cast<QMouseEvent *>(event)->position().toPoint();
            if (MainWindowRules::inLogoArea(p.x() * 15, p.y() * 15)) {
                m_logo->show();
                m_logo->raise();
                m_logoTimer->start();
            }
        }
        break;
    case QEvent::MouseButtonPress:
        if (watched == m_eventView->viewport())
            setClickedList(LinkService::EventList);
        else if (watched == m_historyView->viewport())
            setClickedList(LinkService::HistoryList);
        break;
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (watched == m_eventView->viewport() || watched == m_historyView->viewport()) {
            // The press has already chosen the row.
            const int list = watched == m_eventView->viewport() ? LinkService::EventList : LinkService::HistoryList;
            onListRelease(list, mouse->button(), mouse->globalPosition().toPoint());
            break;
        }
        if (watched == m_globalMonitorLine && mouse->button() == Qt::RightButton) {
            m_menus->m_globalMenu->popup(mouse->globalPosition().toPoint());
            return true;
        }
        if (watched == m_helpIcon) {
            m_menus->m_helpMenu->popup(mouse->globalPosition().toPoint());
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::onKeyRelease(int key)
{
    switch (key) {
    case Qt::Key_F10:
        m_heartbeatMark->setVisible(!m_heartbeatMark->isVisible());
        break;
    case Qt::Key_Escape:
        askToQuit();
        break;
    case Qt::Key_F1:
        m_menus->m_helpMenu->popup(QCursor::pos());
        break;
    case Qt::Key_R:
        m_services.status.setStatus(1, QStringLiteral("Refreshing"));
        m_services.refresh.refreshNow();
        break;
    case Qt::Key_F:
        m_services.status.setStatus(1, QStringLiteral("GET USRS"));
        updateUsersOnline();
        break;
    case Qt::Key_U:
        m_usersOnlineLabel->setVisible(!m_usersOnlineLabel->isVisible());
        break;
    case Qt::Key_A:
        toggleAutoRefresh();
        break;
    default:
        break;
    }
    m_services.status.setStatus(1, QString());
}

void MainWindow::setMapValue(int i, const QString &text)
{
    m_mapValues[i]->setText(text);
    m_mapCaptions[i]->setVisible(!text.isEmpty());
}

void MainWindow::autoRefreshClicked()
{
    const QString zone = m_services.settings.text(LiveSettings::Area);
    if (!zone.isEmpty() && m_buttons[0]->isChecked()) {
        bool refreshed = false;
        if (m_services.events.rows() == 0 || m_services.refresh.counter() > 0) {
            m_services.status.setBusy(true);
            m_services.events.setEventColumns(EventTable::StartLayout);
            m_services.feed.selectFeedUrl(m_services.settings, m_services.servers);
            m_services.refresh.refreshNow();
            setMapValue(3, MainWindowRules::changeStamp(m_services.clock.now()));
            refreshed = true;
        }
        m_services.refresh.startTimer();
        const bool snapshot = m_services.settings.ticked(LiveSettings::WorldSnapshot);
        const bool running = m_services.refresh.timerActive();
        m_services.status.setStatus(3, QStringLiteral("Auto Refresh ")
                                           + (running ? QStringLiteral("On") : QStringLiteral("Off")));
        for (int i = 2; i < 5; ++i)
            m_buttons[i]->setEnabled(true);
        setMapValue(0, zone);
        m_services.vendor.setZone(zone);
        setMapValue(1, MainWindowRules::positionOrNA(m_services.settings.text(LiveSettings::Latitude)));
        setMapValue(2, MainWindowRules::positionOrNA(m_services.settings.text(LiveSettings::Longitude)));
        // The downloads one after another, each when the one before is over: they share the downloader.
        QPointer<MainWindow> self(this);
        const auto usersOnline = [self] {
            if (self)
                self->updateUsersOnline();
        };
        const auto worldSnapshot = [self, snapshot, usersOnline] {
            if (!self)
                return;
            if (snapshot)
                self->m_services.snapshot.refreshWorldSnapshot(usersOnline);
            else
                usersOnline();
        };
        const auto afterRefresh = [self, refreshed, worldSnapshot] {
            if (!self)
                return;
            if (!refreshed) {
                worldSnapshot();
                return;
            }
            self->m_services.status.setBusy(false);
            self->checkForUpdate(worldSnapshot);
        };
        m_services.refresh.afterRefresh(afterRefresh);
    } else {
        m_services.refresh.stopTimer();
        m_services.refresh.setCounter(0);
        m_buttons[0]->setChecked(false);
        m_services.status.setStatus(3, QStringLiteral("Auto Refresh Off"));
        if (zone.isEmpty()) {
            m_buttons[1]->setChecked(true);
            if (m_hub)
                m_hub->showSettings();
        }
    }
    emit autoRefreshToggled(m_buttons[0]->isChecked());
}

void MainWindow::settingsClicked()
{
    m_services.refresh.stopTimer();
    if (m_buttons[1]->isChecked()) {
        if (m_hub)
            m_hub->showSettings();
    } else {
        if (m_hub)
            m_hub->hideSettings();
        const QString zone = m_services.settings.text(LiveSettings::Area);
        if (Zones::texts().value(m_services.feed.zoneIndex()) != zone) {
            m_services.refresh.setCounter(1);
            autoRefreshClicked();
            return;
        }
    }
    if (m_buttons[0]->isChecked())
        m_services.refresh.startTimer();
}

void MainWindow::toggleAutoRefresh()
{
    // trigger() flips the two-state button and runs its click.
    m_buttons[0]->trigger();
}

void MainWindow::setAutoRefreshButton(bool on)
{
    m_buttons[0]->setChecked(on);
    m_services.status.setStatus(3, on ? QStringLiteral("Auto Refresh On") : QStringLiteral("Auto Refresh Off"));
}

bool MainWindow::autoRefreshButton() const
{
    return m_buttons[0]->isChecked();
}

void MainWindow::raiseSettingsButton()
{
    m_buttons[1]->setChecked(false);
}

void MainWindow::setHitMapChecked(bool on)
{
    m_menus->m_hitMapAction->setChecked(on);
}

bool MainWindow::hitMapChecked() const
{
    return m_menus->m_hitMapAction->isChecked();
}

void MainWindow::setSnapshotRetryEnabled(bool on)
{
    m_snapshotRetryLink->setEnabled(on);
}

void MainWindow::flipHeartbeat()
{
    m_heartbeatMark->setText(m_heartbeatMark->text() == QLatin1String("-") ? QStringLiteral("+") : QStringLiteral("-"));
}

void MainWindow::setGridLines(bool on)
{
    m_menus->m_gridLinesAction->setChecked(on);
    m_eventView->setShowGrid(on);
    m_historyView->setShowGrid(on);
}

bool MainWindow::gridLines() const
{
    return m_menus->m_gridLinesAction->isChecked();
}

void MainWindow::storeGrid(bool on)
{
    m_services.store.storeNumber(SettingsCatalogue::GridLines, on);
}

void MainWindow::setHistoryList(QAbstractItemModel *list)
{
    QAbstractItemModel *model = list ? list : m_historyStandIn;
    if (m_history == model)
        return;
    if (m_history)
        disconnect(m_history, nullptr, this, nullptr);
    m_history = model;
    m_historyTips->setSourceModel(model);
    connect(model, &QAbstractItemModel::modelReset, this, &MainWindow::applyHistoryColumnWidths);
    connect(model, &QAbstractItemModel::headerDataChanged, this, &MainWindow::applyHistoryColumnWidths);
    applyHistoryColumnWidths();
}

void MainWindow::setEventListSource(QAbstractItemModel *model)
{
    // The rows' time tips and the sorting sit on top of whatever the list shows.
    QAbstractItemModel *old = m_eventTips->sourceModel();
    if (old && old != &m_services.events)
        disconnect(old, nullptr, this, nullptr);
    m_eventTips->setSourceModel(model);
    if (model != &m_services.events) {
        connect(model, &QAbstractItemModel::modelReset, this, &MainWindow::applyEventColumnWidths);
        connect(model, &QAbstractItemModel::headerDataChanged, this, &MainWindow::applyEventColumnWidths);
    }
    applyEventColumnWidths();
}

void MainWindow::applyEventColumnWidths()
{
    const QAbstractItemModel *shown = m_eventSorted->sourceModel();
    for (int c = 0; c < shown->columnCount(); ++c)
        m_eventView->setColumnWidth(c, widthOf(shown, c, EventTable::DefaultWidth));
}

void MainWindow::applyHistoryColumnWidths()
{
    if (!m_history)
        return;
    for (int c = 0; c < m_history->columnCount(); ++c)
        m_historyView->setColumnWidth(c, widthOf(m_history, c, c < 6 ? 1000 : EventTable::DefaultWidth));
}

void MainWindow::setClickedList(int list)
{
    m_clickedList = list;
    m_services.links.setClickedList(list);
}

void MainWindow::onHeaderClicked(int list, int section)
{
    setClickedList(list);
    QTableView *view = list == LinkService::EventList ? m_eventView : m_historyView;
    SortedRows *sorted = list == LinkService::EventList ? m_eventSorted : m_historySorted;
    Qt::SortOrder &order = list == LinkService::EventList ? m_eventOrder : m_historyOrder;
    QStringList captions;
    for (int c = 0; c < sorted->columnCount(); ++c)
        captions << sorted->headerData(c, Qt::Horizontal).toString();
    const int column = MainWindowRules::sortColumnFor(captions, section);
    order = MainWindowRules::flipped(order);
    sorted->sort(column, order);
    view->horizontalHeader()->setSortIndicatorShown(true);
    view->horizontalHeader()->setSortIndicator(column, order);
}

int MainWindow::selectedRow(int list) const
{
    const QTableView *view = list == LinkService::EventList ? m_eventView : m_historyView;
    const SortedRows *sorted = list == LinkService::EventList ? m_eventSorted : m_historySorted;
    if (sorted->rowCount() == 0)
        return -1;
    QModelIndex index;
    const QModelIndexList rows = view->selectionModel()->selectedRows();
    if (!rows.isEmpty())
        index = rows.first();
    else if (view->currentIndex().isValid())
        index = view->currentIndex();
    else
        // Nothing chosen yet: the list's first row stands selected.
        index = sorted->index(0, 0);
    return sorted->mapToSource(index).row();
}

bool MainWindow::alaskaZone() const
{
    return Zones::regionRows(m_services.settings, m_services.servers);
}

void MainWindow::onListRelease(int list, Qt::MouseButton button, const QPoint &globalPos)
{
    setClickedList(list);
    RecordsMenus &u = *m_menus;
    if (list == LinkService::HistoryList) {
        if (button == Qt::RightButton) {
            u.m_submitReportAction->setEnabled(false);
            u.m_viewReportsAction->setEnabled(false);
            u.m_eventMenu->popup(globalPos);
        }
        return;
    }
    EventTable &table = m_services.events;
    if (table.rows() == 0 || (button != Qt::LeftButton && button != Qt::RightButton))
        return;
    const int row = selectedRow(LinkService::EventList);
    if (row < 0)
        return;
    if (button == Qt::RightButton) {
        const bool offered = MainWindowRules::reportsOffered(table.cell(row, 0));
        u.m_submitReportAction->setEnabled(offered);
        u.m_viewReportsAction->setEnabled(offered);
        u.m_eventMenu->popup(globalPos);
        return;
    }
    // Columns counted from 0 here: Alaska rows carry their position in 5..7 once the page was read.
    const bool alaska = alaskaZone();
    const int latitude = alaska ? 4 : 3;
    const int depth = alaska ? 6 : 5;
    const auto show = [this, row, latitude, depth] {
        const EventTable &rows = m_services.events;
        m_services.status.setStatus(1, QStringLiteral("Depth: ") + rows.cell(row, depth));
        m_services.status.setStatus(
            2, MainWindowRules::coordinatesText(rows.cell(row, latitude), rows.cell(row, latitude + 1)));
    };
    if (!alaska || !m_lookups) {
        show();
        return;
    }
    // The position and the depth come with the event's page.
    QPointer<MainWindow> self(this);
    m_lookups->readEventPage(row, [self, show] {
        if (self)
            show();
    });
}

QString MainWindow::selectedEventKey() const
{
    const int row = selectedRow(LinkService::EventList);
    return row < 0 ? QString() : EventKey::fromCells(m_services.events.rowCells(row));
}

EventLookups::Selection MainWindow::selection() const
{
    EventLookups::Selection s;
    s.clickedList = m_clickedList;
    s.eventRow = selectedRow(LinkService::EventList);
    s.historyRow = selectedRow(LinkService::HistoryList);
    return s;
}

QString MainWindow::mapZone() const
{
    return m_mapValues[0]->text();
}

void MainWindow::applyGlobalLine()
{
    const GlobalMonitor line = m_services.status.globalMonitor();
    m_globalMonitorLine->setText(line.caption);
    m_globalMonitorLine->setToolTip(line.toolTip);
    m_globalMonitorLine->show();
}

void MainWindow::setGlobalUnderline(bool on)
{
    QFont f = m_globalMonitorLine->font();
    if (f.underline() == on)
        return;
    f.setUnderline(on);
    m_globalMonitorLine->setFont(f);
}

void MainWindow::updateUsersOnline(std::function<void()> done)
{
    if (!VendorProtocol::configured(m_services.servers)) {
        m_services.status.setUsersOnline(VendorProtocol::notConfiguredText());
        if (done)
            done();
        return;
    }
    QPointer<MainWindow> self(this);
    m_services.vendor.queryUsersOnline([self, done = std::move(done)](const QStringList &fields) {
        if (!self)
            return;
        self->m_services.status.setUsersOnline(VendorProtocol::usersOnlineText(fields));
        if (done)
            done();
    });
}

void MainWindow::checkForUpdate(std::function<void()> done)
{
    if (!m_lookups) {
        if (done)
            done();
        return;
    }
    QPointer<MainWindow> self(this);
    m_lookups->updateAvailable([self, done = std::move(done)](bool available) {
        if (!self)
            return;
        if (available)
            UpdateNotice::ask(self, [self] {
                if (self)
                    self->m_lookups->openHomePage();
            });
        // The check's download is over: the next one need not wait for the answer.
        if (done)
            done();
    });
}
