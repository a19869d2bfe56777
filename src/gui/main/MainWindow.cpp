#include "gui/main/MainWindow.h"

#include "core/feeds/EventTable.h"
#include "core/feeds/FeedSelection.h"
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
#include "gui/main/CurrentMapFrame.h"
#include "gui/main/EventLists.h"
#include "gui/main/LinkLabel.h"
#include "gui/main/MainWindowRules.h"
#include "gui/main/RecordsMenus.h"
#include "gui/main/ReportWidgets.h"
#include "gui/main/SideBar.h"
#include "gui/main/StatusPanels.h"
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
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

static void initMainWindowResources()
{
    Q_INIT_RESOURCE(mainwindow);
}

namespace {

const QString kTitle = QStringLiteral("Tremorlight");

// The window's design size, in twips; it opens at this size where the screen has the room.
constexpr int kDesignWidth = 10995;
constexpr int kDesignHeight = 8400;
// The logo picture's size, and its distance from the window's right edge, in twips.
constexpr int kLogoWidth = 3930;
constexpr int kLogoHeight = 465;
constexpr int kLogoTop = 1470;
constexpr int kLogoRightGap = 800;

} // namespace

using namespace ReportWidgets;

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
    m_currentMapFrame = new CurrentMapFrame(client);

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
                                 + m_latestView->verticalHeader()->defaultSectionSize()
                                 + 2 * m_latestView->frameWidth());
    connect(&m_services.latest, &LatestEventLine::lineChanged, this, [this] {
        // The latest event is the page's first row: its moment with the zone follows the date.
        const QString moment = m_lists ? m_lists->eventTips().timeTip(0) : QString();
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
    m_sideBar = new SideBar(client);
    connect(m_sideBar->button(SideBar::AutoRefresh), &QAction::triggered, this, &MainWindow::autoRefreshClicked);
    connect(m_sideBar->button(SideBar::Settings), &QAction::triggered, this, &MainWindow::settingsClicked);
    connect(m_sideBar->button(SideBar::LongTag), &QAction::triggered, this, [this] {
        if (m_hub) {
            m_hub->setActiveBar(2);
            m_hub->showLongTag();
        }
        hide();
    });
    connect(m_sideBar->button(SideBar::ShortBar), &QAction::triggered, this, [this] {
        if (m_hub) {
            m_hub->setActiveBar(1);
            m_hub->showShortBar();
        }
        hide();
    });
    connect(m_sideBar->button(SideBar::SquareBar), &QAction::triggered, this, [this] {
        if (m_hub)
            m_hub->showSquareBar();
        hide();
    });
    connect(m_sideBar->button(SideBar::Quit), &QAction::triggered, this,
            [this] { m_services.programExit.quitProgram(); });

    connect(m_sideBar->hitMapLink(), &LinkLabel::clicked, this, [this] {
        if (m_hub)
            m_hub->showHitMap();
        m_menus->m_hitMapAction->setChecked(!m_menus->m_hitMapAction->isChecked());
        if (!m_menus->m_hitMapAction->isChecked() && m_hub)
            m_hub->hideHitMap();
    });
    connect(m_sideBar->snapshotRetryLink(), &LinkLabel::clicked, this, [this] {
        m_services.snapshot.refreshWorldSnapshot();
        m_sideBar->snapshotRetryLink()->setEnabled(false);
    });
    connect(m_sideBar->aboutLink(), &LinkLabel::clicked, this, [this] {
        if (m_hub)
            m_hub->showAbout();
    });
    connect(m_sideBar->localGraphLink(), &LinkLabel::clicked, this, [this] {
        if (m_hub)
            m_hub->showLocalGraph();
        emit localGraphDrawWanted(0);
    });
}

void MainWindow::buildHistory(QWidget *client)
{
    // The rows' times with their zone in the tooltips: today's feeds write the local zone, the pages none.
    const auto writtenIn = [this] {
        return RowTimeTip::writtenIn(Zones::formatOf(m_services.settings, m_services.servers),
                                     QTimeZone::systemTimeZone());
    };
    const auto utc = [this] { return AlertSettings(m_services.store).ticked(AlertSettings::TimesInUtc); };
    m_lists = new EventLists(m_services.events, writtenIn, utc, client);
    for (int list : {int(LinkService::EventList), int(LinkService::HistoryList)})
        connect(m_lists->view(list)->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this, list](int section) { onHeaderClicked(list, section); });
}

