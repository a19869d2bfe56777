#include "VendorTestServer.h"

#include <QUrl>
#include <QUrlQuery>

VendorTestServer::VendorTestServer(QObject *parent) : QObject(parent)
{
    m_http.setHandler([this](const QByteArray &, const QByteArray &target) { return answer(target); });
}

QStringList VendorTestServer::commandNames() const
{
    QStringList names;
    for (const Command &c : m_commands)
        names << c.cmd;
    return names;
}

HttpTestServer::Reply VendorTestServer::answer(const QByteArray &target)
{
    const QUrl url = QUrl::fromEncoded(target);
    if (url.path() == QLatin1String("/tremorlight/version.txt"))
        return {200, version.toUtf8(), "text/plain"};
    if (url.path() != QLatin1String("/cgi-bin/tremorlight/control.pl"))
        return {404, "<html><body>Not Found</body></html>"};

    Command c;
    c.target = target;
    const QUrlQuery query(url.query(QUrl::FullyEncoded));
    for (const auto &[key, value] : query.queryItems(QUrl::FullyDecoded))
        c.values.insert(key, value);
    c.cmd = c.values.value(QStringLiteral("cmd"));
    m_commands << c;

    const QString macid = c.values.value(QStringLiteral("macid"));
    const QString zone = c.values.value(QStringLiteral("map"));
    const auto text = [](const QString &body) { return HttpTestServer::Reply{200, body.toUtf8(), "text/plain"}; };
    if (c.cmd == QLatin1String("add")) {
        registered.insert(macid);
        return text(QStringLiteral("ok"));
    }
    if (c.cmd == QLatin1String("setonline")) {
        online.insert(macid);
        return text(QStringLiteral("ok"));
    }
    if (c.cmd == QLatin1String("whoson")) {
        if (!whosonReply.isNull())
            return text(whosonReply);
        return text(QStringLiteral("ok|%1|%2").arg(online.size()).arg(registered.size()));
    }
    if (c.cmd == QLatin1String("puta")) {
        if (hangPuta)
            return {200, {}, {}, HttpTestServer::Reply::Hang};
        if (putaStatus != 200)
            return {putaStatus, putaReply.toUtf8(), "text/plain"};
        if (putaReply == QLatin1String("ok"))
            m_reports[zone] << c.values.value(QStringLiteral("strout"));
        return text(putaReply);
    }
    if (c.cmd == QLatin1String("putb") || c.cmd == QLatin1String("putc")) {
        m_answers[c.cmd] << c.values.value(QStringLiteral("strout"));
        return text(QStringLiteral("ok"));
    }
    if (c.cmd == QLatin1String("geta")) {
        if (getaReply.contains(zone))
            return text(getaReply.value(zone));
        QString lines;
        for (const QString &r : m_reports.value(zone))
            lines += r + QLatin1Char('\n');
        return text(lines);
    }
    return text(QStringLiteral("unknown command"));
}
