#pragma once

#include <QList>

class QMessageBox;

// The message boxes the windows leave open while they wait for an answer, found after the action returned.
class OpenBoxes
{
public:
    // Every box on screen, in no set order.
    static QList<QMessageBox *> shown();
    // The one box on screen; null when there is none or more than one.
    static QMessageBox *only();
};
