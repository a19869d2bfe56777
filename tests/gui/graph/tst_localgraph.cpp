#include "TestModule.h"
#include "core/feeds/EventTable.h"
#include "core/graph/FixedPoint4.h"
#include "core/graph/GraphScale.h"
#include "core/graph/LocalAreaGraph.h"
#include "gui/graph/LocalAreaGraphWindow.h"
#include "gui/graph/LocalGraphPaper.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

using Marks = QVector<QLineF>;
Q_DECLARE_METATYPE(Marks)

namespace {

const QSize kPaper(507, 280);

// Today is 18 July 2007 (the test clock); rows as the quake list writes them, latest first.
const QList<QStringList> kTable = {
    {QStringLiteral("4.5"), QStringLiteral("2007/07/18"), QStringLiteral("06:10:00"), QStringLiteral("40.0N"),
     QStringLiteral("124.0W")},
    {QStringLiteral("3.0"), QStringLiteral("2007/07/18"), QStringLiteral("03:00:00"), QStringLiteral("34.0N"),
     QStringLiteral("117.5W")},
    {QStringLiteral("2.0"), QStringLiteral("2007/07/17"), QStringLiteral("01:00:00"), QStringLiteral("40.0N"),
     QStringLiteral("124.0W")},
    {QStringLiteral("5.0"), QStringLiteral("2007/07/18"), QStringLiteral("00:00:00"), QStringLiteral("45.0N"),
     QStringLiteral("130.0W")},
};

void fill(ProgramParts &m, const QList<QStringList> &rows)
{
    m.eventTable().setEventColumns(EventTable::ListLayout);
    for (const QStringList &row : rows)
        m.eventTable().addRow(row);
}

void enter(LocalAreaGraph &g, const QString &lat, const QString &lon, const QString &margin)
{
    g.setText(LocalAreaGraph::Latitude, lat);
    g.setText(LocalAreaGraph::Longitude, lon);
    g.setText(LocalAreaGraph::Margin, margin);
}

Marks segments(const QVector<GraphMark> &marks)
{
    Marks out;
    for (const GraphMark &mark : marks) {
        out << mark.segment;
        // Every dot sits on the end of its own segment.
        if (mark.dot != mark.segment.p2())
            out << QLineF();
    }
    return out;
}

qint64 fixed(double v)
{
    return *FixedPoint4::fromDouble(v);
}

} // namespace

