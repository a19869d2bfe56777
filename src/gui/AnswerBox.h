#pragma once

#include <QMessageBox>
#include <functional>

// A message box that does not wait for its answer. It is shown modal to the whole program, as the boxes that
// waited were, and the caller returns at once: timers, downloads and other windows go on while it is up. The
// answer comes through a callback once a button, Escape or the close box has closed it; then it deletes itself.
class AnswerBox
{
public:
    // The button that closed the box; NoButton when it was closed without one.
    using Answered = std::function<void(QMessageBox::StandardButton)>;
    // A Yes/No question as a window asks it, replaceable (tests): asks, returns, and later calls answered.
    using Question =
        std::function<void(const QString &title, const QString &text, std::function<void(bool yes)> answered)>;

    // A box of the standard buttons, defaultButton the one Return presses. answered does not run when the box
    // goes with its parent unanswered.
    static QMessageBox *open(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
                             QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
                             Answered answered);
    // The same for a box built already; the box is handed over.
    static QMessageBox *open(QMessageBox *box, Answered answered);
    // A question with Yes and No; answered(true) for Yes, false for No or a box closed without a button.
    static QMessageBox *askYesNo(QWidget *parent, const QString &title, const QString &text,
                                 QMessageBox::StandardButton defaultButton, std::function<void(bool yes)> answered);
};
