#pragma once

#include "gui/compact/CompactStrip.h"

#include <array>

class QLabel;
class QTimer;
class QToolButton;

// The short bar: one line of three tags for the newest event, a menu button and the auto-refresh switch,
// which fold away after a while and come back when the pointer passes over the top of the strip.
class ShortBar : public CompactStrip
{
    Q_OBJECT
public:
    // Loads the bar (place, on-top, auto refresh on, the bar in use); showing it is the caller's.
    ShortBar(const Services &services, WindowHub &hub, QWidget *parent = nullptr);

    void placeShortBar();
    // Fills, colours and spaces the three tags.
    void layoutShortBar();
    // The newest table row's page when its link holds a "/", read against the rows' host root; else empty.
    QString latestEventLink() const;

    // The Settings dialog's "Bar Left" moves the bar (twips).
    void setBarLeft(int twips);

    // The auto-refresh switch, as if clicked to the given state.
    void setAutoRefresh(bool on);
    bool autoRefresh() const;
    // One tick of the relayout timer.
    void relayoutTick();

    bool folded() const { return m_folded; }
    int collapseTicks() const { return m_collapseTicks; }
    bool relayoutTimerActive() const;
    int relayoutInterval() const;

    QLabel *tag(int i) const { return m_tags[i]; }
    QWidget *panel() const { return m_panel; }
    QToolButton *menuButton() const { return m_menuButton; }
    QToolButton *autoRefreshButton() const { return m_autoRefreshButton; }
    QLabel *onLabel() const { return m_onLabel; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildMenu();
    void applyPlace() override;
    void menuButtonClicked();
    void autoRefreshClicked();
    void fold();
    void unfold();
    void setRelayoutTimer(bool on);
    void resizeBy(int delta) override;
    // Leaves a background that is already set as it is.
    static void setBackgroundIfNew(QWidget *w, const QColor &c);

    QWidget *m_panel;
    std::array<QLabel *, 3> m_tags{};
    QToolButton *m_menuButton;
    QToolButton *m_autoRefreshButton;
    QLabel *m_onLabel;
    QTimer *m_relayoutTimer;

    int m_collapseTicks = 0;
    bool m_folded = false;
    // Twips: the panel's width and the left edge of the buttons and of "ON".
    int m_panelWidth = 7215;
    int m_buttonsLeft = 7365;
    int m_onLabelLeft = 7620;
};
