#include "gui/tray/TrayIcon.h"

#include "gui/tray/CloseBoxRule.h"
#include "gui/tray/TrayIconPicture.h"

TrayIcon::TrayIcon(const QIcon &programIcon, QObject *parent)
    : QObject(parent), m_programIcon(programIcon), m_icon(programIcon)
{
    m_actions[int(Entry::ShowLastEvents)] = m_menu.addAction(QStringLiteral("Show Last Events"));
    m_actions[int(Entry::RefreshNow)] = m_menu.addAction(QStringLiteral("Refresh now"));
    QAction *autoRefresh = m_menu.addAction(QStringLiteral("Auto refresh"));
    autoRefresh->setCheckable(true);
    m_actions[int(Entry::AutoRefresh)] = autoRefresh;
    m_menu.addSeparator();
    m_actions[int(Entry::Settings)] = m_menu.addAction(QStringLiteral("Settings"));
    m_actions[int(Entry::Quit)] = m_menu.addAction(QStringLiteral("Quit"));

    connect(action(Entry::ShowLastEvents), &QAction::triggered, this, &TrayIcon::showEventsRequested);
    connect(action(Entry::RefreshNow), &QAction::triggered, this, &TrayIcon::refreshRequested);
    // triggered, not toggled: setAutoRefresh() must not look like the user's choice.
    connect(autoRefresh, &QAction::triggered, this, &TrayIcon::autoRefreshToggled);
    connect(action(Entry::Settings), &QAction::triggered, this, &TrayIcon::settingsRequested);
    connect(action(Entry::Quit), &QAction::triggered, this, &TrayIcon::quitRequested);
    connect(&m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            emit showEventsRequested();
    });
    m_icon.setContextMenu(&m_menu);
    m_icon.setToolTip(QStringLiteral("Tremorlight"));
}

bool TrayIcon::trayAvailable()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::show()
{
    m_icon.show();
}

void TrayIcon::hide()
{
    m_icon.hide();
}

bool TrayIcon::isShown() const
{
    return m_icon.isVisible();
}

void TrayIcon::setLatestMagnitude(const QString &magnitude)
{
    m_magnitude = magnitude.trimmed();
    m_icon.setIcon(TrayIconPicture::icon(m_magnitude, m_programIcon));
}

void TrayIcon::setToolTip(const QString &text)
{
    m_icon.setToolTip(text);
}

QString TrayIcon::toolTip() const
{
    return m_icon.toolTip();
}

void TrayIcon::setAutoRefresh(bool on)
{
    action(Entry::AutoRefresh)->setChecked(on);
}

void TrayIcon::tellHidden()
{
    m_icon.showMessage(QStringLiteral("Tremorlight"), CloseBoxRule::hiddenNotice(), m_programIcon);
}

QAction *TrayIcon::action(Entry entry) const
{
    return m_actions[int(entry)];
}
