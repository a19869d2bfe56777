#include "feeds/EventFields.h"

#include <algorithm>

bool EventFields::set(int index, const QString &text)
{
    if (!has(index))
        return false;
    m_fields[index] = text;
    return true;
}

bool EventFields::setText(int index, QStringView text)
{
    if (!has(index))
        return false;
    QString &field = m_fields[index];
    const QChar *own = field.constData();
    const bool overlaps = !field.isNull() && text.data() >= own && text.data() < own + field.size();
    // A field shared with a copy of the record (a sink kept it) gets a buffer of its own.
    if (overlaps || !field.isDetached()) {
        field = text.toString();
        return true;
    }
    if (field.size() != text.size())
        field.resize(text.size());
    std::copy(text.begin(), text.end(), field.data());
    return true;
}

void EventFields::clear()
{
    for (QString &f : m_fields)
        f.clear();
}
