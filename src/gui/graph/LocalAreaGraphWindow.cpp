#include "gui/graph/LocalAreaGraphWindow.h"

#include "core/graph/LocalAreaGraph.h"
#include "gui/graph/LocalGraphPaper.h"
#include "core/settings/Module1.h"
#include "gui/TextFit.h"
#include "gui/Twips.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>

namespace {

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(Twips::px(left), Twips::px(top), Twips::px(width), Twips::px(height));
}

QLabel *autoLabel(QWidget *parent, const QString &text, int left, int top)
{
    auto *label = new QLabel(text, parent);
    label->move(Twips::px(left), Twips::px(top));
    label->adjustSize();
    return label;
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

} // namespace

LocalAreaGraphWindow::LocalAreaGraphWindow(Module1 &module, const QIcon &icon, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m(module),
      m_graph(new LocalAreaGraph(module, QSize(Twips::px(7600), Twips::px(4200)), this)),
      m_modes(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("LocalGraph"));
    TextFit::useWindowFont(this);
    setWindowTitle(QStringLiteral("Local Area Graph"));
    setWindowIcon(icon);
    setFixedSize(Twips::px(8370), Twips::px(5520));

    const QStringList names = {QStringLiteral("Latitude"), QStringLiteral("Longitude"), QStringLiteral("Radious")};
    const int labelLefts[] = {450, 3450, 6645};
    const QRect boxes[] = {twipsRect(1200, 30, 600, 285), twipsRect(4335, 30, 645, 285),
                           twipsRect(7380, 30, 540, 285)};
    const int boundsLefts[] = {1860, 5040};
    for (int k = 0; k < 3; ++k) {
        Label1[k] = autoLabel(this, names[k], labelLefts[k], 105);
        Text1[k] = new QLineEdit(this);
        Text1[k]->setObjectName(QStringLiteral("Text1_%1").arg(k));
        Text1[k]->setGeometry(boxes[k]);
        Text1[k]->setTextMargins(1, 0, 1, 0);
        connect(Text1[k], &QLineEdit::textChanged, this, [this, k](const QString &text) {
            m_graph->setText(LocalAreaGraph::Box(k), text);
        });
        connect(Text1[k], &QLineEdit::returnPressed, this, &LocalAreaGraphWindow::enterPressed);
    }
    for (int k = 0; k < 2; ++k) {
        Label5[k] = autoLabel(this, QString(), boundsLefts[k], 105);
        QFont arial(QStringLiteral("Arial"));
        arial.setPointSizeF(8.25);
        Label5[k]->setFont(arial);
        QPalette p = Label5[k]->palette();
        p.setColor(QPalette::WindowText, palette().color(QPalette::Highlight));
        Label5[k]->setPalette(p);
    }

    Canvas = new QFrame(this);
    Canvas->setObjectName(QStringLiteral("Canvas"));
    Canvas->setGeometry(twipsRect(345, 360, 7605, 4500));
    Paper = new LocalGraphPaper(Canvas);
    Paper->setGeometry(QRect(QPoint(0, Twips::px(105)), m_graph->paper()));

    // The magnitude axis, 10 at the top.
    int top = kMagnitudeLabelTop;
    for (int i = 0; i <= 10; ++i) {
        auto *label = new QLabel(QString::number(i), this);
        QRect box = twipsRect(kMagnitudeLabelLeft, top, kMagnitudeLabelWidth, kMagnitudeLabelHeight);
        box.setWidth(qMax(box.width(), label->sizeHint().width())); // "10" is wider than its box here
        label->setGeometry(box);
        Label2.append(label);
        top -= kMagnitudeLabelHeight + kMagnitudeLabelGap;
    }

    Frame1 = new QGroupBox(this);
    Frame1->setGeometry(twipsRect(1215, 5145, 4185, 420));
    const QStringList modes = {QStringLiteral("Day"), QStringLiteral("Month"), QStringLiteral("Clear")};
    for (int i = 0; i < 3; ++i) {
        Option1[i] = new QRadioButton(modes[i], Frame1);
        Option1[i]->setGeometry(twipsRect(120 + i * 1350, 75, 1200, 285));
        m_modes->addButton(Option1[i], i);
    }
    connect(m_modes, &QButtonGroup::idClicked, m_graph, &LocalAreaGraph::modeClicked);

    Label4 = new QLabel(this);
    Label4->setGeometry(twipsRect(6975, 5265, 900, 225));
    Label4->setText(QStringLiteral("Mag/Days"));
    TextFit::fit(Label4); // sized for the longer of its two texts

    connect(m_graph, &LocalAreaGraph::textChanged, this, [this](LocalAreaGraph::Box box, const QString &text) {
        if (Text1[box]->text() != text)
            Text1[box]->setText(text);
    });
    connect(m_graph, &LocalAreaGraph::boundsChanged, this, &LocalAreaGraphWindow::showBounds);
    connect(m_graph, &LocalAreaGraph::drawingChanged, this, [this] { Paper->setMarks(m_graph->marks()); });
    connect(m_graph, &LocalAreaGraph::timeAxisChanged, this, &LocalAreaGraphWindow::showTimeAxis);
    showTimeAxis();

    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
}

LocalAreaGraphWindow::~LocalAreaGraphWindow()
{
    unload();
    if (m.graph == this)
        m.graph = nullptr;
}

void LocalAreaGraphWindow::DrawLocalGraph(int mode)
{
    m_graph->DrawLocalGraph(mode);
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
    for (QRadioButton *b : Option1)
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
    Option1[0]->setFocus(Qt::OtherFocusReason);
    if (!Option1[0]->isChecked()) {
        Option1[0]->setChecked(true);
        m_graph->modeClicked(0);
    }
}

void LocalAreaGraphWindow::showBounds()
{
    for (int k = 0; k < 2; ++k) {
        Label5[k]->setText(m_graph->bounds(k));
        Label5[k]->adjustSize();
    }
}

void LocalAreaGraphWindow::showTimeAxis()
{
    const QVector<LocalAreaGraph::TimeLabel> &labels = m_graph->timeLabels();
    while (Label3.size() > labels.size())
        delete Label3.takeLast();
    while (Label3.size() < labels.size()) {
        auto *label = new QLabel(this);
        label->show();
        Label3.append(label);
    }
    for (int i = 0; i < labels.size(); ++i) {
        Label3[i]->setText(labels[i].caption);
        Label3[i]->setGeometry(twipsRect(labels[i].leftTwips, kTimeLabelTop, kTimeLabelWidth, kTimeLabelHeight));
    }
    Label4->setText(m_graph->units());
}
