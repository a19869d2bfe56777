#pragma once

#include <memory>

class Module1;
class QMessageBox;
class QWidget;

// The update check as the main window runs it: asks the vendor's version file and, when a newer version is
// out, offers to open the home page.
class UpdateNotice
{
public:
    static void CheckForUpdate(Module1 &module, QWidget *owner);
    // The "Software Update" box; true when the user pressed OK.
    static bool ask(QWidget *owner);
    // The box itself, not yet shown.
    static std::unique_ptr<QMessageBox> box(QWidget *owner);
};
