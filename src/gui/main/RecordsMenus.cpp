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
    Tmnu = popup(owner, "Tmnu", QStringLiteral("Menu"));
    mnuMapGoo = item(Tmnu, "mnuMapGoo", QStringLiteral("Open in Google Maps"));
    mnuOpenMap = item(Tmnu, "mnuOpenMap", QStringLiteral("More Info"));
    mnuReportIt = item(Tmnu, "mnuReportIt", QStringLiteral("Submit Report"));
    mnuViewReps = item(Tmnu, "mnuViewReps", QStringLiteral("View Reports"));
    Tmnu->addSeparator();
    mnuGrid = item(Tmnu, "mnuGrid", QStringLiteral("Grid lines"), true);

    TmnuGlobal = popup(owner, "TmnuGlobal", QStringLiteral("Global Menu"));
    mnuGlobalInfo = item(TmnuGlobal, "mnuGlobalInfo", QStringLiteral("More Info"));
    mnuHmap = item(TmnuGlobal, "mnuHmap", QStringLiteral("Hit Map"), true);
    mnuWiki = item(TmnuGlobal, "mnuWiki", QStringLiteral("Consult Wiki"));
    mnuwikipassGoogle = item(TmnuGlobal, "mnuwikipassGoogle", QStringLiteral("Wiki through Google"));

    Thelp = popup(owner, "Thelp", QStringLiteral("Hlp"));
    mnuGoWeb = item(Thelp, "mnuGoWeb", QStringLiteral("Web Home"));
    mnuHelp = item(Thelp, "mnuHelp", QStringLiteral("Help Document"));
}

RecordsMenus::~RecordsMenus() = default;