void MainWindow::buildStatusBar()
{
    setStatusBar(new StatusPanels(m_services.status, this));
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
    auto *activity = new QVBoxLayout(m_lastActivityFrame);
    activity->setContentsMargins(gap, 0, gap, gap);
    activity->addWidget(m_latestView);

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
    grid->addWidget(m_lists, 4, 1);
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
    AnswerBox::askYesNo(this, kTitle + QStringLiteral(" - Quit"),
                        QStringLiteral("Are you sure you want to quit ") + kTitle + QStringLiteral(" ?"),
                        QMessageBox::No, [this](bool yes) {
                            if (yes)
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
        if (const int list = m_lists->listOfRows(watched); list >= 0)
            setClickedList(list);
        break;
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (const int list = m_lists->listOfRows(watched); list >= 0) {
            // The press has already chosen the row.
            onListRelease(list, mouse->button(), mouse->globalPosition().toPoint());
            break;
        }
        if (watched == m_globalMonitorLine && mouse->button() == Qt::RightButton) {
            m_menus->m_globalMenu->popup(mouse->globalPosition().toPoint());
            return true;
        }
        if (watched == m_sideBar->helpIcon()) {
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
    m_currentMapFrame->setValue(i, text);
}

void MainWindow::autoRefreshClicked()
{
    const QString zone = m_services.settings.text(LiveSettings::Area);
    if (!zone.isEmpty() && m_sideBar->button(SideBar::AutoRefresh)->isChecked()) {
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
        m_sideBar->setCompactDisplaysEnabled(true);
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
        m_sideBar->button(SideBar::AutoRefresh)->setChecked(false);
        m_services.status.setStatus(3, QStringLiteral("Auto Refresh Off"));
        if (zone.isEmpty()) {
            m_sideBar->button(SideBar::Settings)->setChecked(true);
            if (m_hub)
                m_hub->showSettings();
        }
    }
    emit autoRefreshToggled(m_sideBar->button(SideBar::AutoRefresh)->isChecked());
}

void MainWindow::settingsClicked()
{
    m_services.refresh.stopTimer();
    if (m_sideBar->button(SideBar::Settings)->isChecked()) {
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
    if (m_sideBar->button(SideBar::AutoRefresh)->isChecked())
        m_services.refresh.startTimer();
}

void MainWindow::toggleAutoRefresh()
{
    // trigger() flips the two-state button and runs its click.
    m_sideBar->button(SideBar::AutoRefresh)->trigger();
}

void MainWindow::setAutoRefreshButton(bool on)
{
    m_sideBar->button(SideBar::AutoRefresh)->setChecked(on);
    m_services.status.setStatus(3, on ? QStringLiteral("Auto Refresh On") : QStringLiteral("Auto Refresh Off"));
}

bool MainWindow::autoRefreshButton() const
{
    return m_sideBar->button(SideBar::AutoRefresh)->isChecked();
}

void MainWindow::raiseSettingsButton()
{
    m_sideBar->button(SideBar::Settings)->setChecked(false);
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
    m_sideBar->snapshotRetryLink()->setEnabled(on);
}

void MainWindow::flipHeartbeat()
{
    m_heartbeatMark->setText(m_heartbeatMark->text() == QLatin1String("-") ? QStringLiteral("+") : QStringLiteral("-"));
}

void MainWindow::setGridLines(bool on)
{
    m_menus->m_gridLinesAction->setChecked(on);
    m_lists->setShowGrid(on);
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
    m_lists->setHistoryList(list);
}

void MainWindow::setEventListSource(QAbstractItemModel *model)
{
    m_lists->setEventListSource(model);
}

void MainWindow::setClickedList(int list)
{
    m_clickedList = list;
    m_services.links.setClickedList(list);
}

void MainWindow::onHeaderClicked(int list, int section)
{
    setClickedList(list);
    m_lists->sortBy(list, section);
}

int MainWindow::selectedRow(int list) const
{
    return m_lists->selectedRow(list);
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
    return m_currentMapFrame->value(CurrentMapFrame::City);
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
