#include "gui/TwipsPlace.h"

#include "gui/Twips.h"

#include <QWidget>

QRect TwipsPlace::rect(int left, int top, int width, int height)
{
    return QRect(Twips::px(left), Twips::px(top), Twips::px(width), Twips::px(height));
}

void TwipsPlace::place(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(rect(left, top, width, height));
}
