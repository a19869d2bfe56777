#pragma once

#include <QString>

class StatusModel;

// One store's word to the user about its failure ("Cannot write history.dat: No space left on device"): said
// once, in status panel 1 and on standard error, and said again only after the store has worked in between or
// fails for another reason.
class ProblemNote
{
public:
    explicit ProblemNote(StatusModel &status) : m_status(status) {}

    void fail(const QString &text);
    // The store works again: a word of it still in the status bar goes.
    void clear();
    const QString &said() const { return m_said; }

private:
    StatusModel &m_status;
    QString m_said;
};
