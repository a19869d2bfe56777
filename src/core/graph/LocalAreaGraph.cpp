#include "core/graph/LocalAreaGraph.h"

#include "core/feeds/EventTable.h"
#include "core/graph/FixedPoint4.h"
#include "core/graph/GraphScale.h"
#include "core/system/Clock.h"
#include "core/settings/SettingsStore.h"

#include <cmath>
#include <limits>

namespace {

// The stored values of the three boxes, in box order.
constexpr std::array<SettingsCatalogue::Key, 3> kBoxSettings = {
    SettingsCatalogue::GraphLatitude, SettingsCatalogue::GraphLongitude, SettingsCatalogue::GraphMargin};

// The time axis: the place of the first label, "0", and the width of every label, in twips.
constexpr int kFirstLabelLeft = 360;
constexpr int kLabelWidth = 225;

} // namespace

LocalAreaGraph::LocalAreaGraph(SettingsStore &store, const Clock &clock, const EventTable &eventTable, QSize paper,
                               QObject *parent)
    : QObject(parent), m_store(store), m_clock(clock), m_eventTable(eventTable), m_paper(paper)
{
    resetTimeAxis();
}

void LocalAreaGraph::load()
{
    for (int k = 0; k < 3; ++k)
        setText(Box(k), m_store.readSetting(kBoxSettings[k]));
    showAreaBounds();
    clearDrawing();
    emit drawingChanged();
    resetTimeAxis();
    emit timeAxisChanged();
}

void LocalAreaGraph::setText(Box box, const QString &text)
{
    if (m_texts[box] == text)
        return;
    m_texts[box] = text;
    emit textChanged(box, text);
    showAreaBounds();
}

void LocalAreaGraph::showAreaBounds()
{
    for (int k = 0; k < 2; ++k)
        m_bounds[k] = GraphScale::boundsText(m_texts[k], m_texts[Margin]);
    emit boundsChanged();
}

void LocalAreaGraph::enterPressed()
{
    setText(Margin, GraphScale::completeMargin(m_texts[Margin]));
    storeBoxes();
}

void LocalAreaGraph::storeBoxes()
{
    for (int k = 0; k < 3; ++k)
        m_store.storeSetting(kBoxSettings[k], m_texts[k]);
}

void LocalAreaGraph::modeClicked(int index)
{
    clearDrawing();
    emit drawingChanged();
    if (index == 0 || index == 1) {
        labelTimeAxis(index + 1);
        drawLocalGraph(index + 1);
    }
}

void LocalAreaGraph::resetTimeAxis()
{
    m_timeLabels = {TimeLabel{QStringLiteral("0"), kFirstLabelLeft}};
    m_units = QStringLiteral("Mag/Hrs.");
}

void LocalAreaGraph::labelTimeAxis(int mode)
{
    resetTimeAxis();
    int count, gap, change;
    if (mode == GraphScale::Day) {
        count = 24;
        gap = 74;
        change = 14;
        m_units = QStringLiteral("Mag/Hrs.");
    } else {
        count = 30;
        gap = 28;
        change = -10;
        m_units = QStringLiteral("Mag/Days");
    }
    int left = kFirstLabelLeft;
    for (int i = 1; i <= count; ++i) {
        if (i == 10)
            gap += change; // past the single digits the labels need another spacing
        left += kLabelWidth + gap;
        m_timeLabels.append(TimeLabel{QString::number(i), left});
    }
    emit timeAxisChanged();
}

void LocalAreaGraph::clearDrawing()
{
    m_marks.clear();
}

void LocalAreaGraph::drawLocalGraph(int mode)
{
    for (const QString &t : m_texts) {
        if (t.isEmpty())
            return;
    }
    clearDrawing();
    drawRows(mode);
    // Whatever ended the drawing, the window shows what was drawn up to there.
    emit drawingChanged();
}

void LocalAreaGraph::drawRows(int mode)
{
    const std::optional<qint64> L = FixedPoint4::fromText(m_texts[Latitude]);
    const std::optional<qint64> G = FixedPoint4::fromText(m_texts[Longitude]);
    const std::optional<qint64> p = FixedPoint4::fromText(GraphScale::marginNumberText(m_texts[Margin]));
    if (!L || !G || !p)
        return;
    if (mode != GraphScale::Day && mode != GraphScale::Month)
        return;

    const double width = m_paper.width();
    const double height = m_paper.height();
    const QDate today = m_clock.now().date();
    const EventTable &table = m_eventTable;
    // A cell that cannot be read ends the drawing; a row of another day or near the point is passed over.
    for (int row = table.rows() - 1; row >= 0; --row) {
        const std::optional<QDate> date = GraphScale::readDate(table.cell(row, 1));
        if (!date)
            return;
        if (!GraphScale::dateMatches(mode, *date, today))
            continue;
        // The chain starts at the bottom-left corner and goes on from the last dot.
        const QPointF start = m_marks.isEmpty() ? QPointF(0, height) : m_marks.last().segment.p2();
        const std::optional<int> x = GraphScale::timeX(mode, width, table.cell(row, 2), *date);
        const std::optional<qint64> e = GraphScale::cellCoordinate(table.cell(row, 3));
        const std::optional<qint64> f = GraphScale::cellCoordinate(table.cell(row, 4));
        if (!x || !e || !f)
            return;
        if (!GraphScale::drawnByArea(*L, *G, *e, *f, *p))
            continue;
        const std::optional<double> magnitude = GraphScale::localeNumber(table.cell(row, 0));
        // Beyond a 32-bit float's range the text is no magnitude either.
        if (!magnitude || std::fabs(*magnitude) > double(std::numeric_limits<float>::max()))
            return;
        const QPointF end(*x, GraphScale::magnitudeY(height, float(*magnitude)));
        m_marks.append(GraphMark{QLineF(start, end), end});
    }
}
