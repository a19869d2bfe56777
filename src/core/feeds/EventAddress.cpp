#include "core/feeds/EventAddress.h"

namespace {

// A scheme: a letter, then letters, digits, "+", "-" or ".", then ":".
bool hasScheme(const QString &link)
{
    for (qsizetype i = 0; i < link.size(); ++i) {
        const char16_t c = link.at(i).unicode();
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        if (c == u':')
            return i > 0;
        if (!letter && (i == 0 || !((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.')))
            return false;
    }
    return false;
}

} // namespace

QString EventAddress::resolve(const QString &hostRoot, const QString &link)
{
    if (link.isEmpty())
        return QString();
    if (hasScheme(link))
        return link;
    if (hostRoot.isEmpty())
        return QString();
    if (link.startsWith(QLatin1String("//"))) {
        const qsizetype colon = hostRoot.indexOf(QLatin1Char(':'));
        return colon < 0 ? QString() : hostRoot.left(colon + 1) + link;
    }
    // One "/" between the host and the path, whichever side writes it.
    const QString root = hostRoot.endsWith(QLatin1Char('/')) ? hostRoot : hostRoot + QLatin1Char('/');
    return root + (link.startsWith(QLatin1Char('/')) ? link.mid(1) : link);
}
