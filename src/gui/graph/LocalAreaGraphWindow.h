#pragma once

#include "core/graph/GraphService.h"

#include <QVector>
#include <QWidget>
#include <array>

class Clock;
class EventTable;
class LocalAreaGraph;
class SettingsStore;
class LocalGraphPaper;
class QButtonGroup;
class QFrame;
class QGroupBox;
class QIcon;
class QLabel;
class QLineEdit;
class QRadioButton;

// The Local Area Graph window: three boxes for the local point and margin, the magnitude-over-time drawing of
// the day's or the month's events, the mode buttons. Loaded from showing until closed.
class LocalAreaGraphWindow : public QWidget, public GraphService
{
    Q_OBJECT
public:
    // The graph's services (LocalAreaGraph); icon: the main window's icon. Whoever redraws the graph when the
    // rows change reaches the window as its GraphService.
    LocalAreaGraphWindow(SettingsStore &store, const Clock &clock, const EventTable &eventTable, const QIcon &icon,
                         QWidget *parent = nullptr);
    ~LocalAreaGraphWindow() override;

    void drawLocalGraph(int mode) override;
    bool isOpen() const override { return m_loaded; }
    LocalAreaGraph &graph() { return *m_graph; }

    // The latitude, longitude and radius boxes.
    QLineEdit *box(int k) const { return m_boxes[k]; }
    // The latitude's (0) and the longitude's (1) bounds beside their boxes.
    QLabel *bounds(int k) const { return m_bounds[k]; }
    // Day, Month, Clear.
    QRadioButton *modeButton(int i) const { return m_modeButtons[i]; }
    const QVector<QLabel *> &timeAxis() const { return m_timeAxis; }
    QLabel *units() const { return m_units; }
    LocalGraphPaper *paper() const { return m_paper; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void load();
    void unload();
    void enterPressed();
    void showBounds();
    void showTimeAxis();

    LocalAreaGraph *m_graph;
    QButtonGroup *m_modes;
    std::array<QLabel *, 3> m_boxLabels{};
    std::array<QLineEdit *, 3> m_boxes{};
    std::array<QLabel *, 2> m_bounds{};
    // The drawing with its two axes, placed by hand: the axes' labels follow the drawing's scale.
    QWidget *m_chart = nullptr;
    QFrame *m_canvas = nullptr;
    LocalGraphPaper *m_paper = nullptr;
    QVector<QLabel *> m_magnitudeAxis; // 0 to 10
    QVector<QLabel *> m_timeAxis;
    QGroupBox *m_modeFrame = nullptr;
    std::array<QRadioButton *, 3> m_modeButtons{};
    QLabel *m_units = nullptr;
    bool m_loaded = false;
};
