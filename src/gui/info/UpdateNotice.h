#pragma once

#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

// The box the main window's update check shows when a newer version is out: it offers to open the home page.
class UpdateNotice
{
public:
    // Opens the "Software Update" box and returns; ok runs when the user presses OK.
    static void ask(QWidget *owner, std::function<void()> ok);
    // The box itself, not yet shown.
    static std::unique_ptr<QMessageBox> box(QWidget *owner);
};
