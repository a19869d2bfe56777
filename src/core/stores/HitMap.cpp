#include "core/stores/HitMap.h"

#include "core/feeds/CellText.h"
#include "core/stores/DataFolders.h"
#include "core/settings/TextNumber.h"
#include "core/feeds/MagnitudeScale.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringBuilder>
#include <QTimer>
#include <charconv>
#include <cmath>

namespace {

const QString kCaption = QStringLiteral("  Tremorlight - Hit map");

// A latitude as the C locale reads it; plain decimals (what the file holds) without building a locale's
// number first.
double latitudeOf(QStringView text, bool *ok)
{
    const QStringView t = text.trimmed();
    char buffer[32];
    const qsizetype n = t.size();
    bool plain = n > 0 && n < qsizetype(sizeof buffer);
    int dots = 0, digits = 0;
    for (qsizetype i = 0; plain && i < n; ++i) {
        const char16_t c = t[i].unicode();
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.' && digits > 0 && ++dots == 1 && i + 1 < n)
            ;
        else if (!(c == '-' && i == 0))
            plain = false;
        buffer[i] = char(c);
    }
    if (plain && digits > 0) {
        double value = 0;
        const auto [end, error] = std::from_chars(buffer, buffer + n, value);
        if (error == std::errc() && end == buffer + n) {
            *ok = true;
            return value;
        }
    }
    return QLocale::c().toDouble(t, ok);
}

QString stamp(const QString &date, const QString &time)
{
    // year/month/day: from the sixth character on is month/day.
    return date.mid(5) + QLatin1Char('/') + time;
}

} // namespace

HitMap::HitMap(DataFolders &folders, QObject *parent) : QObject(parent), m_folders(folders), m_caption(kCaption)
{
    // Only the file's last line matters to a new hit.
    m_file.setIndexed(false);
}

int HitMap::band(double lon)
{
    // Out of range: brought back into -180..180, where the same meridian lies.
    if (!(lon > -181 && lon < 181))
        lon = std::isfinite(lon) ? std::remainder(lon, 360.0) : 0.0;
    // The prime meridian goes with the band east of it.
    if (lon == 0)
        return 3;
    int b = 1;
    if (lon > 0 && lon <= 60)
        b = 3;
    if (lon > 60 && lon <= 120)
        b = 4;
    if (lon > 120 && lon < 181)
        b = 5;
    if (lon >= -60 && lon < 0)
        b = 2;
    if (lon >= -120 && lon < -60)
        b = 1;
    if (lon > -181 && lon < -120)
        b = 0;
    return b;
}

QString HitMap::firstLabel() const
{
    return m_hasFirst ? QStringLiteral("First: ") + stamp(m_firstDate, m_firstTime) : QString();
}

QString HitMap::lastLabel() const
{
    return m_hasLast ? QStringLiteral("Last: ") + stamp(m_lastDate, m_lastTime) : QString();
}

void HitMap::loadHitMapSoon()
{
    m_replayDue = true;
    QTimer::singleShot(0, this, &HitMap::replayIfDue);
}

void HitMap::replayIfDue()
{
    if (!m_replayDue)
        return;
    m_replayDue = false;
    loadHitMap();
}

HitList &HitMap::list()
{
    replayIfDue();
    return m_list;
}

void HitMap::addHit(const QStringList &fields, bool newHit)
{
    replayIfDue();
    QStringView f[8];
    for (int k = 1; k <= 7 && k < fields.size(); ++k)
        f[k] = fields[k];
    addHit(f, newHit);
}

