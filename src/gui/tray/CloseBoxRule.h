#pragma once

#include <QString>

// What the main window's close box does. With a tray icon shown the window hides to the tray, and the first
// time the user is told where it went; without one the close box asks to quit, as Escape does.
class CloseBoxRule
{
public:
    enum class Outcome { HideToTray, HideToTrayAndTell, AskToQuit };

    // alreadyTold: the user was told before (a stored choice), so hiding says nothing.
    explicit CloseBoxRule(bool alreadyTold = false) : m_told(alreadyTold) {}

    Outcome closeBoxPressed(bool trayIconShown);
    bool told() const { return m_told; }
    static QString hiddenNotice();

private:
    bool m_told;
};
