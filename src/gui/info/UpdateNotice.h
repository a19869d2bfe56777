#pragma once

#include <functional>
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
    // Both services outlive the check and the box it may leave open.
    static void checkForUpdate(VendorService &vendor, LinkService &links, QWidget *owner);
    // Opens the "Software Update" box and returns; ok runs when the user presses OK.
    static void ask(QWidget *owner, std::function<void()> ok);
    // The box itself, not yet shown.
    static std::unique_ptr<QMessageBox> box(QWidget *owner);
};
