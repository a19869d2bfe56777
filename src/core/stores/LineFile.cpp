#include "core/stores/LineFile.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr qint64 kChunk = 1 << 20;

QByteArrayView withoutCr(QByteArrayView line)
{
    return line.endsWith('\r') ? line.chopped(1) : line;
}

} // namespace

void LineFile::setPath(const QString &path)
{
    if (path == m_path)
        return;
    m_path = path;
    m_valid = false;
    m_index.clear();
}

bool LineFile::sameAsSeen() const
{
    const QFileInfo info(m_path);
    if (!info.exists())
        return !m_exists;
    return m_exists && info.size() == m_size
           && info.lastModified().toMSecsSinceEpoch() == m_mtime;
}

void LineFile::noteState()
{
    const QFileInfo info(m_path);
    m_exists = info.exists();
    m_size = m_exists ? info.size() : -1;
    m_mtime = m_exists ? info.lastModified().toMSecsSinceEpoch() : 0;
}

bool LineFile::sync()
{
    if (m_valid && sameAsSeen())
        return true;
    m_valid = rebuild();
    return m_valid;
}

bool LineFile::failed(const QFile &file)
{
    m_error = file.errorString();
    return false;
}

bool LineFile::rebuild()
{
    m_index.clear();
    m_lastLine.clear();
    m_endsWithNewline = true;
    m_tornAfterCr = false;
    noteState();
    if (!m_exists)
        return true;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(file);
    // A rough guess of the line count saves the early regrowths.
    if (m_indexed)
        m_index.reserve(m_size / 48, m_size);
    QByteArray carry;
    // Read what the file held when it was looked at; what others add meanwhile is read at the next sync.
    qint64 left = m_size;
    while (left > 0) {
        QByteArray chunk = file.read(qMin(kChunk, left));
        left -= chunk.size();
        if (chunk.isEmpty()) {
            if (file.error() != QFileDevice::NoError)
                return failed(file);
            break;
        }
        qsizetype from = 0;
        if (!carry.isEmpty()) {
            const qsizetype nl = chunk.indexOf('\n');
            if (nl < 0) {
                carry += chunk;
                continue;
            }
            carry += QByteArrayView(chunk.constData(), nl);
            m_lastLine = withoutCr(carry).toByteArray();
            if (m_indexed)
                m_index.add(m_lastLine);
            carry.clear();
            from = nl + 1;
        }
        const char *data = chunk.constData();
        while (from < chunk.size()) {
            const char *nl = static_cast<const char *>(memchr(data + from, '\n', size_t(chunk.size() - from)));
            if (!nl) {
                carry = chunk.mid(from);
                break;
            }
            const QByteArrayView line = withoutCr(QByteArrayView(data + from, nl - (data + from)));
            if (m_indexed)
                m_index.add(line);
            from = nl - data + 1;
            if (from >= chunk.size())
                m_lastLine = line.toByteArray();
        }
    }
    if (!carry.isEmpty()) {
        // A last line without its line end: what a crash of another writer can leave.
        m_lastLine = withoutCr(carry).toByteArray();
        if (m_indexed)
            m_index.add(m_lastLine);
        m_endsWithNewline = false;
        m_tornAfterCr = carry.endsWith('\r');
    }
    m_index.seal();
    // The file may have changed while it was read; the next sync then reads it again.
    if (!sameAsSeen())
        m_size = -1;
    return true;
}

std::vector<char> LineFile::containsEach(const std::vector<QByteArrayView> &lines) const
{
    std::vector<char> found(lines.size());
    m_index.containsEach(lines.data(), qsizetype(lines.size()), found.data());
    return found;
}

std::vector<QByteArrayView> LineFile::rememberNew(const std::vector<QByteArrayView> &lines)
{
    qsizetype bytes = 0;
    for (const QByteArrayView line : lines)
        bytes += line.size();
    m_index.expect(qsizetype(lines.size()), bytes);
    std::vector<QByteArrayView> added;
    for (const QByteArrayView line : lines) {
        if (!m_index.contains(line)) {
            m_index.add(line);
            added.push_back(line);
        }
    }
    return added;
}

bool LineFile::create()
{
    if (QFileInfo::exists(m_path))
        return true;
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return failed(file);
    file.close();
    if (m_valid && !m_exists)
        noteState();
    return true;
}

bool LineFile::append(QByteArrayView line, bool index)
{
    return appendLines(std::vector<QByteArrayView>{line}, index) == 1;
}

qsizetype LineFile::appendLines(const std::vector<QByteArrayView> &lines, bool index)
{
    if (lines.empty())
        return 0;
    const bool wasSynced = m_valid && sameAsSeen();
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        // The index may already hold lines the caller meant to write: it is read again next time.
        m_valid = false;
        failed(file);
        return 0;
    }
    const qint64 before = file.size();
    qsizetype bytes = 2;
    for (const QByteArrayView line : lines)
        bytes += line.size() + 2;
    QByteArray records;
    records.reserve(bytes);
    // Never glue a record onto a torn last line left by someone else; one cut after its CR only lacks the LF.
    if (before > 0 && wasSynced && !m_endsWithNewline)
        records += m_tornAfterCr ? "\n" : "\r\n";
    // Where each line ends in the write, so that a write that stops short keeps its whole lines.
    std::vector<qsizetype> ends;
    ends.reserve(size_t(lines.size()));
    for (const QByteArrayView line : lines) {
        records += line;
        records += "\r\n";
        ends.push_back(records.size());
    }
    // A write that stops short (the disk filled up in the middle) goes on with the rest: that either ends the
    // records or gives the system's reason.
    qint64 written = 0;
    while (written < records.size()) {
        const qint64 n = file.write(records.constData() + written, records.size() - written);
        if (n <= 0)
            break;
        written += n;
    }
    if (written != records.size() || !file.flush()) {
        m_error = file.errorString();
        const auto whole = std::upper_bound(ends.begin(), ends.end(), written) - ends.begin();
        const qint64 keep = whole > 0 ? ends[size_t(whole - 1)] : 0;
        if (written > keep)
            file.resize(before + keep);
        m_valid = false;
        return whole;
    }
    file.close();
    if (wasSynced) {
        if (index && m_indexed) {
            m_index.expect(qsizetype(lines.size()), records.size());
            for (const QByteArrayView line : lines)
                m_index.add(line);
        }
        m_lastLine = lines.back().toByteArray();
        m_endsWithNewline = true;
        m_tornAfterCr = false;
        noteState();
        if (m_size != before + records.size())
            m_valid = false; // someone else wrote too: read it again next time
    } else {
        m_valid = false;
    }
    return qsizetype(lines.size());
}

bool LineFile::truncate()
{
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.close();
    m_valid = false;
    m_index.clear();
    m_lastLine.clear();
    return true;
}

int LineFile::countLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    qint64 lines = 0;
    char last = '\n';
    while (true) {
        const QByteArray chunk = file.read(kChunk);
        if (chunk.isEmpty())
            break;
        lines += chunk.count('\n');
        last = chunk.back();
    }
    if (last != '\n')
        ++lines;
    return int(qMin<qint64>(lines, 2147483647));
}