void HitMap::addHit(const QStringView *f, bool newHit)
{
    const QStringView magnitude = f[1], date = f[2], time = f[3], latitude = f[4], longitude = f[5], place = f[7];
    // A new dash, not shown yet.
    Marker marker;
    // "First:" comes from the first hit of the run, whatever becomes of it.
    if (!m_hasFirst) {
        m_hasFirst = true;
        m_firstDate = date.toString();
        m_firstTime = time.toString();
    }
    // One pixel per degree, the dash six pixels above.
    bool ok = false;
    const double lat = latitudeOf(latitude, &ok);
    if (!ok || !std::isfinite(lat)) {
        return;
    }
    marker.top = int(std::lround(kEquatorY - (lat + 6)));
    // The 60-degree band.
    marker.left = kBandLeft[band(TextNumber::value(longitude))];
    // Colour by the nearest whole magnitude; none outside 1..9 and the hit ends.
    marker.step = MagnitudeScale::hitMapStep(magnitude);
    if (!MagnitudeScale::magnitudeColor(marker.step)) {
        return;
    }
    // Shown.
    const int index = int(m_markers.size());
    m_markers.push_back(marker);
    // "Last:" is the latest hit that was drawn.
    m_hasLast = true;
    if (m_replaying) {
        m_replayDrew = true;
        m_replayDate = date;
        m_replayTime = time;
        m_replayTip = magnitude;
    } else {
        m_lastDate = date.toString();
        m_lastTime = time.toString();
        m_arrowTip = magnitude.toString();
    }
    // The arrow points at the dash's right end.
    m_arrow = QPoint(marker.left + kBandWidth, marker.top - kArrowSize / 2);
    // Every drawn hit sets the window's caption.
    m_caption = kCaption;
    // Listed, unless the row before is the same event (its dash then covers the earlier one).
    QString position;
    if (place.isEmpty())
        position = QStringLiteral("* ") % latitude % QLatin1Char('/') % longitude;
    const QStringView text = place.isEmpty() ? QStringView(position) : place;
    if (!m_list.lastIs(text, magnitude, date)) {
        if (m_replaying)
            m_list.stage(text, magnitude, date, time, index);
        else
            m_list.append(text, magnitude, date, time, index);
    }
    // Only a hit that came in now is added to hitmap.dat; one read back from it is not.
    if (newHit)
        store(f);
    if (!m_replaying)
        emit changed();
}

void HitMap::store(const QStringView *f)
{
    // The first hit on an account makes the folder and the file.
    if (!QDir().mkpath(QFileInfo(m_folders.hitMapPath()).absolutePath()))
        return;
    m_file.setPath(m_folders.hitMapPath());
    if (!m_file.sync())
        return;
    // The record: fields 1..7 joined by ",", as they came.
    QString record = f[1].toString();
    for (int k = 2; k <= 7; ++k) {
        record += QLatin1Char(',');
        record += f[k];
    }
    const QByteArray bytes = record.toUtf8();
    if (m_file.exists() && m_file.lastLine() == bytes)
        return;
    m_file.append(bytes, false);
}

void HitMap::loadHitMap()
{
    m_replayDue = false;
    QFile file(m_folders.hitMapPath());
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    // Room for every line at once, not grown line by line.
    const qsizetype lines = bytes.count('\n') + 1;
    m_markers.reserve(m_markers.size() + std::size_t(lines));
    m_list.reserve(lines, bytes.size());
    const QString all = QString::fromUtf8(bytes);
    file.close();
    m_replaying = true;
    QStringView f[8];
    const QStringView text(all);
    qsizetype from = 0;
    const qsizetype size = text.size();
    while (from < size) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), from);
        if (end < 0)
            end = size;
        QStringView line = text.sliced(from, end - from);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // The first six commas part the fields; the place keeps any further commas. Each field is cut as a
        // page's cells are, as the hits of this run were.
        int k = 1;
        qsizetype at = 0;
        for (; k < 7; ++k) {
            const qsizetype comma = line.indexOf(QLatin1Char(','), at);
            if (comma < 0)
                break;
            f[k] = CellText::cut(line.sliced(at, comma - at));
            at = comma + 1;
        }
        f[k] = CellText::cut(line.sliced(at));
        for (int j = k + 1; j <= 7; ++j)
            f[j] = QStringView();
        addHit(f, false);
        from = end + 1;
    }
    m_replaying = false;
    if (m_replayDrew) {
        m_lastDate = m_replayDate.toString();
        m_lastTime = m_replayTime.toString();
        m_arrowTip = m_replayTip.toString();
    }
    m_replayDate = m_replayTime = m_replayTip = QStringView();
    m_replayDrew = false;
    m_list.showStaged();
    emit changed();
}

void HitMap::resetHitMap()
{
    replayIfDue();
    if (!QDir().mkpath(QFileInfo(m_folders.hitMapPath()).absolutePath()))
        return;
    m_file.setPath(m_folders.hitMapPath());
    m_file.truncate();
}

void HitMap::clearRun()
{
    replayIfDue();
    m_markers.clear();
    m_list.clear();
    m_hasFirst = m_hasLast = false;
    m_firstDate.clear();
    m_firstTime.clear();
    m_lastDate.clear();
    m_lastTime.clear();
    m_arrow = QPoint(0, 0);
    m_arrowTip.clear();
    emit changed();
}
