#pragma once

#include <QGroupBox>
#include <array>

class LinkLabel;
class QAction;
class QLabel;
class QToolBar;

// The Last Events window's left column: the help icon, the six picture buttons and the links under them.
// It makes and lays out its controls; the window connects them to what they do.
class SideBar : public QGroupBox
{
    Q_OBJECT
public:
    enum Button { AutoRefresh, Settings, LongTag, ShortBar, SquareBar, Quit, ButtonCount };

    explicit SideBar(QWidget *parent);

    QAction *button(int which) const { return m_buttons[which]; }
    // The Long Tag, Short Bar and Square Bar buttons, enabled once auto refresh is on.
    void setCompactDisplaysEnabled(bool on);
    QLabel *helpIcon() const { return m_helpIcon; }
    LinkLabel *hitMapLink() const { return m_hitMapLink; }
    LinkLabel *snapshotRetryLink() const { return m_snapshotRetryLink; }
    LinkLabel *aboutLink() const { return m_aboutLink; }
    LinkLabel *localGraphLink() const { return m_localGraphLink; }

private:
    void buildButtons();
    void layOut();

    QToolBar *m_toolBar;
    std::array<QAction *, ButtonCount> m_buttons{};
    QLabel *m_helpIcon;
    LinkLabel *m_hitMapLink, *m_snapshotRetryLink, *m_aboutLink, *m_localGraphLink;
};
