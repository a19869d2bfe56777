#include "gui/info/UpdateNotice.h"

#include "gui/AnswerBox.h"

#include <QMessageBox>

void UpdateNotice::ask(QWidget *owner, std::function<void()> ok)
{
    AnswerBox::open(box(owner).release(), [ok = std::move(ok)](QMessageBox::StandardButton answer) {
        if (answer == QMessageBox::Ok && ok)
            ok();
    });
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
