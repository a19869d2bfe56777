#include "gui/main/SideBar.h"

#include "gui/Twips.h"
#include "gui/main/LinkLabel.h"
#include "gui/main/ReportWidgets.h"

#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

SideBar::SideBar(QWidget *parent) : QGroupBox(QString(), parent)
{
    setObjectName(QStringLiteral("sideBar"));
    buildButtons();

    m_helpIcon = ReportWidgets::label(this, "helpIcon", QString());
    m_helpIcon->setPixmap(QIcon(QStringLiteral(":/mainwindow/help.svg"))
                              .pixmap(QSize(Twips::px(240), Twips::px(240)), devicePixelRatio()));
    m_helpIcon->setCursor(Qt::PointingHandCursor);
    m_helpIcon->setToolTip(QStringLiteral("Help"));

    m_hitMapLink = ReportWidgets::link(this, "hitMapLink", QStringLiteral("Hit map"));
    m_snapshotRetryLink = ReportWidgets::link(this, "snapshotRetryLink", QStringLiteral("Refresh"));
    m_snapshotRetryLink->setEnabled(false);
    m_aboutLink = ReportWidgets::link(this, "aboutLink", QStringLiteral("About"));
    m_localGraphLink = ReportWidgets::link(this, "localGraphLink", QStringLiteral("LG"));
    m_localGraphLink->hide();
    layOut();
}

void SideBar::buildButtons()
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setOrientation(Qt::Vertical);
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_toolBar->setIconSize(QSize(26, 26));
    struct Picture
    {
        const char *image;
        const char *tip;
        bool twoState;
        const char *name;
    };
    const Picture buttons[ButtonCount] = {
        {"onoff", "Auto Refresh", true, "autoRefreshAction"}, {"config", "Settings", true, "settingsAction"},
        {"lng", "Long Tag", false, "longTagAction"},          {"sht", "Short Bar", false, "shortBarAction"},
        {"tall", "Square Bar", false, "squareBarAction"},     {"quit", "Quit", false, "quitAction"}};
    for (int i = 0; i < ButtonCount; ++i) {
        QAction *a =
            m_toolBar->addAction(QIcon(QStringLiteral(":/mainwindow/%1.svg").arg(QLatin1String(buttons[i].image))),
                                 QLatin1String(buttons[i].tip));
        a->setObjectName(QLatin1String(buttons[i].name));
        a->setCheckable(buttons[i].twoState);
        m_buttons[i] = a;
        // Reachable with Tab, and named for screen readers (the buttons show only pictures).
        if (QWidget *button = m_toolBar->widgetForAction(a)) {
            button->setFocusPolicy(Qt::TabFocus);
            button->setAccessibleName(QLatin1String(buttons[i].tip));
        }
    }
    // Switching auto refresh on enables the compact displays.
    setCompactDisplaysEnabled(false);
}

void SideBar::setCompactDisplaysEnabled(bool on)
{
    for (int i = LongTag; i <= SquareBar; ++i)
        m_buttons[i]->setEnabled(on);
}

void SideBar::layOut()
{
    auto *side = new QVBoxLayout(this);
    side->setContentsMargins(Twips::px(45), 0, Twips::px(30), Twips::px(60));
    side->setSpacing(Twips::px(150));
    side->addWidget(m_helpIcon, 0, Qt::AlignRight);
    side->addWidget(m_toolBar, 0, Qt::AlignHCenter);
    for (QWidget *w : {static_cast<QWidget *>(m_hitMapLink), static_cast<QWidget *>(m_snapshotRetryLink),
                       static_cast<QWidget *>(m_aboutLink), static_cast<QWidget *>(m_localGraphLink)})
        side->addWidget(w);
    side->addStretch(1);
}
