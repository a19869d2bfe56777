#pragma once

class QLineEdit;
class QString;

// How a box whose text is no value is marked: a red tint of the desktop's own field colour, and why in its
// tooltip.
class FieldMark
{
public:
    static void mark(QLineEdit *edit, const QString &why);
    static void clear(QLineEdit *edit);
};
