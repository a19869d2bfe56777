#include "core/alerts/AlertedEvents.h"

#include "core/system/Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace {

const QString kFileName = QStringLiteral("alerted-events.txt");

QByteArray escaped(const QString &identity)
{
    QByteArray out;
    for (const char c : identity.toUtf8()) {
        const auto u = uchar(c);
        if (u < 0x20 || u == 0x7f || c == '%')
            out += '%' + QByteArray::number(u, 16).rightJustified(2, '0').toUpper();
        else
            out += c;
    }
    return out;
}

} // namespace

QString AlertedEvents::pathIn(const QString &dataFolder)
{
    return QDir(dataFolder).filePath(kFileName);
}

AlertedEvents::AlertedEvents(const QString &path, const Clock &clock) : m_path(path), m_clock(clock) {}

void AlertedEvents::load()
{
    m_kept.clear();
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        // Blanks belong to the identity; only the line end goes.
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        const qsizetype tab = line.indexOf('\t');
        if (tab <= 0)
            continue;
        QDateTime when = QDateTime::fromString(QString::fromLatin1(line.left(tab)), Qt::ISODate);
        const QString identity = QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(tab + 1)));
        if (!when.isValid() || identity.isEmpty())
            continue;
        when = when.toUTC();
        // The same event twice: the later alert counts.
        auto at = m_kept.find(identity);
        if (at == m_kept.end())
            m_kept.insert(identity, when);
        else
            *at = std::max(*at, when);
    }
    prune();
}

void AlertedEvents::prune()
{
    const QDateTime oldest = m_clock.now().toUTC().addSecs(-kKeepSeconds);
    m_kept.removeIf([&](const auto &entry) { return entry.value() < oldest; });
}

bool AlertedEvents::contains(const QString &identity) const
{
    return m_thisRun.contains(identity) || m_kept.contains(identity);
}

bool AlertedEvents::add(const QString &identity)
{
    m_thisRun.insert(identity);
    m_kept.insert(identity, m_clock.now().toUTC());
    prune();
    return write();
}

bool AlertedEvents::write()
{
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder)) {
        m_problem = QStringLiteral("Cannot make the folder %1").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    // Oldest first, so that the file reads as a history.
    QList<QPair<QDateTime, QString>> lines;
    for (auto it = m_kept.cbegin(); it != m_kept.cend(); ++it)
        lines.append({it.value(), it.key()});
    std::sort(lines.begin(), lines.end());
    QSaveFile file(m_path);
    if (file.open(QIODevice::WriteOnly)) {
        for (const auto &[when, identity] : std::as_const(lines))
            file.write(when.toString(Qt::ISODate).toLatin1() + '\t' + escaped(identity) + '\n');
        if (file.commit()) {
            m_problem.clear();
            return true;
        }
    }
    m_problem = QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(m_path), file.errorString());
    return false;
}
