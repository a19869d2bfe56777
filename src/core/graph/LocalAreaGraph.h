#pragma once

#include "core/graph/GraphMark.h"

#include <QObject>
#include <QSize>
#include <QString>
#include <QVector>
#include <array>

class Clock;
class EventTable;
class SettingsStore;

// The state of the Local Area Graph: the three boxes (latitude, longitude, margin), the bounds beside them,
// the time-axis labels and the drawn chain of segments and dots. The window renders it and forwards its events.
class LocalAreaGraph : public QObject
{
    Q_OBJECT
public:
    enum Box { Latitude = 0, Longitude = 1, Margin = 2 };
    struct TimeLabel
    {
        QString caption;
        int leftTwips = 0;
    };
    // The dot's template box; the circle in it is as wide as the box is high.
    static constexpr int DotBoxWidth = 12;
    static constexpr int DotBoxHeight = 6;

    // store: the three boxes' stored values; clock: today, for the day's and the month's rows; eventTable: the
    // rows drawn; paper: the drawing area's size in pixels.
    LocalAreaGraph(SettingsStore &store, const Clock &clock, const EventTable &eventTable, QSize paper,
                   QObject *parent = nullptr);

    // Window load: the boxes from the stored settings, a fresh axis and no drawing.
    void load();

    QString text(Box box) const { return m_texts[box]; }
    // A box changed (typing or load): the bounds follow.
    void setText(Box box, const QString &text);
    // The bounds beside the latitude (0) and longitude (1) boxes.
    QString bounds(int k) const { return m_bounds[k]; }
    void showAreaBounds();
    // Enter in any box: completes the margin ("5" becomes "5 %") and stores the three boxes.
    void enterPressed();
    // A mode button: 0 Day, 1 Month, 2 Clear.
    void modeClicked(int index);

    void labelTimeAxis(int mode);
    void drawLocalGraph(int mode);

    const QVector<GraphMark> &marks() const { return m_marks; }
    const QVector<TimeLabel> &timeLabels() const { return m_timeLabels; }
    QString units() const { return m_units; }
    QSize paper() const { return m_paper; }

signals:
    void textChanged(LocalAreaGraph::Box box, const QString &text);
    void boundsChanged();
    void drawingChanged();
    void timeAxisChanged();

private:
    void clearDrawing();
    void drawRows(int mode);
    void resetTimeAxis();
    void storeBoxes();

    SettingsStore &m_store;
    const Clock &m_clock;
    const EventTable &m_eventTable;
    QSize m_paper;
    std::array<QString, 3> m_texts;
    std::array<QString, 2> m_bounds;
    QVector<GraphMark> m_marks;
    QVector<TimeLabel> m_timeLabels;
    QString m_units;
};