class LocalGraphTest : public QObject
{
    Q_OBJECT
private slots:
    void timeAxisPosition_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("width");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("x"); // -1: the cell ends the drawing
        const QDate d18(2007, 7, 18);
        QTest::newRow("day 06:10") << 1 << 507.0 << "06:10" << d18 << 130; // 370 × 507 / 1440 = 130.27
        QTest::newRow("day seconds do not move it") << 1 << 507.0 << "06:10:59" << d18 << 130;
        QTest::newRow("day 00:00 on the left edge") << 1 << 507.0 << "00:00:00" << d18 << 0;
        QTest::newRow("day half rounds down to even") << 1 << 720.0 << "00:01" << d18 << 0;
        QTest::newRow("day half rounds up to even") << 1 << 720.0 << "00:03" << d18 << 2;
        // 507 / 30 × 11 + 720 × 507 / 30 / 1440 = 194.35
        QTest::newRow("month day 11 at 12:00") << 2 << 507.0 << "12:00:00" << QDate(2007, 7, 11) << 194;
        QTest::newRow("month day 30 on the right edge") << 2 << 507.0 << "00:00:00" << QDate(2007, 6, 30) << 507;
        QTest::newRow("month day 31 beyond it") << 2 << 507.0 << "00:00:00" << QDate(2007, 7, 31) << 524;
        QTest::newRow("four parts are read") << 1 << 1440.0 << "01:02:03:04" << d18 << 62;
        QTest::newRow("five parts end it") << 1 << 1440.0 << "01:02:03:04:05" << d18 << -1;
        QTest::newRow("no minutes end it") << 1 << 1440.0 << "0610" << d18 << -1;
        QTest::newRow("words end it") << 1 << 1440.0 << "ab:cd" << d18 << -1;
    }
    void timeAxisPosition()
    {
        QFETCH(int, mode);
        QFETCH(double, width);
        QFETCH(QString, time);
        QFETCH(QDate, date);
        QFETCH(int, x);
        QCOMPARE(GraphScale::timeX(mode, width, time, date).value_or(-1), x);
    }

    void magnitudeHeight_data()
    {
        QTest::addColumn<float>("magnitude");
        QTest::addColumn<double>("y");
        QTest::newRow("4.5 in 280 pixels") << 4.5f << 154.0;
        QTest::newRow("0 on the bottom edge") << 0.0f << 280.0;
        QTest::newRow("10 on the top edge") << 10.0f << 0.0;
    }
    void magnitudeHeight()
    {
        QFETCH(float, magnitude);
        QFETCH(double, y);
        QCOMPARE(GraphScale::magnitudeY(280, magnitude), y);
    }

    void areaTest_data()
    {
        QTest::addColumn<double>("L");
        QTest::addColumn<double>("G");
        QTest::addColumn<double>("p");
        QTest::addColumn<double>("e");
        QTest::addColumn<double>("f");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("near in both: passed over") << 33.0 << 117.0 << 5.0 << 34.0 << 117.5 << false;
        QTest::newRow("away in both: drawn") << 33.0 << 117.0 << 5.0 << 40.0 << 124.0 << true;
        QTest::newRow("near in latitude only") << 33.0 << 117.0 << 5.0 << 34.0 << 124.0 << false;
        QTest::newRow("near in longitude only") << 33.0 << 117.0 << 5.0 << 40.0 << 117.5 << false;
        QTest::newRow("band end included") << 33.0 << 117.0 << 10.0 << 30.0 << 140.0 << false;
        QTest::newRow("just past the band end") << 33.0 << 117.0 << 10.0 << 29.9999 << 140.0 << true;
        QTest::newRow("signed west longitude") << 33.0 << -117.0 << 5.0 << 40.0 << -117.5 << false;
    }
    void areaTest()
    {
        QFETCH(double, L);
        QFETCH(double, G);
        QFETCH(double, p);
        QFETCH(double, e);
        QFETCH(double, f);
        QFETCH(bool, drawn);
        QCOMPARE(GraphScale::drawnByArea(fixed(L), fixed(G), fixed(e), fixed(f), fixed(p)), drawn);
    }

    void marginAndBounds_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("afterEnter");
        QTest::addColumn<QString>("bounds33");
        QTest::newRow("5 becomes 5 %") << "5" << "5 %" << "34.65 / 31.35";
        QTest::newRow("5 % stays") << "5 %" << "5 %" << "34.65 / 31.35";
        QTest::newRow("5% gets a space only") << "5%" << "5% " << "34.65 / 31.35";
        QTest::newRow("empty margin") << "" << " %" << "33 / 33";
    }
    void marginAndBounds()
    {
        QFETCH(QString, typed);
        QFETCH(QString, afterEnter);
        QFETCH(QString, bounds33);
        QCOMPARE(GraphScale::completeMargin(typed), afterEnter);
        QCOMPARE(GraphScale::boundsText(QStringLiteral("33"), typed), bounds33);
    }

    void drawsTheChain_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<Marks>("expected");
        // From the last row to the first; the row near the local point is passed over.
        QTest::newRow("day: today's rows, from the bottom-left corner")
            << 1 << Marks{QLineF(0, 280, 0, 140), QLineF(0, 140, 130, 154)};
        QTest::newRow("month: yesterday too, by day of the month")
            << 2 << Marks{QLineF(0, 280, 304, 140), QLineF(304, 140, 288, 224), QLineF(288, 224, 309, 154)};
        QTest::newRow("validate only") << 0 << Marks{};
    }
    void drawsTheChain()
    {
        QFETCH(int, mode);
        QFETCH(Marks, expected);
        TestModule t;
        fill(t.m(), kTable);
        LocalAreaGraph g(t.m().store(), t.m().clock(), t.m().eventTable(), kPaper);
        enter(g, QStringLiteral("33"), QStringLiteral("117"), QStringLiteral("5 %"));
        g.drawLocalGraph(mode);
        QCOMPARE(segments(g.marks()), expected);
    }

    void chainGoesOnAfterMagnitudeTen()
    {
        // A dot on the top edge (y = 0) is still where the next segment starts.
        TestModule t;
        fill(t.m(), {{"1.0", "2007/07/18", "02:00", "40.0N", "124.0W"},
                     {"10.0", "2007/07/18", "01:00", "40.0N", "124.0W"}});
        LocalAreaGraph g(t.m().store(), t.m().clock(), t.m().eventTable(), QSize(1440, 280));
        enter(g, QStringLiteral("33"), QStringLiteral("117"), QStringLiteral("5 %"));
        g.drawLocalGraph(1);
        QCOMPARE(segments(g.marks()), (Marks{QLineF(0, 280, 60, 0), QLineF(60, 0, 120, 252)}));
    }

    void localeNumbers_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value"); // NaN: no number
        const double none = std::nan("");
        QTest::newRow("C point") << "C" << "34.05" << 34.05;
        QTest::newRow("C comma is no number") << "C" << "34,05" << none;
        QTest::newRow("German comma") << "de_DE" << "34,05" << 34.05;
        QTest::newRow("German reads the page's point, not thousands") << "de_DE" << "34.0" << 34.0;
        QTest::newRow("English grouping refused") << "en_US" << "1,170" << none;
        QTest::newRow("blank") << "C" << " " << none;
    }
    void localeNumbers()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(double, value);
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        const std::optional<double> v = GraphScale::localeNumber(text);
        QLocale::setDefault(before);
        if (std::isnan(value))
            QVERIFY(!v);
        else
            QCOMPARE(v.value_or(-1), value);
    }

    void unreadableInputsEndTheDrawing_data()
    {
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("middleRow");
        QTest::addColumn<int>("drawn");
        const QStringList ok = {"33", "117", "5 %"};
        const QStringList good = {"3.0", "2007/07/18", "05:00:00", "41.0N", "125.0W"};
        QTest::newRow("all readable") << ok << good << 3;
        QTest::newRow("date column holds no date")
            << ok << QStringList{"3.0", "05:00 July", "05:00:00", "41.0N", "125.0W"} << 1;
        QTest::newRow("time with five parts")
            << ok << QStringList{"3.0", "2007/07/18", "1:2:3:4:5", "41.0N", "125.0W"} << 1;
        QTest::newRow("latitude no number") << ok << QStringList{"3.0", "2007/07/18", "05:00", "N/AN", "125.0W"} << 1;
        QTest::newRow("empty longitude") << ok << QStringList{"3.0", "2007/07/18", "05:00", "41.0N", ""} << 1;
        QTest::newRow("magnitude no number")
            << ok << QStringList{"M3", "2007/07/18", "05:00:00", "41.0N", "125.0W"} << 1;
        QTest::newRow("short row") << ok << QStringList{"3.0", "2007/07/18"} << 1;
        QTest::newRow("latitude box no number") << QStringList{"north", "117", "5 %"} << good << 0;
        QTest::newRow("margin box only a percent sign") << QStringList{"33", "117", "%"} << good << 0;
    }
    void unreadableInputsEndTheDrawing()
    {
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, middleRow);
        QFETCH(int, drawn);
        TestModule t;
        const QStringList far = {"4.0", "2007/07/18", "04:00:00", "40.0N", "124.0W"};
        fill(t.m(), {far, middleRow, far});
        LocalAreaGraph g(t.m().store(), t.m().clock(), t.m().eventTable(), kPaper);
        enter(g, boxes[0], boxes[1], boxes[2]);
        g.drawLocalGraph(1);
        QCOMPARE(g.marks().size(), drawn);
    }

    void emptyBoxKeepsTheDrawing()
    {
        TestModule t;
        fill(t.m(), kTable);
        LocalAreaGraph g(t.m().store(), t.m().clock(), t.m().eventTable(), kPaper);
        enter(g, QStringLiteral("33"), QStringLiteral("117"), QStringLiteral("5 %"));
        g.drawLocalGraph(1);
        QCOMPARE(g.marks().size(), 2);
        g.setText(LocalAreaGraph::Margin, QString());
        g.drawLocalGraph(2);
        QCOMPARE(g.marks().size(), 2);
        g.modeClicked(2);
        QVERIFY(g.marks().isEmpty());
    }

    void timeAxisLabels_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("labels");
        QTest::addColumn<int>("ninthLeft");
        QTest::addColumn<int>("lastLeft");
        QTest::addColumn<QString>("units");
        QTest::newRow("day: 24 hours") << 1 << 25 << 360 + 9 * 299 << 360 + 9 * 299 + 15 * 313 << "Mag/Hrs.";
        QTest::newRow("month: 30 days") << 2 << 31 << 360 + 9 * 253 << 360 + 9 * 253 + 21 * 243 << "Mag/Days";
    }
    void timeAxisLabels()
    {
        QFETCH(int, mode);
        QFETCH(int, labels);
        QFETCH(int, ninthLeft);
        QFETCH(int, lastLeft);
        QFETCH(QString, units);
        TestModule t;
        LocalAreaGraph g(t.m().store(), t.m().clock(), t.m().eventTable(), kPaper);
        g.labelTimeAxis(3 - mode); // the other mode first: its labels go
        g.labelTimeAxis(mode);
        QCOMPARE(g.timeLabels().size(), labels);
        QCOMPARE(g.timeLabels()[0].caption, QStringLiteral("0"));
        QCOMPARE(g.timeLabels()[9].leftTwips, ninthLeft);
        QCOMPARE(g.timeLabels().last().leftTwips, lastLeft);
        QCOMPARE(g.timeLabels().last().caption, QString::number(labels - 1));
        QCOMPARE(g.units(), units);
    }

    void enterCompletesStoresAndDrawsTheDay()
    {
        TestModule t;
        fill(t.m(), kTable);
        LocalAreaGraphWindow w(t.m().store(), t.m().clock(), t.m().eventTable(), QIcon());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.isOpen());
        QTest::keyClicks(w.box(0), QStringLiteral("33"));
        QTest::keyClicks(w.box(1), QStringLiteral("117"));
        QTest::keyClicks(w.box(2), QStringLiteral("5"));
        QCOMPARE(w.bounds(0)->text(), QStringLiteral("34.65 / 31.35"));
        QTest::keyClick(w.box(2), Qt::Key_Return);
        QCOMPARE(w.box(2)->text(), QStringLiteral("5 %"));
        QCOMPARE(t.settings.values.value(QStringLiteral("Margin")), QStringLiteral("5 %"));
        QCOMPARE(t.settings.values.value(QStringLiteral("LocalLat")), QStringLiteral("33"));
        QCOMPARE(t.settings.values.value(QStringLiteral("LocalLon")), QStringLiteral("117"));
        QVERIFY(w.modeButton(0)->isChecked());
        QCOMPARE(w.timeAxis().size(), 25);
        QCOMPARE(w.units()->text(), QStringLiteral("Mag/Hrs."));
        QCOMPARE(segments(w.paper()->marks()), (Marks{QLineF(0, 280, 0, 140), QLineF(0, 140, 130, 154)}));
    }

    void clearKeepsTheAxisAndRefreshDrawsTheDay()
    {
        TestModule t;
        t.settings.values = {{QStringLiteral("LocalLat"), QStringLiteral("33")},
                             {QStringLiteral("LocalLon"), QStringLiteral("117")},
                             {QStringLiteral("Margin"), QStringLiteral("5 %")}};
        fill(t.m(), kTable);
        LocalAreaGraphWindow w(t.m().store(), t.m().clock(), t.m().eventTable(), QIcon());
        GraphService &graph = w;
        w.show();
        QCOMPARE(w.box(2)->text(), QStringLiteral("5 %"));
        QVERIFY(w.paper()->marks().isEmpty()); // opened without a drawing
        QTest::mouseClick(w.modeButton(1), Qt::LeftButton);
        QCOMPARE(w.paper()->marks().size(), 3);
        QTest::mouseClick(w.modeButton(2), Qt::LeftButton);
        QVERIFY(w.paper()->marks().isEmpty());
        QCOMPARE(w.timeAxis().size(), 31);
        QCOMPARE(w.timeAxis().last()->text(), QStringLiteral("30"));
        QCOMPARE(w.units()->text(), QStringLiteral("Mag/Days"));
        // The refresh cycle draws the day, the labels stay as chosen.
        graph.drawLocalGraph(1);
        QCOMPARE(w.paper()->marks().size(), 2);
        QCOMPARE(w.timeAxis().size(), 31);
        // Closing unloads; opening again starts afresh from the stored boxes.
        w.box(0)->setText(QStringLiteral("10"));
        w.close();
        QVERIFY(!w.isOpen());
        w.show();
        QVERIFY(w.isOpen());
        QCOMPARE(w.box(0)->text(), QStringLiteral("33"));
        QVERIFY(w.paper()->marks().isEmpty());
        QCOMPARE(w.timeAxis().size(), 1);
    }

    void paperPaintsSegmentsAndDots()
    {
        LocalGraphPaper paper;
        paper.resize(kPaper);
        paper.setMarks({GraphMark{QLineF(0, 280, 100, 140), QPointF(100, 140)},
                        GraphMark{QLineF(100, 140, 300, 140), QPointF(300, 140)}});
        const QImage image = paper.grab().toImage();
        QCOMPARE(image.pixelColor(300, 140), QColor(Qt::red));
        QCOMPARE(image.pixelColor(200, 140), QColor(Qt::black));
        QCOMPARE(image.pixelColor(200, 200), paper.palette().color(QPalette::Base));
    }
};

QTEST_MAIN(LocalGraphTest)
#include "tst_localgraph.moc"
