#include "gui/AnswerBox.h"

QMessageBox *AnswerBox::open(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
                             QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
                             Answered answered)
{
    auto *box = new QMessageBox(icon, title, text, buttons, parent);
    box->setDefaultButton(defaultButton);
    return open(box, std::move(answered));
}

QMessageBox *AnswerBox::open(QMessageBox *box, Answered answered)
{
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    QObject::connect(box, &QDialog::finished, box, [box, answered = std::move(answered)] {
        if (answered)
            answered(box->standardButton(box->clickedButton()));
    });
    box->show();
    return box;
}

QMessageBox *AnswerBox::askYesNo(QWidget *parent, const QString &title, const QString &text,
                                 QMessageBox::StandardButton defaultButton, std::function<void(bool yes)> answered)
{
    return open(parent, QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, defaultButton,
                [answered = std::move(answered)](QMessageBox::StandardButton answer) {
                    if (answered)
                        answered(answer == QMessageBox::Yes);
                });
}
