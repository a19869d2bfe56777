#include "gui/info/AboutWindow.h"

#include "core/online/LinkService.h"
#include "core/online/VendorProtocol.h"
#include "core/settings/Module1.h"
#include "gui/TextFit.h"
#include "gui/Twips.h"
#include "core/settings/InfoTexts.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

namespace {

QLabel *placeLabel(QWidget *parent, const QString &text, int left, int top, int width, int height)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(Twips::px(left), Twips::px(top), Twips::px(width), Twips::px(height));
    return label;
}

void setTextColour(QLabel *label, const QColor &colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

} // namespace

AboutWindow::AboutWindow(Module1 &module, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m(module)
{
    setObjectName(QStringLiteral("Aboutfrm"));
    TextFit::useWindowFont(this);
    setWindowTitle(QStringLiteral("Tremorlight 2007"));
    setFixedSize(Twips::px(5595), Twips::px(2790));
    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(back);

    // The caption-text colour of the desktop scheme; the nearest role here is the text on a highlight.
    const QColor captionText = palette().color(QPalette::HighlightedText);

    Label3 = placeLabel(this, QStringLiteral("Tremorlight Live"), 285, 135, 4860, 540);
    QFont title(QStringLiteral("Arial Narrow"));
    title.setPointSizeF(14.25);
    title.setBold(true);
    title.setStretch(QFont::SemiCondensed);
    Label3->setFont(title);
    setTextColour(Label3, captionText);

    Label1 = placeLabel(this, VendorProtocol::siteText(m.servers()), 300, 1005, 5055, 540);
    QFont site = Label1->font();
    site.setPointSizeF(12);
    site.setBold(true);
    Label1->setFont(site);
    setTextColour(Label1, captionText);
    Label1->setCursor(Qt::PointingHandCursor);
    Label1->installEventFilter(this);

    Label6 = placeLabel(this, QStringLiteral("Support forum click here"), 315, 2160, 2145, 270);
    QFont small(QStringLiteral("MS Sans Serif"));
    small.setPointSizeF(8.25);
    small.setUnderline(true);
    Label6->setFont(small);
    setTextColour(Label6, QColor(224, 224, 224));
    Label6->installEventFilter(this);

    Label5 = new QLabel(this);
    Label5->move(Twips::px(270), Twips::px(2460));

    Label2 = placeLabel(this, QStringLiteral("version 3.2b8"), 4455, 2460, 1035, 240);
    for (QLabel *l : {Label1, Label2, Label3, Label6})
        TextFit::fit(l);

    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void AboutWindow::showEvent(QShowEvent *event)
{
    // A copy, taken as the window opens: it does not follow the counts while the window is up.
    if (!event->spontaneous()) {
        Label5->setText(m.usersOnline());
        Label5->adjustSize();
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
            && VendorProtocol::configured(m.servers())) {
            if (label == Label1)
                open(InfoTexts::productsPage(Label1->text()));
            else if (label == Label6)
                open(InfoTexts::supportPage(Label1->text()));
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AboutWindow::open(const QString &address)
{
    if (m.links)
        m.links->OpenLink(address);
}
