#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

// The longest text an event cell keeps. A page's longer field is cut where it is read, and a stored line's
// longer field where it is loaded, so that the lists, the labels and the files only ever hold cut text: laying
// out a field of megabytes kept the window from answering for seconds.
class CellText
{
public:
    static constexpr qsizetype kMaxChars = 1000;

    // The text's first kMaxChars characters (one fewer when the last would be half of a surrogate pair).
    static QStringView cut(QStringView text)
    {
        return text.size() <= kMaxChars ? text : text.first(cutLength(text));
    }
    // A UTF-8 field cut the same way; the field itself when it needs no cut.
    static QByteArray cutUtf8(QByteArrayView field);

private:
    static qsizetype cutLength(QStringView text);
};
