#pragma once

#include "gui/compact/CompactStrip.h"

#include <array>

class QLabel;
class QPushButton;
class QTimer;

// The long tag: a strip across the screen with the newest event on the left and the strongest one on the
// right, against a button. It gets out of the pointer's way at its right end and comes back four ticks later.
class LongTag : public CompactStrip
{
    Q_OBJECT
public:
    // Loads the tag (full screen width, the tag in use, both rows filled); showing it is the caller's.
    LongTag(const Services &services, WindowHub &hub, QWidget *parent = nullptr);

    void placeLongTag();
    // Fills both rows, then lays them out.
    void showStrongestOnTag();
    // Colours and places the six tags.
    void layoutLongTag();
    // The pointer moved to x twips inside the panel (or inside a Strong-row tag).
    void reactToEdge(int xTwips);

    void comebackTick();

    int menuButtonLeftTwips() const { return m_menuButtonLeft; }
    int awayTicks() const { return m_awayTicks; }
    int refillTicks() const { return m_refillTicks; }
    bool comebackTimerActive() const;

    QLabel *lastTag(int i) const { return m_last[i]; }
    QLabel *strongTag(int i) const { return m_strong[i]; }
    QWidget *panel() const { return m_panel; }
    QPushButton *menuButton() const { return m_menuButton; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenu();
    void applyPlace() override;
    void goAway(bool hideIt);
    void startComebackTimer();
    void resizeBy(int delta) override;
    // H sends the tag away.
    void afterStripKey(int key) override;
    void writeBarTop();

    QWidget *m_panel;
    std::array<QLabel *, 3> m_last{};
    std::array<QLabel *, 3> m_strong{};
    QPushButton *m_menuButton;
    QTimer *m_comebackTimer;

    int m_refillTicks = 0;
    int m_awayTicks = 0;
    // Twips.
    int m_panelWidth = 6980;
    int m_menuButtonLeft = 6710;
};
