#include "gui/hitmap/HitMapWindow.h"

#include "core/stores/HitMap.h"
#include "gui/hitmap/HitMapView.h"
#include "gui/TextFit.h"
#include "gui/Twips.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

QLabel *label(QWidget *parent, const QString &name, const QString &text, const QRect &geometry,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    l->setAlignment(align);
    QFont f = l->font();
    f.setPixelSize(9);
    l->setFont(f);
    return l;
}

constexpr int kMapLeft = 21;
constexpr int kMapTop = 17;

} // namespace

HitMapWindow::HitMapWindow(HitMap &hits, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_hits(hits)
{
    setObjectName(QStringLiteral("hitMapWindow"));
    setFixedSize(Twips::px(kCollapsedWidthTwips), kClientHeight);
    setWindowTitle(m_hits.caption());

    m_map = new HitMapView(hits, this);
    m_map->setObjectName(QStringLiteral("mapBox"));
    m_map->move(kMapLeft, kMapTop);

    // Each band is labelled with its edge farther from 0.
    const int topLefts[6] = {46, 109, 173, 236, 300, 363};
    const char *topTexts[6] = {"-180", "-120", "-60", "60", "120", "180"};
    for (int i = 0; i < 6; ++i)
        label(this, QStringLiteral("longitudeLabel%1").arg(i), QString::fromLatin1(topTexts[i]),
              QRect(topLefts[i], 3, 27, 12), Qt::AlignCenter);
    const int sideTops[7] = {24, 58, 92, 126, 161, 196, 231};
    const char *sideTexts[7] = {"90", "60", "30", "0", "30", "60", "90"};
    for (int i = 0; i < 7; ++i)
        label(this, QStringLiteral("latitudeLabel%1").arg(i), QString::fromLatin1(sideTexts[i]),
              QRect(1, sideTops[i], 19, 13), Qt::AlignRight | Qt::AlignVCenter);

    m_readBack = label(this, QStringLiteral("readBack"), QString(), QRect(1, 2, 40, 12));
    m_last = label(this, QStringLiteral("lastLabel"), QString(), QRect(kMapLeft, 251, 190, 13));
    m_first = label(this, QStringLiteral("firstLabel"), QString(),
                    QRect(kMapLeft + HitMapView::kBoxWidth - 190, 251, 190, 13),
                    Qt::AlignRight | Qt::AlignVCenter);

    m_toggle = label(this, QStringLiteral("listToggle"), QStringLiteral(">>"), QRect(0, 120, 14, 13), Qt::AlignCenter);
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(10);
    m_toggle->setCursor(Qt::PointingHandCursor);
    m_toggle->installEventFilter(this);

    // The list part lies right of the map, beside the toggle; its two parts are laid out inside it.
    const int listLeft = Twips::px(kCollapsedWidthTwips) - 4;
    const int listWidth = Twips::px(kExpandedWidthTwips) - listLeft - 16;
    m_listPart = new QWidget(this);
    m_listPart->setObjectName(QStringLiteral("listPart"));
    m_listPart->setGeometry(listLeft, kMapTop, listWidth, HitMapView::kBoxHeight);
    auto *listColumn = new QVBoxLayout(m_listPart);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(2);
    m_rowTime = label(m_listPart, QStringLiteral("rowTime"), QString(), QRect());
    m_rowTime->setFont(arial);
    listColumn->addWidget(m_rowTime);
    m_list = new QTreeView(m_listPart);
    m_list->setObjectName(QStringLiteral("hitList"));
    listColumn->addWidget(m_list, 1);
    m_list->setModel(&m_hits.list());
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setHeaderHidden(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->header()->setStretchLastSection(false);
    m_list->setColumnWidth(HitList::Place, 106);
    m_list->setColumnWidth(HitList::Magnitude, 49);
    m_list->setColumnHidden(HitList::Date, true);
    m_list->setColumnHidden(HitList::Time, true);
    m_list->installEventFilter(this);
    connect(m_list, &QTreeView::clicked, this, &HitMapWindow::rowClicked);

    connect(m_map, &HitMapView::magnitudeRead, m_readBack, &QLabel::setText);
    connect(&m_hits, &HitMap::changed, this, &HitMapWindow::updateLabels);
    // The collapsed window ends before the list part.
    m_listPart->hide();
    placeToggle();
    updateLabels();
}

bool HitMapWindow::expanded() const
{
    return width() != Twips::px(kCollapsedWidthTwips);
}

void HitMapWindow::placeToggle()
{
    // Arial 10 pixels, narrowed where the face in use is wider than the toggle's room.
    QFont face(QStringLiteral("Arial"));
    face.setPointSizeF(7.5);
    m_toggle->setFont(face);
    TextFit::fit(m_toggle);
    m_toggle->move(width() - m_toggle->width(), m_toggle->y());
}

void HitMapWindow::toggleList()
{
    if (!expanded()) {
        setFixedSize(Twips::px(kExpandedWidthTwips), kClientHeight);
        m_listPart->show();
        m_toggle->setText(QStringLiteral("<<"));
    } else {
        setFixedSize(Twips::px(kCollapsedWidthTwips), kClientHeight);
        m_listPart->hide();
        m_toggle->setText(QStringLiteral(">>"));
        m_map->hideFrame();
    }
    placeToggle();
}

void HitMapWindow::updateLabels()
{
    setWindowTitle(m_hits.caption());
    m_first->setText(m_hits.firstLabel());
    m_last->setText(m_hits.lastLabel());
}

void HitMapWindow::rowClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const HitList::Row &row = m_hits.list().row(index.row());
    m_map->showFrame(row.marker);
    m_rowTime->setText(row.date + QLatin1Char(' ') + row.time);
    m_list->setToolTip(row.text);
}

bool HitMapWindow::handleKey(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape || key == Qt::Key_F4) {
        hide();
        emit hidden();
        return true;
    }
    if ((event->modifiers() & Qt::KeypadModifier) && key >= Qt::Key_0 && key <= Qt::Key_9) {
        const int digit = key - Qt::Key_0;
        setWindowOpacity((20 + 26 * (9 - digit)) / 255.0);
        return true;
    }
    if (key == Qt::Key_H) {
        m_map->setArrowVisible(false);
        return true;
    }
    if (key == Qt::Key_S) {
        m_map->setArrowVisible(true);
        return true;
    }
    return false;
}

bool HitMapWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_toggle && event->type() == QEvent::MouseButtonRelease) {
        toggleList();
        return true;
    }
    // The window sees key releases before its list does.
    if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent *>(event)->isAutoRepeat()
        && handleKey(static_cast<QKeyEvent *>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void HitMapWindow::keyReleaseEvent(QKeyEvent *event)
{
    if (event->isAutoRepeat() || !handleKey(event))
        QWidget::keyReleaseEvent(event);
}

void HitMapWindow::closeEvent(QCloseEvent *event)
{
    // Like unloading the window: it comes back empty and fills with the next hits.
    m_map->hideFrame();
    m_hits.clearRun();
    event->accept();
    emit unloaded();
}

void HitMapWindow::showEvent(QShowEvent *event)
{
    if (!m_placed) {
        m_placed = true;
        if (QScreen *screen = this->screen())
            move(screen->availableGeometry().center() - rect().center());
    }
    QWidget::showEvent(event);
}
