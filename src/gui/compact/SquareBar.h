#pragma once

#include "gui/AnswerBox.h"
#include "gui/compact/CompactDisplay.h"
#include "gui/compact/SquareColumn.h"

class SquarePanel;
class QLabel;
class QLineEdit;
class QTimer;

// The event square bar: two gauges of nine squares, the newest local and the newest worldwide event, with
// their magnitudes, icons that grey a while after a change, the local place, pop-up menus and a search box.
class SquareBar : public CompactDisplay
{
    Q_OBJECT
public:
    enum Column { LocalColumn = 1, WorldColumn = 2 };
    static constexpr int kClosedHeight = 2400;
    static constexpr int kOpenHeight = 2700;

    // Loads the bar: position from BarSqTop/BarSqLeft, one redraw, then a redraw every 10 s.
    SquareBar(const Services &services, WindowHub &hub, QWidget *parent = nullptr);

    void redrawTick();
    void ageTick();
    void resetColumn(int which);
    void saveSquareBarPosition();
    void goWebsite();
    void openHelpDocument();

    // The Esc question: asks, returns, and later calls answered (true for Yes). A message box left open
    // unless replaced; an empty one puts the box back.
    void setQuitQuestion(AnswerBox::Question ask);

    const SquareColumn &column(int which) const { return which == WorldColumn ? m_world : m_local; }
    qint64 shownLocalMag() const { return m_shownLocal; }
    qint64 shownWorldMag() const { return m_shownWorld; }
    int iconAgeTicks() const { return m_iconAgeTicks; }
    // The icon each column shows (CompactIcons numbers): index 0 local, 1 world.
    int icon(int index) const { return m_icon[index]; }
    int squareBarMoveMark() const { return m_moveMark; }
    int heightTwips() const { return height() * 15; }
    bool redrawTimerActive() const;
    bool ageTimerActive() const;

    SquarePanel *panel() const { return m_panel; }
    QLabel *placeLabel() const { return m_placeLabel; }
    QLabel *localNumber() const { return m_localNumber; }
    QLabel *worldNumber() const { return m_worldNumber; }
    QLabel *columnIcon(int index) const { return m_columnIcon[index]; }
    QLineEdit *searchBox() const { return m_searchBox; }
    QMenu *worldMenu() const { return m_worldMenu; }
    // An entry of either menu.
    QAction *action(const QString &name) const override;

protected:
    void keyReleaseEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void buildMenus();
    void keyUp(int key, Qt::KeyboardModifiers modifiers);
    // The Esc question; Yes quits, and afterAnswer runs on either answer.
    void askToQuit(std::function<void()> afterAnswer);
    void showIcon(int index, int icon);
    void placeNumber(QLabel *label, const SquareColumn &c, qint64 magnitude);
    void toggleHitMap();
    void openSearch();
    void localMap();
    void worldMap();
    void setHeightTwips(int twips);

    AnswerBox::Question m_askQuit;

    SquareColumn m_local;
    SquareColumn m_world;
    SquarePanel *m_panel;
    QLabel *m_placeLabel;
    QLabel *m_localNumber;
    QLabel *m_worldNumber;
    QLabel *m_columnIcon[2];
    QLineEdit *m_searchBox;
    QTimer *m_redrawTimer;
    QTimer *m_ageTimer;
    QMenu *m_worldMenu;

    qint64 m_shownLocal = 0;
    qint64 m_shownWorld = 0;
    int m_iconAgeTicks = 0;
    int m_icon[2] = {0, 0};
    // Height + left when the position was last stored (pixels): a change of either stores it again.
    int m_moveMark = 0;
};
