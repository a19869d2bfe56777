#pragma once

#include <QWidget>
#include <array>
#include <functional>

class Module1;
class WindowHub;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

// The long tag: a strip across the screen with the newest event on the left and the strongest one on the
// right, against a button. It gets out of the pointer's way at its right end and comes back four ticks later.
class LongTag : public QWidget
{
    Q_OBJECT
public:
    // Loads the tag (full screen width, ActiveBar = 2, both rows filled); showing it is the caller's.
    LongTag(Module1 &m, WindowHub &hub, QWidget *parent = nullptr);

    void PlaceLongTag();
    // Fills both rows, then lays them out.
    void ShowStrongestOnTag();
    // Colours and places the six tags.
    void LayoutLongTag();
    void ApplyOnTop();
    // The pointer moved to x twips inside the panel (or inside a Strong-row tag).
    void EdgeReaction(int xTwips);

    void setEventInfoLink(std::function<QString()> link) { m_eventInfoLink = std::move(link); }
    void clearHitMapCheck();
    // The Settings dialog's "Bar Top" moves the tag (twips).
    void setBarTop(int twips);

    void Timer1Tick();

    int leftTwips() const { return m_left; }
    int topTwips() const { return m_top; }
    int widthTwips() const { return m_width; }
    int check1LeftTwips() const { return m_check1Left; }
    int awayTicks() const { return m_awayTicks; }
    int refillTicks() const { return m_refillTicks; }
    bool timer1Active() const;

    QLabel *lastTag(int i) const { return m_last[i]; }
    QLabel *strongTag(int i) const { return m_strong[i]; }
    QWidget *picture1() const { return m_picture; }
    QPushButton *check1() const { return m_check1; }
    QMenu *menu() const { return m_menu; }
    QAction *action(const QString &name) const;

protected:
    void keyReleaseEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenu();
    void applyPlace();
    void goAway(bool hideIt);
    void startTimer1();
    void resize50(int delta);
    void storePlace();
    void writeBarTop();
    void openLink(const QString &target);
    // Addresses made of page text go through the link check.
    void openPageLink(const QString &address);
    int screenWidthTwips() const;

    Module1 &m;
    WindowHub &m_hub;
    std::function<QString()> m_eventInfoLink;

    QWidget *m_picture;
    std::array<QLabel *, 3> m_last{};
    std::array<QLabel *, 3> m_strong{};
    QPushButton *m_check1;
    QTimer *m_timer1;
    QMenu *m_menu;
    QAction *m_mnuHitMap = nullptr;
    QAction *m_mnuTop = nullptr;

    int m_refillTicks = 0;
    int m_awayTicks = 0;
    // Twips.
    int m_left = 0;
    int m_top = 0;
    int m_width = 7080;
    int m_pictureWidth = 6980;
    int m_check1Left = 6710;
};
