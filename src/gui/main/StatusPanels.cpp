#include "gui/main/StatusPanels.h"

#include "core/status/StatusModel.h"
#include "gui/Twips.h"

#include <QLabel>

StatusPanels::StatusPanels(StatusModel &status, QWidget *parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("statusBar"));
    const char *names[3] = {"messagePanel", "lastRefreshPanel", "autoRefreshPanel"};
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setObjectName(QLatin1String(names[i]));
        m_panels[i]->setFrameShape(QFrame::StyledPanel);
        m_panels[i]->setFrameShadow(QFrame::Sunken);
        m_panels[i]->setMinimumWidth(Twips::px(1440));
        m_panels[i]->setText(status.status(i + 1));
        addWidget(m_panels[i], i == 2 ? 0 : (i == 0 ? 1 : 2));
    }
    // The real-time events' state, shown only while they are on.
    m_live = new QLabel(status.live(), this);
    m_live->setObjectName(QStringLiteral("livePanel"));
    m_live->setFrameShape(QFrame::StyledPanel);
    m_live->setFrameShadow(QFrame::Sunken);
    m_live->setVisible(!m_live->text().isEmpty());
    addPermanentWidget(m_live);
    connect(&status, &StatusModel::liveChanged, this, &StatusPanels::showLive);
    connect(&status, &StatusModel::statusChanged, this, [this](int panel, const QString &text) {
        if (panel >= 1 && panel <= 3)
            m_panels[panel - 1]->setText(text);
    });
}

void StatusPanels::showLive(const QString &text)
{
    m_live->setText(text);
    m_live->setVisible(!text.isEmpty());
}
