#include "gui/compact/CompactStrip.h"

#include "core/settings/LiveSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/status/ProgramExit.h"
#include "gui/WindowHub.h"
#include "gui/compact/BarKeys.h"
#include "gui/compact/OnTopChoice.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>

CompactStrip::CompactStrip(const CompactDisplay::Services &services, WindowHub &hub, const QString &objectName,
                           const SettingsCatalogue::StripPlace &place, int left, int width, int screenFallback,
                           QWidget *parent)
    : CompactDisplay(services, hub, objectName, parent), m_left(left), m_width(width), m_place(place),
      m_screenFallback(screenFallback)
{
}

void CompactStrip::setBarTop(int twips)
{
    m_top = twips;
    applyPlace();
}

int CompactStrip::screenWidthTwips() const
{
    const QScreen *s = screen();
    return s ? s->geometry().width() * 15 : m_screenFallback;
}

void CompactStrip::keyReleaseEvent(QKeyEvent *event)
{
    if (event->isAutoRepeat())
        return;
    switch (BarKeys::apply(event->key(), kStep, m_width, screenWidthTwips(), m_top, m_left)) {
    case BarKeys::Effect::Narrower:
        resizeBy(-kStep);
        break;
    case BarKeys::Effect::Wider:
        resizeBy(kStep);
        break;
    case BarKeys::Effect::HomePage:
        openHomePage();
        break;
    case BarKeys::Effect::Placed:
    case BarKeys::Effect::None:
        break;
    }
    afterStripKey(event->key());
    applyPlace();
    storePlace();
}

void CompactStrip::addMenuEnd(const char *aboutName)
{
    m_menu->addSeparator()->setObjectName(QStringLiteral("sep2"));
    addOnTopEntry(m_menu, "mnuTop", QStringLiteral("On Top"));
    addEntry(m_menu, aboutName, QStringLiteral("About"), [this] { m_hub.showAbout(); });
    addEntry(m_menu, "mnuQuit", QStringLiteral("Exit"), [this] { m_services.programExit.quitProgram(); });
}

void CompactStrip::readOnTop()
{
    m_mnuTop->setChecked(OnTopChoice::read(m_services.store));
}

void CompactStrip::afterStripKey(int)
{
}

void CompactStrip::storePlace()
{
    if (!m_services.settings.ticked(LiveSettings::KeepPosition))
        return;
    m_services.store.storeNumber(m_place.top, m_top);
    m_services.store.storeNumber(m_place.left, m_left);
    m_services.store.storeNumber(m_place.width, m_width);
}
