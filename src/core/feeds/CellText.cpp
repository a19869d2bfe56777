#include "core/feeds/CellText.h"

#include <QString>

qsizetype CellText::cutLength(QStringView text)
{
    const bool splitsPair = text.at(kMaxChars - 1).isHighSurrogate() && text.at(kMaxChars).isLowSurrogate();
    return splitsPair ? kMaxChars - 1 : kMaxChars;
}

QByteArray CellText::cutUtf8(QByteArrayView field)
{
    // A character takes at least one byte.
    if (field.size() <= kMaxChars)
        return field.toByteArray();
    const QString text = QString::fromUtf8(field);
    return text.size() <= kMaxChars ? field.toByteArray() : cut(text).toUtf8();
}
