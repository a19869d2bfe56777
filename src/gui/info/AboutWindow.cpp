#include "gui/info/AboutWindow.h"

#include "core/online/LinkService.h"
#include "core/online/VendorProtocol.h"
#include "core/settings/ServerConfig.h"
#include "core/status/StatusModel.h"
#include "gui/TextFit.h"
#include "gui/Twips.h"
#include "core/settings/InfoTexts.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

namespace {

// A label as wide as the design has room for; its font is fitted to that width.
QLabel *namedLabel(QWidget *parent, const char *name, const QString &text, int width)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->resize(Twips::px(width), label->sizeHint().height());
    return label;
}

void setTextColour(QLabel *label, const QColor &colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

} // namespace

AboutWindow::AboutWindow(const ServerConfig &servers, const StatusModel &status, LinkService &links, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_servers(servers), m_status(status), m_links(links)
{
    setObjectName(QStringLiteral("aboutWindow"));
    TextFit::useWindowFont(this);
    setWindowTitle(QStringLiteral("Tremorlight 2007"));
    setFixedSize(Twips::px(5595), Twips::px(2790));
    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(back);

    // The caption-text colour of the desktop scheme; the nearest role here is the text on a highlight.
    const QColor captionText = palette().color(QPalette::HighlightedText);

    m_productLabel = namedLabel(this, "productLabel", QStringLiteral("Tremorlight Live"), 4860);
    QFont title(QStringLiteral("Arial Narrow"));
    title.setPointSizeF(14.25);
    title.setBold(true);
    title.setStretch(QFont::SemiCondensed);
    m_productLabel->setFont(title);
    setTextColour(m_productLabel, captionText);

    m_siteLink = namedLabel(this, "siteLink", VendorProtocol::siteText(m_servers), 5055);
    QFont site = m_siteLink->font();
    site.setPointSizeF(12);
    site.setBold(true);
    m_siteLink->setFont(site);
    setTextColour(m_siteLink, captionText);
    m_siteLink->setCursor(Qt::PointingHandCursor);
    m_siteLink->installEventFilter(this);

    m_supportLink = namedLabel(this, "supportLink", QStringLiteral("Support forum click here"), 2145);
    QFont small(QStringLiteral("MS Sans Serif"));
    small.setPointSizeF(8.25);
    small.setUnderline(true);
    m_supportLink->setFont(small);
    setTextColour(m_supportLink, QColor(224, 224, 224));
    m_supportLink->installEventFilter(this);

    m_usersOnlineLabel = new QLabel(this);
    m_usersOnlineLabel->setObjectName(QStringLiteral("usersOnlineLabel"));

    m_versionLabel = namedLabel(this, "versionLabel", QStringLiteral("version 3.2b8"), 1035);
    for (QLabel *l : {m_siteLink, m_versionLabel, m_productLabel, m_supportLink}) {
        TextFit::fit(l);
        l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_usersOnlineLabel);
    bottom->addStretch(1);
    bottom->addWidget(m_versionLabel);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(Twips::px(285), Twips::px(135), Twips::px(105), Twips::px(90));
    column->setSpacing(0);
    column->addWidget(m_productLabel);
    column->addStretch(2);
    column->addWidget(m_siteLink);
    column->addStretch(3);
    column->addWidget(m_supportLink);
    column->addLayout(bottom);

    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void AboutWindow::showEvent(QShowEvent *event)
{
    // A copy, taken as the window opens: it does not follow the counts while the window is up.
    if (!event->spontaneous()) {
        m_usersOnlineLabel->setText(m_status.usersOnline());
    }
    QWidget::showEvent(event);
}

bool AboutWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        auto *label = qobject_cast<QLabel *>(watched);
        // No service configured: no site to open.
        if (label && mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())
            && VendorProtocol::configured(m_servers)) {
            if (label == m_siteLink)
                open(InfoTexts::productsPage(m_siteLink->text()));
            else if (label == m_supportLink)
                open(InfoTexts::supportPage(m_siteLink->text()));
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AboutWindow::open(const QString &address)
{
    m_links.openLink(address);
}
