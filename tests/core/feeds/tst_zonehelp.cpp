// The help document's zone list against the zone table: every zone, in list order, with its provider and region.

#include "core/feeds/Zones.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {

QString providerOf(const QString &key)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("usgs_events"), QStringLiteral("USGS event service")},
        {QStringLiteral("neic"), QStringLiteral("USGS NEIC")},
        {QStringLiteral("emsc"), QStringLiteral("EMSC")},
        {QStringLiteral("geonet"), QStringLiteral("GeoNet")},
        {QStringLiteral("ingv"), QStringLiteral("INGV")},
        {QStringLiteral("geofon"), QStringLiteral("GEOFON (GFZ)")},
        {QStringLiteral("pasadena"), QStringLiteral("USGS Pasadena")},
        {QStringLiteral("usgs_wr"), QStringLiteral("USGS western region")},
        {QStringLiteral("pnsn"), QStringLiteral("PNSN")},
        {QStringLiteral("aeic"), QStringLiteral("AEIC")},
        {QStringLiteral("utah"), QStringLiteral("UUSS")},
        {QStringLiteral("ceri"), QStringLiteral("CERI")},
        {QStringLiteral("lcsn"), QStringLiteral("LCSN")},
        {QStringLiteral("prsn"), QStringLiteral("PRSN")},
    };
    return names.value(key, QStringLiteral("? ") + key);
}

QString number(double v)
{
    return QString::number(v, 'g', 10);
}

// "N", "S", "E", "W" after the degrees, a box past -180 read from the east.
QString latitude(double v)
{
    return v < 0 ? number(-v) + QStringLiteral("°S") : number(v) + QStringLiteral("°N");
}

QString longitude(double v)
{
    if (v < -180)
        v += 360;
    return v < 0 ? number(-v) + QStringLiteral("°W") : number(v) + QStringLiteral("°E");
}

QString regionOf(const Zones::Zone &z)
{
    if (*z.today.service == '\0')
        return QStringLiteral("as the feed's name says");
    const Zones::Region &r = z.today.region;
    QString text = r.minLatitude == -90 && r.maxLatitude == 90 && r.minLongitude == -180 && r.maxLongitude == 180
                       ? QStringLiteral("the world")
                       : latitude(r.minLatitude) + QStringLiteral(" to ") + latitude(r.maxLatitude)
                             + QStringLiteral(", ") + longitude(r.minLongitude) + QStringLiteral(" to ")
                             + longitude(r.maxLongitude);
    if (z.today.minMagnitude > -100)
        text += QStringLiteral(", magnitude ") + number(z.today.minMagnitude) + QStringLiteral(" and up");
    if (z.today.maxMagnitude < 100)
        text += QStringLiteral(", magnitude below ") + number(std::ceil(z.today.maxMagnitude));
    text += z.today.days == 1 ? QStringLiteral(", past day") : QStringLiteral(", past %1 days").arg(z.today.days);
    return text;
}

QString row(const Zones::Zone &z)
{
    const QString today = providerOf(QLatin1String(*z.today.service ? z.today.service : z.server));
    const QString pages = *z.server ? providerOf(QLatin1String(z.server)) : QStringLiteral("(its service)");
    return QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td></tr>")
        .arg(QString::fromUtf8(z.text).toHtmlEscaped(), today, regionOf(z), pages);
}

} // namespace

class ZoneHelpTest : public QObject
{
    Q_OBJECT
private slots:
    void listsEveryZone();
};

void ZoneHelpTest::listsEveryZone()
{
    QFile file(QStringLiteral(HELP_FILE));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString help = QString::fromUtf8(file.readAll());
    const qsizetype begin = help.indexOf(QLatin1String("<!-- zones -->"));
    const qsizetype end = help.indexOf(QLatin1String("<!-- /zones -->"));
    QVERIFY(begin >= 0 && end > begin);
    QStringList listed;
    const QRegularExpression tr(QStringLiteral("<tr><td>.*</tr>"));
    for (const QRegularExpressionMatch &m : tr.globalMatch(help.mid(begin, end - begin)))
        listed << m.captured(0);
    QStringList expected;
    for (int i = 0; i < Zones::count(); ++i) {
        if (Zones::at(i).format != Zones::Heading)
            expected << row(Zones::at(i));
    }
    if (listed != expected)
        qInfo().noquote() << "the zone table's rows:\n" + expected.join(u'\n');
    QCOMPARE(listed, expected);
}

QTEST_GUILESS_MAIN(ZoneHelpTest)
#include "tst_zonehelp.moc"
