#include "gui/main/RecordsMenus.h"

#include <QAction>
#include <QMenu>

namespace {

QAction *item(QMenu *menu, const char *name, const QString &caption, bool checkable = false)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setCheckable(checkable);
    return action;
}

QMenu *popup(QWidget *owner, const char *name, const QString &caption)
{
    auto *menu = new QMenu(caption, owner);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

} // namespace

RecordsMenus::RecordsMenus(QWidget *owner) : QObject(owner)
{
    m_eventMenu = popup(owner, "eventMenu", QStringLiteral("Menu"));
    m_mapQueryAction = item(m_eventMenu, "mapQueryAction", QStringLiteral("Open in Google Maps"));
    m_eventInfoAction = item(m_eventMenu, "eventInfoAction", QStringLiteral("More Info"));
    m_submitReportAction = item(m_eventMenu, "submitReportAction", QStringLiteral("Submit Report"));
    m_viewReportsAction = item(m_eventMenu, "viewReportsAction", QStringLiteral("View Reports"));
    m_eventMenu->addSeparator();
    m_gridLinesAction = item(m_eventMenu, "gridLinesAction", QStringLiteral("Grid lines"), true);

    m_globalMenu = popup(owner, "globalMenu", QStringLiteral("Global Menu"));
    m_globalInfoAction = item(m_globalMenu, "globalInfoAction", QStringLiteral("More Info"));
    m_hitMapAction = item(m_globalMenu, "hitMapAction", QStringLiteral("Hit Map"), true);
    m_wikiAction = item(m_globalMenu, "wikiAction", QStringLiteral("Consult Wiki"));
    m_wikiSearchAction = item(m_globalMenu, "wikiSearchAction", QStringLiteral("Wiki through Google"));

    m_helpMenu = popup(owner, "helpMenu", QStringLiteral("Hlp"));
    m_homePageAction = item(m_helpMenu, "homePageAction", QStringLiteral("Web Home"));
    m_helpDocumentAction = item(m_helpMenu, "helpDocumentAction", QStringLiteral("Help Document"));
}

RecordsMenus::~RecordsMenus() = default;
