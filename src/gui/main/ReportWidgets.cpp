#include "gui/main/ReportWidgets.h"

#include "core/feeds/EventTable.h"
#include "gui/Twips.h"
#include "gui/main/LinkLabel.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

namespace {

// A list column without a width of its own gets the list control's default.
constexpr int kDefaultColumnTwips = 1440;

} // namespace

namespace ReportWidgets {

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

} // namespace ReportWidgets
