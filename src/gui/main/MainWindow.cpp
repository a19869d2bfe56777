#include "gui/main/MainWindow.h"

#include "core/feeds/EventTable.h"
#include "core/stores/SortedRows.h"
#include "core/refresh/RefreshControl.h"
#include "core/feeds/Zones.h"
#include "core/alerts/LatestEventLine.h"
#include "core/graph/GraphService.h"
#include "core/online/LinkService.h"
#include "core/online/SnapshotService.h"
#include "gui/info/UpdateNotice.h"
#include "core/online/VendorProtocol.h"
#include "core/online/VendorService.h"
#include "core/refresh/Clock.h"
#include "core/settings/Module1.h"
#include "core/settings/TextNumber.h"
#include "gui/Twips.h"
#include "gui/WindowHub.h"
#include "gui/main/WindowFonts.h"
#include "gui/main/EventKey.h"
#include "gui/main/LinkLabel.h"
#include "gui/main/MainWindowRules.h"
#include "gui/main/RecordsMenus.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

static void initMainWindowResources()
{
    Q_INIT_RESOURCE(mainwindow);
}

namespace {

const QString kTitle = QStringLiteral("Tremorlight");
// A list column without a width of its own gets the list control's default.
constexpr int kDefaultColumnTwips = 1440;

struct Rect
{
    int left, top, width, height;
};

// The window's starting places, in twips, in the coordinates of each control's container.
constexpr Rect kClient{0, 0, 10995, 8400};
constexpr Rect kFrame1{80, 0, 10920, 510};
constexpr Rect kLabel1[4] = {{765, 225, 375, 210}, {4335, 225, 615, 195}, {5880, 225, 750, 195}, {8295, 225, 930, 195}};
constexpr Rect kLabel2[4] = {{1110, 225, 2700, 240}, {5025, 225, 585, 180}, {6750, 225, 585, 180}, {9345, 225, 1380, 180}};
constexpr Rect kFrame3{80, 540, 10920, 750};
constexpr Rect kListView2{90, 195, 10620, 465};
constexpr Rect kLabel4{135, 1350, 1260, 225};
constexpr Rect kLabel3{1470, 1370, 9180, 195};
constexpr Rect kImage1{6705, 1470, 3930, 465};
constexpr Rect kLabel9{165, 1740, 45, 180};
constexpr Rect kFrame4{120, 1965, 750, 5970};
constexpr Rect kToolbar1{75, 225, 630, 3480};
constexpr Rect kImage2{510, -15, 240, 240};
constexpr Rect kLabel11{90, 3945, 675, 210};
constexpr Rect kLabel8{90, 4380, 600, 195};
constexpr Rect kLabel6{90, 4800, 525, 240};
constexpr Rect kLabel5{60, 5400, 555, 210};
constexpr Rect kFrame2{930, 1965, 9690, 5970};
constexpr Rect kListView1{180, 315, 9285, 3345};
constexpr Rect kListView3{180, 3750, 9285, 2100};
constexpr Rect kLabel10{10710, 6870, 240, 195};

const char *const kHistoryCaptions[] = {"Magnitude", "Date", "Time", "Latitude", "Longitude", "Depth (km)",
                                        "Distance", "State", "Source"};

void place(QWidget *w, const Rect &r)
{
    w->setGeometry(Twips::px(r.left), Twips::px(r.top), Twips::px(r.width), Twips::px(r.height));
}

QLabel *label(QWidget *parent, const char *name, const QString &text, const Rect &r)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    place(l, r);
    return l;
}

LinkLabel *link(QWidget *parent, const char *name, const QString &text, const Rect &r)
{
    auto *l = new LinkLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    QFont f = l->font();
    f.setUnderline(true);
    l->setFont(f);
    place(l, r);
    return l;
}

QGroupBox *frame(QWidget *parent, const char *name, const QString &caption, const Rect &r)
{
    auto *g = new QGroupBox(caption, parent);
    g->setObjectName(QLatin1String(name));
    place(g, r);
    return g;
}

