#pragma once

class QLabel;
class QWidget;

// The windows are laid out for narrow system fonts; the faces found here are often wider.
class TextFit
{
public:
    // The windows' default face and size (8.25 points), for a window and everything in it.
    static void useWindowFont(QWidget *window);
    // Keeps a one-line label's text inside its box: a condensed face first, then a smaller size (down to 70 %).
    static void fit(QLabel *label);
};
