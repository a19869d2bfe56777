#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QString>

// The tray icon's picture: the latest magnitude written on a square coloured by its strength.
class TrayIconPicture
{
public:
    // A square of side pixels; without a magnitude that reads as a number, a null image.
    static QImage draw(const QString &magnitude, int side);
    // Every tray size in one icon; the program's own icon when there is no magnitude.
    static QIcon icon(const QString &magnitude, const QIcon &programIcon);
    // The square's colour: green below 3, yellow below 5, orange below 6, red from 6.
    static QColor groundFor(double magnitude);
    // The number as written on the icon: one decimal ("6.3", "10").
    static QString label(double magnitude);
};