QTableView *reportList(QWidget *parent, const char *name, const Rect &r)
{
    auto *v = new QTableView(parent);
    v->setObjectName(QLatin1String(name));
    place(v, r);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows are never edited in place.
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setShowGrid(false);
    v->setWordWrap(false);
    v->setCornerButtonEnabled(false);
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

MainWindow::MainWindow(Module1 &module, WindowHub *hub, EventLookups *lookups, QWidget *parent)
    : QMainWindow(parent), m(module), m_hub(hub), m_lookups(lookups)
{
    initMainWindowResources();
    setObjectName(QStringLiteral("frmRecords"));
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

    m_timer2 = new QTimer(this);
    m_timer2->setObjectName(QStringLiteral("Timer2"));
    m_timer2->setInterval(10000);
    connect(m_timer2, &QTimer::timeout, this, [this] {
        m_image1->hide();
        m_timer2->stop();
    });
    m_timer3 = new QTimer(this);
    m_timer3->setObjectName(QStringLiteral("Timer3"));
    m_timer3->setInterval(60000);
    connect(m_timer3, &QTimer::timeout, this, &MainWindow::UpdateUsersOnline);
    m_timer4 = new QTimer(this);
    m_timer4->setObjectName(QStringLiteral("Timer4"));
    m_timer4->setInterval(5000);
    connect(m_timer4, &QTimer::timeout, m_timer4, &QTimer::stop);

    connectMenus();
    connectModule();
    // Keys are seen before the focused control, whichever it is. The same filter sees the pointer on the
    // lists, the global line, the help icon and the bare window: a filter of their own would act twice.
    qApp->installEventFilter(this);

    resize(Twips::px(kClient.width), Twips::px(kClient.height));
    load();
    m_timer2->start();
    m_timer3->start();
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(this);
}

void MainWindow::buildTopStrips(QWidget *client)
{
    m_frame1 = frame(client, "Frame1", QStringLiteral(" Current Map "), kFrame1);
    const char *captions[4] = {"City:", "Latitude:", "Longitude:", "Last change:"};
    for (int i = 0; i < 4; ++i) {
        m_label1[i] = label(m_frame1, "", QLatin1String(captions[i]), kLabel1[i]);
        m_label1[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        m_label1[i]->setAlignment(Qt::AlignRight | Qt::AlignTop);
        m_label2[i] = label(m_frame1, "", QString(), kLabel2[i]);
        m_label2[i]->setObjectName(QStringLiteral("Label2(%1)").arg(i));
        m_label2[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // A caption ends just before its value and grows to the left, towards the free space before it, when
        // the font needs more room than the layout gives.
        QRect r = m_label1[i]->geometry();
        r.setRight(qMin(r.right(), m_label2[i]->x() - 3));
        r.setLeft(qMin(r.left(), r.right() + 1 - m_label1[i]->sizeHint().width()));
        m_label1[i]->setGeometry(r);
    }
    m_label1[1]->hide();
    m_label1[2]->hide();

    m_frame3 = frame(client, "Frame3", QStringLiteral(" Last Activity "), kFrame3);
    m_listView2 = reportList(m_frame3, "ListView2", kListView2);
    m_listView2->setFont(WindowFonts::arial(8.25));
    m_listView2->setModel(&m.latestEvent());
    m_listView2->setSelectionMode(QAbstractItemView::NoSelection);
    m_listView2->setFocusPolicy(Qt::NoFocus);
    m_listView2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listView2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listView2->horizontalHeader()->setSectionsClickable(false);
    m_listView2->horizontalHeader()->setFixedHeight(m_listView2->fontMetrics().height() + 2);
    m_listView2->verticalHeader()->setDefaultSectionSize(m_listView2->fontMetrics().height() + 2);
    m_listView2->setColumnWidth(0, Twips::px(1000));
    m_listView2->setColumnWidth(1, Twips::px(5400));
    m_listView2->horizontalHeader()->setStretchLastSection(true);
    connect(&m.latestEvent(), &LatestEventLine::lineChanged, this,
            [this] { m_listView2->setToolTip(m.latestEvent().toolTip()); });

    m_label4 = label(client, "Label4", QStringLiteral("Global Monitor:"), kLabel4);
    QFont caption = WindowFonts::arial(8.25, true);
    m_label4->setFont(caption);
    // The global line starts at its fixed place; a wider stand-in font steps down to fit before it.
    while (m_label4->sizeHint().width() > m_label4->width() && caption.pointSizeF() > 6.5) {
        caption.setPointSizeF(caption.pointSizeF() - 0.25);
        m_label4->setFont(caption);
    }
    m_label3 = label(client, "Label3", QStringLiteral("N/A"), kLabel3);
    m_label3->setMouseTracking(true);
    m_label3->hide();

    m_image1 = label(client, "Image1", QString(), kImage1);
    m_image1->setPixmap(QIcon(QStringLiteral(":/mainwindow/logo.svg"))
                            .pixmap(QSize(Twips::px(kImage1.width), Twips::px(kImage1.height)), devicePixelRatio()));
    m_image1->hide();

    m_label9 = label(client, "Label9", m.usersOnline(), kLabel9);
    m_label9->setFont(WindowFonts::arial(6.75));
    m_label9->adjustSize();
    m_label9->hide();

    m_label10 = label(client, "Label10", QStringLiteral("[ ]"), kLabel10);
    m_label10->hide();
}

void MainWindow::buildSideBar(QWidget *client)
{
    m_frame4 = frame(client, "Frame4", QString(), kFrame4);
    m_toolbar1 = new QToolBar(m_frame4);
    m_toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar1->setOrientation(Qt::Vertical);
    m_toolbar1->setMovable(false);
    m_toolbar1->setFloatable(false);
    m_toolbar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_toolbar1->setIconSize(QSize(26, 26));
    place(m_toolbar1, kToolbar1);
    struct Button
    {
        const char *image;
        const char *tip;
        bool twoState;
    };
    const Button buttons[6] = {{"onoff", "Auto Refresh", true}, {"config", "Settings", true},
                               {"lng", "Long Tag", false},      {"sht", "Short Bar", false},
                               {"tall", "Square Bar", false},   {"quit", "Quit", false}};
    for (int i = 0; i < 6; ++i) {
        QAction *a = m_toolbar1->addAction(QIcon(QStringLiteral(":/mainwindow/%1.svg").arg(QLatin1String(buttons[i].image))),
                                           QLatin1String(buttons[i].tip));
        a->setObjectName(QStringLiteral("Button%1").arg(i + 1));
        a->setCheckable(buttons[i].twoState);
        m_buttons[i] = a;
    }
    // Switching auto refresh on enables the compact displays.
    for (int i = 2; i < 5; ++i)
        m_buttons[i]->setEnabled(false);
    connect(m_buttons[0], &QAction::triggered, this, &MainWindow::autoRefreshClicked);
    connect(m_buttons[1], &QAction::triggered, this, &MainWindow::settingsClicked);
    connect(m_buttons[2], &QAction::triggered, this, [this] {
        m.ActiveBar = 2;
        if (m_hub)
            m_hub->showLongTag();
        hide();
    });
    connect(m_buttons[3], &QAction::triggered, this, [this] {
        m.ActiveBar = 1;
        if (m_hub)
            m_hub->showShortBar();
        hide();
    });
    connect(m_buttons[4], &QAction::triggered, this, [this] {
        if (m_hub)
            m_hub->showSquareBar();
        hide();
    });
    connect(m_buttons[5], &QAction::triggered, this, [this] { m.QuitProgram(); });

    m_image2 = label(m_frame4, "Image2", QString(), kImage2);
    m_image2->setPixmap(QIcon(QStringLiteral(":/mainwindow/help.svg"))
                            .pixmap(QSize(Twips::px(kImage2.width), Twips::px(kImage2.height)), devicePixelRatio()));
    m_image2->setCursor(Qt::PointingHandCursor);
    m_image2->setToolTip(QStringLiteral("Help"));

    m_label11 = link(m_frame4, "Label11", QStringLiteral("Hit map"), kLabel11);
    m_label8 = link(m_frame4, "Label8", QStringLiteral("Refresh"), kLabel8);
    m_label8->setEnabled(false);
    m_label6 = link(m_frame4, "Label6", QStringLiteral("About"), kLabel6);
    m_label5 = link(m_frame4, "Label5", QStringLiteral("LG"), kLabel5);
    m_label5->hide();

    connect(m_label11, &LinkLabel::clicked, this, [this] {
        if (m_hub)
            m_hub->showHitMap();
        m_menus->mnuHmap->setChecked(!m_menus->mnuHmap->isChecked());
        if (!m_menus->mnuHmap->isChecked() && m_hub)
            m_hub->hideHitMap();
    });
    connect(m_label8, &LinkLabel::clicked, this, [this] {
        if (m.snapshot)
            m.snapshot->RefreshWorldSnapshot();
        m_label8->setEnabled(false);
    });
    connect(m_label6, &LinkLabel::clicked, this, [this] {
        if (m_hub)
            m_hub->showAbout();
    });
    connect(m_label5, &LinkLabel::clicked, this, [this] {
        if (m_hub)
            m_hub->showLocalGraph();
        if (m.graph)
            m.graph->DrawLocalGraph(0);
    });
}

void MainWindow::buildHistory(QWidget *client)
{
    m_frame2 = frame(client, "Frame2", QStringLiteral(" History "), kFrame2);

    m_listView1 = reportList(m_frame2, "ListView1", kListView1);
    m_sorted1 = new SortedRows(this);
    m_sorted1->setObjectName(QStringLiteral("ListView1Sorted"));
    m_sorted1->setSourceModel(&m.eventTable());
    m_listView1->setModel(m_sorted1);
    connect(&m.eventTable(), &QAbstractItemModel::modelReset, this, &MainWindow::applyEventColumnWidths);
    connect(&m.eventTable(), &QAbstractItemModel::headerDataChanged, this, &MainWindow::applyEventColumnWidths);
    applyEventColumnWidths();

    m_listView3 = reportList(m_frame2, "ListView3", kListView3);
    m_sorted3 = new SortedRows(this);
    m_sorted3->setObjectName(QStringLiteral("ListView3Sorted"));
    m_listView3->setModel(m_sorted3);
    // Until the history store hands over its list, an empty list with the history's captions stands in.
    m_historyStandIn = new QStandardItemModel(0, int(std::size(kHistoryCaptions)), this);
    for (int c = 0; c < int(std::size(kHistoryCaptions)); ++c)
        m_historyStandIn->setHeaderData(c, Qt::Horizontal, QLatin1String(kHistoryCaptions[c]));
    attachHistoryList();

    connect(m_listView1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { onHeaderClicked(Module1::EventList, section); });
    connect(m_listView3->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { onHeaderClicked(Module1::HistoryList, section); });
}

void MainWindow::buildStatusBar()
{
    auto *bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(bar);
        m_panels[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        m_panels[i]->setFrameShape(QFrame::StyledPanel);
        m_panels[i]->setFrameShadow(QFrame::Sunken);
        m_panels[i]->setMinimumWidth(Twips::px(1440));
        m_panels[i]->setText(m.status(i + 1));
        bar->addWidget(m_panels[i], i == 2 ? 0 : (i == 0 ? 1 : 2));
    }
    setStatusBar(bar);
}

void MainWindow::connectMenus()
{
    RecordsMenus &u = *m_menus;
    connect(u.mnuMapGoo, &QAction::triggered, this, [this] {
        if (m_lookups)
            m_lookups->OpenMapQuery(selection());
    });
    connect(u.mnuOpenMap, &QAction::triggered, this, [this] {
        if (m_lookups)
            m_lookups->OpenEventInfo(selection());
    });
    connect(u.mnuReportIt, &QAction::triggered, this, [this] {
        if (m_hub)
            m_hub->openFeltReport(false, SelectedEventKey());
    });
    connect(u.mnuViewReps, &QAction::triggered, this, [this] {
        if (m_hub)
            m_hub->openFeltReport(true, SelectedEventKey());
    });
    connect(u.mnuGrid, &QAction::triggered, this, [this](bool on) {
        setGridLines(on);
        storeGrid(on);
    });
    connect(u.mnuGlobalInfo, &QAction::triggered, this, [this] {
        // The tag is an address cut from a downloaded page.
        if (m.links)
            m.links->OpenPageLink(m.globalMonitor().tag);
    });
    // The check mark only mirrors the hit map window; choosing the item changes nothing.
    connect(u.mnuHmap, &QAction::triggered, this, [this](bool on) { m_menus->mnuHmap->setChecked(!on); });
    connect(u.mnuWiki, &QAction::triggered, this, [this] {
        if (m_lookups)
            m_lookups->ConsultWiki();
    });
    connect(u.mnuwikipassGoogle, &QAction::triggered, this, [this] {
        if (m_lookups)
            m_lookups->WikiThroughGoogle();
    });
    connect(u.mnuGoWeb, &QAction::triggered, this, [this] {
        if (m_lookups)
            m_lookups->OpenHomePage();
    });
    connect(u.mnuHelp, &QAction::triggered, this, [this] {
        if (m.links)
            m.links->OpenLink(m.helpPath());
    });
}

void MainWindow::connectModule()
{
    connect(&m, &Module1::captionChanged, this, &QWidget::setWindowTitle);
    connect(&m, &Module1::statusChanged, this, [this](int panel, const QString &text) {
        if (panel >= 1 && panel <= 3)
            m_panels[panel - 1]->setText(text);
    });
    connect(&m, &Module1::busyChanged, this, [this](bool busy) {
        if (busy)
            setCursor(Qt::WaitCursor);
        else
            unsetCursor();
    });
    connect(&m, &Module1::globalMonitorChanged, this, &MainWindow::applyGlobalLine);
    connect(&m, &Module1::usersOnlineChanged, this, [this](const QString &text) {
        m_label9->setText(text);
        m_label9->adjustSize();
    });
}

void MainWindow::load()
{
    m.AlertReferenceTime = m.clock().now().addSecs(-1);
    // The latest-event line starts with its captions (the model's first row).
    setMapValue(3, QStringLiteral("N/A"));
    m_timer1Interval = TextNumber::roundHalfEven(m.settings().number(LiveSettings::Refresh));
    m.setStatus(3, QStringLiteral("Auto Refresh Off"));
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    applyResize();
}

void MainWindow::applyResize()
{
    // Each step in twips, in a fixed order; the first size that would go negative ends the resize.
    const int clientWidth = width() * 15;
    const QRect outer = frameGeometry();
    const int outerWidth = outer.width() * 15;
    const int outerHeight = outer.height() * 15;
    const int statusHeight = statusBar()->height() * 15;
    const auto tw = [](int px) { return px * 15; };
    auto setWidth = [](QWidget *w, int twips) {
        if (twips < 0)
            return false;
        w->resize(Twips::px(twips), w->height());
        return true;
    };
    auto setHeight = [](QWidget *w, int twips) {
        if (twips < 0)
            return false;
        w->resize(w->width(), Twips::px(twips));
        return true;
    };

    if (!setWidth(m_frame2, clientWidth - kFrame2.left - 405))
        return;
    if (!setWidth(m_listView1, tw(m_frame2->width()) - kListView1.left - 220))
        return;
    if (!setWidth(m_frame1, clientWidth - 100))
        return;
    if (!setWidth(m_frame3, tw(m_frame1->width())))
        return;
    if (!setWidth(m_listView2, tw(m_frame1->width()) - 200))
        return;
    m_image1->move(Twips::px(outerWidth - kImage1.width - 800), m_image1->y());
    if (!setHeight(m_frame2, outerHeight - kFrame2.top - statusHeight - 420))
        return;
    if (!setHeight(m_frame4, tw(m_frame2->height())))
        return;
    if (!setHeight(m_listView1, tw(m_listView3->y()) - kListView1.top - 200))
        return;
    if (!setHeight(m_listView3, tw(m_frame2->height()) - kListView3.top - 200))
        return;
    setWidth(m_listView3, tw(m_listView1->width()));
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // A hidden window with nothing to bring it back would leave the program running out of reach: the close box
    // asks as Escape does, and the program ends through QuitProgram alone.
    event->ignore();
    askToQuit();
}

void MainWindow::askToQuit()
{
    const auto answer = QMessageBox::question(this, kTitle + QStringLiteral(" - Quit"),
                                              QStringLiteral("Are you sure you want to quit ") + kTitle
                                                  + QStringLiteral(" ?"),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::Yes)
        m.QuitProgram();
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
        if (watched == m_label3) {
            setGlobalUnderline(true);
            return true;
        }
        if (watched == m_client) {
            setGlobalUnderline(false);
            const QPoint p = static_cast<QMouseEvent *>(event)->position().toPoint();
            if (MainWindowRules::inLogoArea(p.x() * 15, p.y() * 15)) {
                m_image1->show();
                m_image1->raise();
                m_timer2->start();
            }
        }
        break;
    case QEvent::MouseButtonPress:
        if (watched == m_listView1->viewport())
            m.ClickedList = Module1::EventList;
        else if (watched == m_listView3->viewport())
            m.ClickedList = Module1::HistoryList;
        break;
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (watched == m_listView1->viewport() || watched == m_listView3->viewport()) {
            // The press has already chosen the row.
            const int list = watched == m_listView1->viewport() ? Module1::EventList : Module1::HistoryList;
            onListRelease(list, mouse->button(), mouse->globalPosition().toPoint());
            break;
        }
        if (watched == m_label3 && mouse->button() == Qt::RightButton) {
            m_menus->TmnuGlobal->popup(mouse->globalPosition().toPoint());
            return true;
        }
        if (watched == m_image2) {
            m_menus->Thelp->popup(mouse->globalPosition().toPoint());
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
        m_label10->setVisible(!m_label10->isVisible());
        break;
    case Qt::Key_Escape:
        askToQuit();
        break;
    case Qt::Key_F1:
        m_menus->Thelp->popup(QCursor::pos());
        break;
    case Qt::Key_R:
        m.setStatus(1, QStringLiteral("Refreshing"));
        if (m.refresh)
            m.refresh->refreshNow();
        break;
    case Qt::Key_F:
        m.setStatus(1, QStringLiteral("GET USRS"));
        UpdateUsersOnline();
        break;
    case Qt::Key_U:
        m_label9->setVisible(!m_label9->isVisible());
        break;
    default:
        break;
    }
    m.setStatus(1, QString());
}

void MainWindow::setMapValue(int i, const QString &text)
{
    m_label2[i]->setText(text);
    m_label1[i]->setVisible(!text.isEmpty());
    // A value may use the room up to the next caption (or the strip's edge) when the font needs it.
    const int limit = i < 3 ? m_label1[i + 1]->x() - 4 : m_frame1->width() - 4;
    const int width = qMax(Twips::px(kLabel2[i].width),
                           qMin(m_label2[i]->sizeHint().width(), limit - m_label2[i]->x()));
    m_label2[i]->resize(width, m_label2[i]->height());
}

void MainWindow::autoRefreshClicked()
{
    const QString zone = m.settings().text(LiveSettings::Area);
    if (!zone.isEmpty() && m_buttons[0]->isChecked()) {
        if (m.eventTable().rows() == 0 || m.RefreshCounter > 0) {
            m.setBusy(true);
            m.eventTable().SetEventColumns(EventTable::StartLayout);
            const QString url = Zones::SelectFeedUrl(m.settings(), m.servers());
            if (!url.isEmpty())
                m.FeedUrl = url;
            if (m.refresh)
                m.refresh->refreshNow();
            setMapValue(3, MainWindowRules::ChangeStamp(m.clock().now()));
            m.setBusy(false);
            CheckForUpdate();
        }
        if (m.refresh)
            m.refresh->startTimer();
        if (m.settings().ticked(LiveSettings::WorldSnapshot) && m.snapshot)
            m.snapshot->RefreshWorldSnapshot();
        const bool running = m.refresh && m.refresh->timerActive();
        m.setStatus(3, QStringLiteral("Auto Refresh ") + (running ? QStringLiteral("On") : QStringLiteral("Off")));
        for (int i = 2; i < 5; ++i)
            m_buttons[i]->setEnabled(true);
        setMapValue(0, zone);
        if (m.vendor)
            m.vendor->setZone(zone);
        setMapValue(1, MainWindowRules::positionOrNA(m.settings().text(LiveSettings::Latitude)));
        setMapValue(2, MainWindowRules::positionOrNA(m.settings().text(LiveSettings::Longitude)));
        UpdateUsersOnline();
    } else {
        if (m.refresh)
            m.refresh->stopTimer();
        m.RefreshCounter = 0;
        m_buttons[0]->setChecked(false);
        m.setStatus(3, QStringLiteral("Auto Refresh Off"));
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
    if (m.refresh)
        m.refresh->stopTimer();
    if (m_buttons[1]->isChecked()) {
        if (m_hub)
            m_hub->showSettings();
    } else {
        if (m_hub)
            m_hub->hideSettings();
        const QString zone = m.settings().text(LiveSettings::Area);
        if (Zones::texts().value(m.ZoneIndex) != zone) {
            m.RefreshCounter = 1;
            autoRefreshClicked();
            return;
        }
    }
    if (m_buttons[0]->isChecked() && m.refresh)
        m.refresh->startTimer();
}

void MainWindow::setAutoRefreshButton(bool on)
{
    m_buttons[0]->setChecked(on);
    m.setStatus(3, on ? QStringLiteral("Auto Refresh On") : QStringLiteral("Auto Refresh Off"));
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
    m_menus->mnuHmap->setChecked(on);
}

bool MainWindow::hitMapChecked() const
{
    return m_menus->mnuHmap->isChecked();
}

void MainWindow::setSnapshotRetryEnabled(bool on)
{
    m_label8->setEnabled(on);
}

void MainWindow::flipHeartbeat()
{
    m_label10->setText(m_label10->text() == QLatin1String("-") ? QStringLiteral("+") : QStringLiteral("-"));
}

void MainWindow::setGridLines(bool on)
{
    m_menus->mnuGrid->setChecked(on);
    m_listView1->setShowGrid(on);
    m_listView3->setShowGrid(on);
}

bool MainWindow::gridLines() const
{
    return m_menus->mnuGrid->isChecked();
}

void MainWindow::storeGrid(bool on)
{
    m.store().StoreNumber(SettingsCatalogue::GridLines, on);
}

void MainWindow::attachHistoryList()
{
    QAbstractItemModel *model = m.historyList ? m.historyList : m_historyStandIn;
    if (m_history == model)
        return;
    if (m_history)
        disconnect(m_history, nullptr, this, nullptr);
    m_history = model;
    m_sorted3->setSourceModel(model);
    connect(model, &QAbstractItemModel::modelReset, this, &MainWindow::applyHistoryColumnWidths);
    connect(model, &QAbstractItemModel::headerDataChanged, this, &MainWindow::applyHistoryColumnWidths);
    applyHistoryColumnWidths();
}

void MainWindow::applyEventColumnWidths()
{
    const EventTable &table = m.eventTable();
    for (int c = 0; c < table.columnCount(); ++c)
        m_listView1->setColumnWidth(c, widthOf(&table, c, EventTable::DefaultWidth));
}

void MainWindow::applyHistoryColumnWidths()
{
    if (!m_history)
        return;
    for (int c = 0; c < m_history->columnCount(); ++c)
        m_listView3->setColumnWidth(c, widthOf(m_history, c, c < 6 ? 1000 : EventTable::DefaultWidth));
}

void MainWindow::onHeaderClicked(int list, int section)
{
    m.ClickedList = list;
    QTableView *view = list == Module1::EventList ? m_listView1 : m_listView3;
    SortedRows *sorted = list == Module1::EventList ? m_sorted1 : m_sorted3;
    Qt::SortOrder &order = list == Module1::EventList ? m_order1 : m_order3;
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
    const QTableView *view = list == Module1::EventList ? m_listView1 : m_listView3;
    const SortedRows *sorted = list == Module1::EventList ? m_sorted1 : m_sorted3;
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
    return m.settings().text(LiveSettings::Area) == QLatin1String(Zones::at(14).text);
}

void MainWindow::onListRelease(int list, Qt::MouseButton button, const QPoint &globalPos)
{
    m.ClickedList = list;
    RecordsMenus &u = *m_menus;
    if (list == Module1::HistoryList) {
        if (button == Qt::RightButton) {
            u.mnuReportIt->setEnabled(false);
            u.mnuViewReps->setEnabled(false);
            u.Tmnu->popup(globalPos);
        }
        return;
    }
    EventTable &table = m.eventTable();
    if (table.rows() == 0 || (button != Qt::LeftButton && button != Qt::RightButton))
        return;
    const int row = selectedRow(Module1::EventList);
    if (row < 0)
        return;
    if (button == Qt::RightButton) {
        const bool offered = MainWindowRules::reportsOffered(table.cell(row, 0));
        u.mnuReportIt->setEnabled(offered);
        u.mnuViewReps->setEnabled(offered);
        u.Tmnu->popup(globalPos);
        return;
    }
    // Columns counted from 0 here: Alaska rows carry their position in 5..7 once the page was read.
    int latitude = 3;
    int depth = 5;
    if (alaskaZone()) {
        if (m_lookups)
            m_lookups->ReadEventPage(row);
        latitude = 4;
        depth = 6;
    }
    m.setStatus(1, QStringLiteral("Depth: ") + table.cell(row, depth));
    m.setStatus(2, MainWindowRules::coordinatesText(table.cell(row, latitude), table.cell(row, latitude + 1)));
}

QString MainWindow::SelectedEventKey() const
{
    const int row = selectedRow(Module1::EventList);
    return row < 0 ? QString() : EventKey::fromCells(m.eventTable().rowCells(row));
}

EventLookups::Selection MainWindow::selection() const
{
    EventLookups::Selection s;
    s.clickedList = m.ClickedList;
    s.eventRow = selectedRow(Module1::EventList);
    s.historyRow = selectedRow(Module1::HistoryList);
    return s;
}

QString MainWindow::mapZone() const
{
    return m_label2[0]->text();
}

void MainWindow::applyGlobalLine()
{
    const GlobalMonitor line = m.globalMonitor();
    m_label3->setText(line.caption);
    m_label3->setToolTip(line.toolTip);
    m_label3->show();
}

void MainWindow::setGlobalUnderline(bool on)
{
    QFont f = m_label3->font();
    if (f.underline() == on)
        return;
    f.setUnderline(on);
    m_label3->setFont(f);
}

void MainWindow::UpdateUsersOnline()
{
    if (!m.vendor)
        return;
    m.setUsersOnline(VendorProtocol::usersOnlineText(m.vendor->QueryUsersOnline()));
}

void MainWindow::CheckForUpdate()
{
    if (!m_lookups || !m_lookups->UpdateAvailable())
        return;
    if (UpdateNotice::ask(this))
        m_lookups->OpenHomePage();
}
