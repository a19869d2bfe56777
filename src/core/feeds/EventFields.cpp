#include "core/feeds/EventFields.h"

#include "core/feeds/CellText.h"

#include <algorithm>

EventFields::EventFields(int lastIndex) : m_views(size_t(qMax(0, lastIndex + 1))), m_own(qMax(0, lastIndex + 1)) {}

EventFields::EventFields(const EventFields &other) : m_views(other.m_views.size()), m_own(other.m_own.size())
{
    for (int k = 0; k <= lastIndex(); ++k)
        setText(k, other.m_views[k]);
}

EventFields &EventFields::operator=(const EventFields &other)
{
    if (this == &other)
        return *this;
    m_views.resize(other.m_views.size());
    m_own.resize(other.m_own.size());
    for (int k = 0; k <= lastIndex(); ++k)
        setText(k, other.m_views[k]);
    return *this;
}

bool EventFields::setText(int index, QStringView text)
{
    if (!has(index))
        return false;
    text = CellText::cut(text);
    QString &field = m_own[index];
    const QChar *own = field.constData();
    const bool overlaps = !field.isNull() && text.data() >= own && text.data() < own + field.size();
    if (overlaps) {
        field = text.toString();
    } else {
        if (field.size() != text.size())
            field.resize(text.size());
        std::copy(text.begin(), text.end(), field.data());
    }
    m_views[index] = field;
    return true;
}

bool EventFields::setView(int index, QStringView text)
{
    if (!has(index))
        return false;
    m_views[index] = CellText::cut(text);
    return true;
}

void EventFields::clear()
{
    for (QString &f : m_own)
        f.clear();
    std::fill(m_views.begin(), m_views.end(), QStringView());
}
