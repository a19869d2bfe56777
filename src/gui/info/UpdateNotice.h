#pragma once

class Module1;
class QWidget;

// The update check as the main window runs it: asks the vendor's version file and, when a newer version is
// out, offers to open the home page.
class UpdateNotice
{
public:
    static void CheckForUpdate(Module1 &module, QWidget *owner);
    // The "Software Update" box; true when the user pressed OK.
    static bool ask(QWidget *owner);
};
