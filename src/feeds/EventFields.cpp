#include "feeds/EventFields.h"

bool EventFields::set(int index, const QString &text)
{
    if (!has(index))
        return false;
    m_fields[index] = text;
    return true;
}

void EventFields::clear()
{
    for (QString &f : m_fields)
        f.clear();
}
