#include "WindowFit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QWidget>

namespace WindowFit {

namespace {

QString nameOf(const QWidget *w)
{
    const QString name = w->objectName().isEmpty() ? QStringLiteral("?") : w->objectName();
    return QStringLiteral("%1 (%2)").arg(name, QString::fromLatin1(w->metaObject()->className()));
}

QString rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Children a container scrolls or stacks may lie outside it or on each other by design.
bool laysOutFreely(const QWidget *w)
{
    return qobject_cast<const QAbstractScrollArea *>(w) || qobject_cast<const QStackedWidget *>(w)
           || (w->parentWidget() && qobject_cast<const QAbstractScrollArea *>(w->parentWidget()));
}

// A picture: a label that shows an image, or a widget that paints all of itself (a map, a drawing).
bool isPicture(const QWidget *w)
{
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return !label->pixmap().isNull();
    return w->testAttribute(Qt::WA_OpaquePaintEvent);
}

// A text drawn on a picture on purpose (a number on a column's icon, a toggle on the map's margin): a label
// with text above a picture it overlaps. `upper` is the one higher in the stacking order.
bool drawnOnPicture(const QWidget *lower, const QWidget *upper)
{
    const auto *label = qobject_cast<const QLabel *>(upper);
    return label && label->pixmap().isNull() && !label->text().isEmpty() && isPicture(lower);
}

// A single-line text that needs more room than it has is cut off.
void checkText(const QWidget *w, QStringList &out)
{
    QSize need;
    if (const auto *label = qobject_cast<const QLabel *>(w)) {
        if (label->text().isEmpty() || label->wordWrap() || !label->pixmap().isNull())
            return;
        need = label->minimumSizeHint();
    } else if (const auto *button = qobject_cast<const QAbstractButton *>(w)) {
        if (button->text().isEmpty())
            return;
        need = button->minimumSizeHint();
    } else if (qobject_cast<const QLineEdit *>(w)) {
        // A combo box's own edit is sized by the box's style, not by the edit's hint.
        if (qobject_cast<const QComboBox *>(w->parentWidget()))
            return;
        need = QSize(0, w->minimumSizeHint().height());
    } else {
        return;
    }
    if (w->width() < need.width() || w->height() < need.height())
        out << QStringLiteral("%1 is %2x%3 but its text needs %4x%5")
                   .arg(nameOf(w))
                   .arg(w->width())
                   .arg(w->height())
                   .arg(need.width())
                   .arg(need.height());
}

void checkChildren(const QWidget *parent, QStringList &out)
{
    QList<const QWidget *> shown;
    for (const QObject *o : parent->children()) {
        const auto *child = qobject_cast<const QWidget *>(o);
        if (!child || child->isWindow() || !child->isVisibleTo(parent))
            continue;
        shown << child;
        checkText(child, out);
        if (!laysOutFreely(parent) && !parent->rect().contains(child->geometry()))
            out << QStringLiteral("%1 at %2 is cut off by %3 (%4)")
                       .arg(nameOf(child), rectText(child->geometry()), nameOf(parent), rectText(parent->rect()));
        checkChildren(child, out);
    }
    if (laysOutFreely(parent))
        return;
    for (int i = 0; i < shown.size(); ++i)
        for (int j = i + 1; j < shown.size(); ++j)
            // Children come in stacking order: shown[j] lies above shown[i].
            if (shown[i]->geometry().intersects(shown[j]->geometry()) && !drawnOnPicture(shown[i], shown[j]))
                out << QStringLiteral("%1 at %2 overlaps %3 at %4")
                           .arg(nameOf(shown[i]), rectText(shown[i]->geometry()), nameOf(shown[j]),
                                rectText(shown[j]->geometry()));
}

} // namespace

QSize screenForScale(qreal scale)
{
    return scale > 1 ? QSize(qRound(1920 / scale), qRound(1080 / scale)) : QSize(1366, 768);
}

QStringList problems(QWidget *window, QSize screen, int frame)
{
    QStringList out;
    const QSize room(screen.width(), screen.height() - frame);
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    if (least.width() > room.width() || least.height() > room.height())
        out << QStringLiteral("%1 needs at least %2x%3 on a screen with room for %4x%5")
                   .arg(nameOf(window))
                   .arg(least.width())
                   .arg(least.height())
                   .arg(room.width())
                   .arg(room.height());
    window->resize(window->size().boundedTo(room).expandedTo(least));
    if (!window->isVisible())
        window->show();
    // Layouts asked to rearrange (on showing, or after a text changed) do so before anything is measured.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    checkChildren(window, out);
    return out;
}

} // namespace WindowFit
