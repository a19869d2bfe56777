#include "gui/info/UpdateNotice.h"

#include "core/online/LinkService.h"
#include "core/online/VendorService.h"
#include "core/settings/Module1.h"

#include <QMessageBox>
#include <QPointer>

void UpdateNotice::CheckForUpdate(Module1 &m, QWidget *owner)
{
    if (!m.vendor)
        return;
    const QPointer<QWidget> window(owner);
    m.vendor->CheckForUpdate([&m, window, owned = owner != nullptr](VendorService::Update update) {
        // A window closed while the check ran asks nothing.
        if (update != VendorService::Update::Available || (owned && !window))
            return;
        if (ask(window) && m.links)
            m.links->OpenHomePage();
    });
}

bool UpdateNotice::ask(QWidget *owner)
{
    return box(owner)->exec() == QMessageBox::Ok;
}

std::unique_ptr<QMessageBox> UpdateNotice::box(QWidget *owner)
{
    auto box = std::make_unique<QMessageBox>(
        QMessageBox::NoIcon, QStringLiteral("Software Update"),
        QStringLiteral("A new version of Tremorlight is available.\nPress Ok to open Tremorlight website"),
        QMessageBox::Ok | QMessageBox::Cancel, owner);
    box->setObjectName(QStringLiteral("softwareUpdateNotice"));
    return box;
}
