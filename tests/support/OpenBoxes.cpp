#include "OpenBoxes.h"

#include <QApplication>
#include <QMessageBox>

QList<QMessageBox *> OpenBoxes::shown()
{
    QList<QMessageBox *> boxes;
    // A box with a parent is a window of its own, so it is among the top-level widgets too.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
            boxes << box;
    return boxes;
}

QMessageBox *OpenBoxes::only()
{
    const QList<QMessageBox *> boxes = shown();
    return boxes.size() == 1 ? boxes.first() : nullptr;
}
