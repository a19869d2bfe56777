#include "gui/tray/CloseBoxRule.h"

CloseBoxRule::Outcome CloseBoxRule::closeBoxPressed(bool trayIconShown)
{
    if (!trayIconShown)
        return Outcome::AskToQuit;
    if (m_told)
        return Outcome::HideToTray;
    m_told = true;
    return Outcome::HideToTrayAndTell;
}

QString CloseBoxRule::hiddenNotice()
{
    return QStringLiteral("Tremorlight keeps watching from the tray. Choose Quit in its menu to end it.");
}
