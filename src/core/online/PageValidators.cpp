#include "core/online/PageValidators.h"

namespace {

QByteArray headerIn(const PageValidators::Headers &headers, const char *name)
{
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value.trimmed();
    return QByteArray();
}

} // namespace

void PageValidators::remember(const QString &address, const Headers &replyHeaders, const QString &page)
{
    Kept kept;
    kept.etag = headerIn(replyHeaders, "ETag");
    kept.lastModified = headerIn(replyHeaders, "Last-Modified");
    if (kept.etag.isEmpty() && kept.lastModified.isEmpty()) {
        forget(address);
        return;
    }
    kept.page = page;
    kept.stamp = ++m_stamp;
    m_kept.insert(address, kept);
    while (m_kept.size() > m_capacity) {
        auto oldest = m_kept.begin();
        for (auto it = m_kept.begin(); it != m_kept.end(); ++it)
            if (it->stamp < oldest->stamp)
                oldest = it;
        m_kept.erase(oldest);
    }
}

PageValidators::Headers PageValidators::conditions(const QString &address) const
{
    Headers headers;
    const auto it = m_kept.constFind(address);
    if (it == m_kept.constEnd())
        return headers;
    if (!it->etag.isEmpty())
        headers.append({QByteArray("If-None-Match"), it->etag});
    if (!it->lastModified.isEmpty())
        headers.append({QByteArray("If-Modified-Since"), it->lastModified});
    return headers;
}

std::optional<QString> PageValidators::page(const QString &address) const
{
    const auto it = m_kept.constFind(address);
    if (it == m_kept.constEnd())
        return std::nullopt;
    return it->page;
}

void PageValidators::forget(const QString &address)
{
    m_kept.remove(address);
}
