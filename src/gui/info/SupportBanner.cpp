#include "gui/info/SupportBanner.h"

#include "core/online/LinkService.h"
#include "core/online/VendorProtocol.h"
#include "core/settings/ServerConfig.h"
#include "gui/TextFit.h"
#include "gui/Twips.h"

#include <QBoxLayout>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

namespace {

// A label's font is fitted to the width the design gives it.
void fitTo(QLabel *label, int width)
{
    label->resize(Twips::px(width), label->sizeHint().height());
    TextFit::fit(label);
}

QFont sansSerif(double points)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

} // namespace

SupportBanner::SupportBanner(const ServerConfig &servers, LinkService &links, const QIcon &icon, QWidget *parent)
    : QWidget(parent, Qt::Window), m_servers(servers), m_links(links)
{
    setObjectName(QStringLiteral("supportBanner"));
    TextFit::useWindowFont(this);
    setWindowTitle(QStringLiteral("Tremorlight "));
    setWindowIcon(icon);
    resize(Twips::px(7170), Twips::px(1815));

    m_headingLabel = new QLabel(QStringLiteral("Your help is needed to support this project"), this);
    m_headingLabel->setObjectName(QStringLiteral("headingLabel"));
    m_headingLabel->setFont(sansSerif(12));
    fitTo(m_headingLabel, 5835);

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("panel"));
    m_panel->setAutoFillBackground(true);
    QPalette white = m_panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_panel->setPalette(white);
    m_panel->installEventFilter(this);

    m_headlineLink = new QLabel(QStringLiteral("How can your help make a difference"), m_panel);
    m_headlineLink->setObjectName(QStringLiteral("headlineLink"));
    QFont big = sansSerif(18);
    big.setUnderline(true);
    m_headlineLink->setFont(big);
    fitTo(m_headlineLink, 6810);
    QPalette blue = m_headlineLink->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    m_headlineLink->setPalette(blue);
    m_headlineLink->installEventFilter(this);

    m_noteLabel = new QLabel(
        QStringLiteral("This ad supports our free software. It will show 4 times only. Please click at least once. "
                       "Thank you"),
        this);
    m_noteLabel->setObjectName(QStringLiteral("noteLabel"));
    fitTo(m_noteLabel, 7065);

    auto *inPanel = new QVBoxLayout(m_panel);
    inPanel->setContentsMargins(Twips::px(105), 0, Twips::px(105), 0);
    inPanel->addWidget(m_headlineLink);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(Twips::px(30), Twips::px(60), Twips::px(30), Twips::px(60));
    column->setSpacing(Twips::px(30));
    column->addWidget(m_headingLabel);
    column->addWidget(m_panel, 1);
    column->addWidget(m_noteLabel);

    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void SupportBanner::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    raise();
    activateWindow();
}

bool SupportBanner::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && (watched == m_panel || watched == m_headlineLink)) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        auto *w = static_cast<QWidget *>(watched);
        if (mouse->button() == Qt::LeftButton && w->rect().contains(mouse->position().toPoint())) {
            m_links.openLink(VendorProtocol::homePage(m_servers));
            return true; // the headline's click would reach the panel under it too
        }
    }
    return QWidget::eventFilter(watched, event);
}
