#pragma once

#include <QString>

class Module1;

// One store's word to the user about its failure ("Cannot write history.dat: No space left on device"): said
// once, in status panel 1 and on standard error, and said again only after the store has worked in between or
// fails for another reason.
class ProblemNote
{
public:
    explicit ProblemNote(Module1 &m) : m(m) {}

    void fail(const QString &text);
    // The store works again: a word of it still in the status bar goes.
    void clear();
    const QString &said() const { return m_said; }

private:
    Module1 &m;
    QString m_said;
};
