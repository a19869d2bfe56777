#include "gui/compact/CompactStrip.h"

#include "core/settings/Module1.h"
#include "core/settings/TextNumber.h"
#include "gui/compact/BarKeys.h"

#include <QKeyEvent>
#include <QScreen>

CompactStrip::CompactStrip(Module1 &module, WindowHub &hub, const QString &objectName, const char *placePrefix,
                           int left, int width, int screenFallback, QWidget *parent)
    : CompactDisplay(module, hub, objectName, parent), m_left(left), m_width(width), m_placePrefix(placePrefix),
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

void CompactStrip::afterStripKey(int)
{
}

void CompactStrip::storePlace()
{
    if (!m.settings().ticked(LiveSettings::KeepPosition))
        return;
    const QString p = QLatin1String(m_placePrefix);
    m.store().StoreSetting(p + QStringLiteral("Top"), TextNumber::withBlank(m_top));
    m.store().StoreSetting(p + QStringLiteral("Left"), TextNumber::withBlank(m_left));
    m.store().StoreSetting(p + QStringLiteral("Width"), TextNumber::withBlank(m_width));
}
