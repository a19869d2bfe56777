#include "gui/compact/CompactDisplay.h"

#include "core/online/LinkService.h"
#include "core/online/VendorProtocol.h"
#include "core/settings/LiveSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/status/StatusModel.h"
#include "gui/WindowHub.h"
#include "gui/compact/CompactTexts.h"
#include "gui/compact/OnTopChoice.h"
#include "platform/WindowDrag.h"
#include "platform/WindowSystem.h"

#include <QAction>
#include <QMenu>

CompactDisplay::CompactDisplay(const Services &services, WindowHub &hub, const QString &objectName, QWidget *parent)
    : QWidget(parent), m_services(services), m_hub(hub), m_menu(new QMenu(QStringLiteral("Menu"), this)),
      m_drag(std::make_unique<WindowDrag>(this))
{
    setObjectName(objectName);
    WindowSystem::makeCompact(this, false);
    setFocusPolicy(Qt::StrongFocus);
}

CompactDisplay::~CompactDisplay() = default;

QAction *CompactDisplay::addEntry(QMenu *menu, const char *name, const QString &caption, std::function<void()> slot)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    connect(a, &QAction::triggered, this, [slot = std::move(slot)] { slot(); });
    return a;
}

QAction *CompactDisplay::addEntry(const char *name, const QString &caption, std::function<void()> slot)
{
    return addEntry(m_menu, name, caption, std::move(slot));
}

void CompactDisplay::addHitMapEntry(QMenu *menu, const char *name, const QString &caption)
{
    m_mnuHitMap = addEntry(menu, name, caption, [this] { followHitMapCheck(); });
    m_mnuHitMap->setCheckable(true);
}

void CompactDisplay::addOnTopEntry(QMenu *menu, const char *name, const QString &caption)
{
    m_mnuTop = addEntry(menu, name, caption, [this] {
        applyOnTop();
        OnTopChoice::store(m_services.store, m_mnuTop->isChecked());
    });
    m_mnuTop->setCheckable(true);
}

void CompactDisplay::followHitMapCheck()
{
    if (m_mnuHitMap->isChecked())
        m_hub.showHitMap();
    else
        m_hub.hideHitMap();
}

QAction *CompactDisplay::action(const QString &name) const
{
    return m_menu->findChild<QAction *>(name);
}

void CompactDisplay::clearHitMapCheck()
{
    m_mnuHitMap->setChecked(false);
}

void CompactDisplay::applyOnTop()
{
    WindowSystem::setOnTop(this, m_mnuTop->isChecked());
}

void CompactDisplay::applyOpacity(int opacity)
{
    WindowSystem::setOpacity(this, opacity);
}

bool CompactDisplay::dragPress(const QMouseEvent *event)
{
    return m_drag->press(event);
}

bool CompactDisplay::dragMove(const QMouseEvent *event)
{
    return m_drag->move(event);
}

void CompactDisplay::dragRelease()
{
    m_drag->release();
}

void CompactDisplay::openLink(const QString &target)
{
    if (!target.isEmpty())
        m_services.links.openLink(target);
}

void CompactDisplay::openPageLink(const QString &address)
{
    if (!address.isEmpty())
        m_services.links.openPageLink(address);
}

void CompactDisplay::openEventInfo()
{
    openPageLink(m_services.links.eventInfoLink());
}

void CompactDisplay::openHomePage()
{
    openLink(VendorProtocol::homePage(m_services.servers));
}

void CompactDisplay::setBackground(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void CompactDisplay::setTextColour(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    if (p.color(QPalette::WindowText) == c)
        return;
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

void CompactDisplay::setBold(QWidget *w, bool bold)
{
    if (w->font().bold() == bold)
        return;
    QFont f = w->font();
    f.setBold(bold);
    w->setFont(f);
}

void CompactDisplay::showWorldTip(QWidget *tag)
{
    if (m_services.settings.ticked(LiveSettings::WorldSnapshot))
        tag->setToolTip(CompactTexts::worldToolTip(m_services.status.globalMonitor().caption));
}
