#include "gui/TextFit.h"

#include <QFontMetrics>
#include <QLabel>
#include <QWidget>

void TextFit::useWindowFont(QWidget *window)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(8.25);
    window->setFont(f);
}

void TextFit::fit(QLabel *label)
{
    const int room = label->contentsRect().width();
    const QString text = label->text();
    auto fits = [&](const QFont &f) { return QFontMetrics(f).horizontalAdvance(text) <= room; };
    QFont f = label->font();
    if (text.isEmpty() || fits(f))
        return;
    for (int stretch : {QFont::SemiCondensed, QFont::Condensed}) {
        f.setStretch(stretch);
        if (fits(f)) {
            label->setFont(f);
            return;
        }
    }
    const double original = f.pointSizeF();
    for (double size = original - 0.25; size >= original * 0.7; size -= 0.25) {
        f.setPointSizeF(size);
        if (fits(f))
            break;
    }
    label->setFont(f);
}
