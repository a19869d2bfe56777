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

    QMenu *m_eventMenu;
    QAction *m_mapQueryAction;
    QAction *m_eventInfoAction;
    QAction *m_submitReportAction;
    QAction *m_viewReportsAction;
    QAction *m_gridLinesAction;

    QMenu *m_globalMenu;
    QAction *m_globalInfoAction;
    QAction *m_hitMapAction;
    QAction *m_wikiAction;
    QAction *m_wikiSearchAction;

    QMenu *m_helpMenu;
    QAction *m_homePageAction;
    QAction *m_helpDocumentAction;
};
