#pragma once

#include <memory>

class LinkService;
class QMessageBox;
class QWidget;
class VendorService;

// The update check as the main window runs it: asks the vendor's version file and, when a newer version is
// out, offers to open the home page.
class UpdateNotice
{
public:
    // Both services outlive the check.
    static void checkForUpdate(VendorService &vendor, LinkService &links, QWidget *owner);
    // The "Software Update" box; true when the user pressed OK.
    static bool ask(QWidget *owner);
    // The box itself, not yet shown.
    static std::unique_ptr<QMessageBox> box(QWidget *owner);
};
