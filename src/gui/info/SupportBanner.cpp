#include "gui/info/SupportBanner.h"

#include "core/online/LinkService.h"
#include "core/online/VendorProtocol.h"
#include "core/settings/Module1.h"
#include "gui/TextFit.h"
#include "gui/Twips.h"

#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

namespace {

void place(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(Twips::px(left), Twips::px(top), Twips::px(width), Twips::px(height));
}

QFont sansSerif(double points)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

} // namespace

SupportBanner::SupportBanner(Module1 &module, const QIcon &icon, QWidget *parent) : QWidget(parent, Qt::Window), m(module)
{
    setObjectName(QStringLiteral("banner"));
    TextFit::useWindowFont(this);
    setWindowTitle(QStringLiteral("Tremorlight "));
    setWindowIcon(icon);
    resize(Twips::px(7170), Twips::px(1815));

    Label1 = new QLabel(QStringLiteral("Your help is needed to support this project"), this);
    place(Label1, 75, 60, 5835, 330);
    Label1->setFont(sansSerif(12));

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    place(Picture1, 30, 420, 7110, 1035);
    Picture1->setAutoFillBackground(true);
    QPalette white = Picture1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Picture1->setPalette(white);
    Picture1->installEventFilter(this);

    Label3 = new QLabel(QStringLiteral("How can your help make a difference"), Picture1);
    place(Label3, 135, 270, 6810, 585);
    QFont big = sansSerif(18);
    big.setUnderline(true);
    Label3->setFont(big);
    QPalette blue = Label3->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    Label3->setPalette(blue);
    Label3->installEventFilter(this);

    Label2 = new QLabel(
        QStringLiteral("This ad supports our free software. It will show 4 times only. Please click at least once. "
                       "Thank you"),
        this);
    place(Label2, 75, 1530, 7065, 210);
    for (QLabel *l : {Label1, Label2, Label3})
        TextFit::fit(l);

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
    if (event->type() == QEvent::MouseButtonRelease && (watched == Picture1 || watched == Label3)) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        auto *w = static_cast<QWidget *>(watched);
        if (mouse->button() == Qt::LeftButton && w->rect().contains(mouse->position().toPoint())) {
            if (m.links)
                m.links->OpenLink(VendorProtocol::homePage(m.servers()));
            return true; // the headline's click would reach the panel under it too
        }
    }
    return QWidget::eventFilter(watched, event);
}
