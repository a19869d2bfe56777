#pragma once

#include <QObject>

class QAction;
class QMenu;
class QWidget;

// The Last Events window's three pop-up menus: the event menu of the lists, the global menu of the
// "Global Monitor:" line and the help menu of the help icon. Only ever shown at the pointer.
class RecordsMenus : public QObject
{
    Q_OBJECT
public:
    explicit RecordsMenus(QWidget *owner);
    ~RecordsMenus() override;

    QMenu *Tmnu;
    QAction *mnuMapGoo;
    QAction *mnuOpenMap;
    QAction *mnuReportIt;
    QAction *mnuViewReps;
    QAction *mnuGrid;

    QMenu *TmnuGlobal;
    QAction *mnuGlobalInfo;
    QAction *mnuHmap;
    QAction *mnuWiki;
    QAction *mnuwikipassGoogle;

    QMenu *Thelp;
    QAction *mnuGoWeb;
    QAction *mnuHelp;
};
