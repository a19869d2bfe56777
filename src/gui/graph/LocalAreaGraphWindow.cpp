#include "gui/graph/LocalAreaGraphWindow.h"

#include "core/graph/LocalAreaGraph.h"
#include "gui/graph/LocalGraphPaper.h"
#include "gui/TextFit.h"
#include "gui/Twips.h"
#include "gui/TwipsPlace.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The chart's top edge in the window's twips, just above the canvas; the chart's parts are placed from it.
constexpr int kChartTop = 345;
constexpr int kChartHeight = 5130 - kChartTop;

QRect chartRect(int left, int top, int width, int height)
{
    return TwipsPlace::rect(left, top - kChartTop, width, height);
}

// The magnitude axis: label 0 at the bottom, the next ones 410 twips apart.
constexpr int kMagnitudeLabelLeft = 75;
constexpr int kMagnitudeLabelTop = 4590;
constexpr int kMagnitudeLabelWidth = 180;
constexpr int kMagnitudeLabelHeight = 210;
constexpr int kMagnitudeLabelGap = 200;
// The time axis labels.
constexpr int kTimeLabelTop = 4920;
constexpr int kTimeLabelWidth = 225;
constexpr int kTimeLabelHeight = 210;

QFont boundsFont()
{
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    return arial;
}

} // namespace

LocalAreaGraphWindow::LocalAreaGraphWindow(SettingsStore &store, const Clock &clock, const EventTable &eventTable,
                                           const QIcon &icon, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_graph(new LocalAreaGraph(store, clock, eventTable, QSize(Twips::px(7600), Twips::px(4200)), this)),
      m_modes(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("localAreaGraphWindow"));
    TextFit::useWindowFont(this);
    setWindowTitle(QStringLiteral("Local Area Graph"));
    setWindowIcon(icon);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(Twips::px(75), Twips::px(30), Twips::px(75), Twips::px(30));
    column->setSpacing(0);

    // The local point and the margin, each box after its name, the bounds after the first two.
    auto *boxRow = new QHBoxLayout;
    boxRow->setSpacing(Twips::px(60));
    column->addLayout(boxRow);
    const char *names[3] = {"latitude", "longitude", "radius"};
    const QStringList captions = {QStringLiteral("Latitude"), QStringLiteral("Longitude"), QStringLiteral("Radious")};
    const int boxWidths[] = {600, 645, 540};
    for (int k = 0; k < 3; ++k) {
        m_boxLabels[k] = new QLabel(captions[k], this);
        m_boxLabels[k]->setObjectName(QLatin1String(names[k]) + QStringLiteral("Label"));
        m_boxes[k] = new QLineEdit(this);
        m_boxes[k]->setObjectName(QLatin1String(names[k]) + QStringLiteral("Box"));
        m_boxes[k]->setMinimumWidth(Twips::px(boxWidths[k]));
        m_boxes[k]->setMaximumWidth(Twips::px(boxWidths[k]) * 2);
        m_boxes[k]->setTextMargins(1, 0, 1, 0);
        connect(m_boxes[k], &QLineEdit::textChanged, this, [this, k](const QString &text) {
            m_graph->setText(LocalAreaGraph::Box(k), text);
        });
        connect(m_boxes[k], &QLineEdit::returnPressed, this, &LocalAreaGraphWindow::enterPressed);
        boxRow->addWidget(m_boxLabels[k]);
        boxRow->addWidget(m_boxes[k]);
        if (k < 2) {
            m_bounds[k] = new QLabel(this);
            m_bounds[k]->setObjectName(QLatin1String(names[k]) + QStringLiteral("Bounds"));
            m_bounds[k]->setFont(boundsFont());
            QPalette p = m_bounds[k]->palette();
            p.setColor(QPalette::WindowText, palette().color(QPalette::Highlight));
            m_bounds[k]->setPalette(p);
            // The room up to the next box's name, as designed; a longer text is fitted into it.
            m_bounds[k]->setFixedWidth(Twips::px(1530));
            boxRow->addWidget(m_bounds[k]);
        }
        boxRow->addStretch(1);
    }

    m_chart = new QWidget(this);
    m_chart->setObjectName(QStringLiteral("chart"));
    m_chart->setFixedSize(Twips::px(8370) - 2 * Twips::px(75), Twips::px(kChartHeight));
    column->addSpacing(Twips::px(15));
    column->addWidget(m_chart);
    m_canvas = new QFrame(m_chart);
    m_canvas->setObjectName(QStringLiteral("canvas"));
    m_canvas->setGeometry(chartRect(345 - 75, 360, 7605, 4500));
    m_paper = new LocalGraphPaper(m_canvas);
    m_paper->setObjectName(QStringLiteral("paper"));
    m_paper->setGeometry(QRect(QPoint(0, Twips::px(105)), m_graph->paper()));

    // The magnitude axis, 10 at the top.
    int top = kMagnitudeLabelTop;
    for (int i = 0; i <= 10; ++i) {
        auto *label = new QLabel(QString::number(i), m_chart);
        label->setObjectName(QStringLiteral("magnitude%1").arg(i));
        QRect box = chartRect(kMagnitudeLabelLeft - 75, top, kMagnitudeLabelWidth, kMagnitudeLabelHeight);
        box.setWidth(qMax(box.width(), label->sizeHint().width())); // "10" is wider than its box here
        label->setGeometry(box);
        m_magnitudeAxis.append(label);
        top -= kMagnitudeLabelHeight + kMagnitudeLabelGap;
    }

    auto *bottomRow = new QHBoxLayout;
    column->addLayout(bottomRow);
    bottomRow->addSpacing(Twips::px(1215 - 75));
    m_modeFrame = new QGroupBox(this);
    m_modeFrame->setObjectName(QStringLiteral("modes"));
    auto *modeRow = new QHBoxLayout(m_modeFrame);
    modeRow->setContentsMargins(Twips::px(120), Twips::px(30), Twips::px(120), Twips::px(30));
    const QStringList modes = {QStringLiteral("Day"), QStringLiteral("Month"), QStringLiteral("Clear")};
    const char *modeNames[3] = {"dayButton", "monthButton", "clearButton"};
    for (int i = 0; i < 3; ++i) {
        m_modeButtons[i] = new QRadioButton(modes[i], m_modeFrame);
        m_modeButtons[i]->setObjectName(QLatin1String(modeNames[i]));
        m_modeButtons[i]->setMinimumWidth(Twips::px(1200));
        modeRow->addWidget(m_modeButtons[i]);
        m_modes->addButton(m_modeButtons[i], i);
    }
    connect(m_modes, &QButtonGroup::idClicked, m_graph, &LocalAreaGraph::modeClicked);
    bottomRow->addWidget(m_modeFrame);
    bottomRow->addStretch(1);

    m_units = new QLabel(this);
    m_units->setObjectName(QStringLiteral("units"));
    // Room for the longer of its two texts.
    m_units->setMinimumWidth(
        qMax(Twips::px(900), m_units->fontMetrics().horizontalAdvance(QStringLiteral("Mag/Days"))));
    bottomRow->addWidget(m_units);

    connect(m_graph, &LocalAreaGraph::textChanged, this, [this](LocalAreaGraph::Box box, const QString &text) {
        if (m_boxes[box]->text() != text)
            m_boxes[box]->setText(text);
    });
    connect(m_graph, &LocalAreaGraph::boundsChanged, this, &LocalAreaGraphWindow::showBounds);
    connect(m_graph, &LocalAreaGraph::drawingChanged, this, [this] { m_paper->setMarks(m_graph->marks()); });
    connect(m_graph, &LocalAreaGraph::timeAxisChanged, this, &LocalAreaGraphWindow::showTimeAxis);
    showTimeAxis();

    // The designed client area, or what the parts need where the faces are wider.
    setFixedSize(TwipsPlace::rect(0, 0, 8370, 5520).size().expandedTo(minimumSizeHint()));
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
}

