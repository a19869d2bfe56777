#pragma once

#include <QString>

// The main window's "Global Monitor:" line: its text, its tag (the event page) and its tool tip.
struct GlobalMonitor
{
    QString caption;
    QString tag;
    QString toolTip;
};