LocalAreaGraphWindow::~LocalAreaGraphWindow()
{
    unload();
}

void LocalAreaGraphWindow::drawLocalGraph(int mode)
{
    m_graph->drawLocalGraph(mode);
}

void LocalAreaGraphWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        load();
}

void LocalAreaGraphWindow::closeEvent(QCloseEvent *event)
{
    unload();
    QWidget::closeEvent(event);
}

void LocalAreaGraphWindow::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    // Opening starts afresh: no mode chosen, the boxes as stored.
    m_modes->setExclusive(false);
    for (QRadioButton *b : m_modeButtons)
        b->setChecked(false);
    m_modes->setExclusive(true);
    m_graph->load();
}

void LocalAreaGraphWindow::unload()
{
    if (!m_loaded)
        return;
    m_loaded = false;
}

void LocalAreaGraphWindow::enterPressed()
{
    m_graph->enterPressed();
    // The focus moves to Day; a Day button that was not chosen yet is chosen by it, as by a click.
    m_modeButtons[0]->setFocus(Qt::OtherFocusReason);
    if (!m_modeButtons[0]->isChecked()) {
        m_modeButtons[0]->setChecked(true);
        m_graph->modeClicked(0);
    }
}

void LocalAreaGraphWindow::showBounds()
{
    for (int k = 0; k < 2; ++k) {
        m_bounds[k]->setFont(boundsFont());
        m_bounds[k]->setText(m_graph->bounds(k));
        TextFit::fit(m_bounds[k]);
    }
}

void LocalAreaGraphWindow::showTimeAxis()
{
    const QVector<LocalAreaGraph::TimeLabel> &labels = m_graph->timeLabels();
    while (m_timeAxis.size() > labels.size())
        delete m_timeAxis.takeLast();
    while (m_timeAxis.size() < labels.size()) {
        auto *label = new QLabel(m_chart);
        label->setObjectName(QStringLiteral("time%1").arg(m_timeAxis.size()));
        label->show();
        m_timeAxis.append(label);
    }
    for (int i = 0; i < labels.size(); ++i) {
        m_timeAxis[i]->setText(labels[i].caption);
        m_timeAxis[i]->setGeometry(
            chartRect(labels[i].leftTwips - 75, kTimeLabelTop, kTimeLabelWidth, kTimeLabelHeight));
    }
    m_units->setText(m_graph->units());
}
