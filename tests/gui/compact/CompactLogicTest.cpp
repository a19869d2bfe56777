/*
 * Checks the parts of the compact view that work without a window: the column of squares that
 * shows a magnitude, the texts cut from places and captions, the refresh interval, the web
 * addresses and the keys that move the bar. Nearly every test is a table of inputs and expected
 * results run through plain functions. SquareColumn alone keeps state between calls: it needs
 * reset() before draw(), and again before the next drawing.
 */
#include "core/online/LinkOpener.h"
#include "core/settings/ServerConfig.h"
#include "gui/compact/BarKeys.h"
#include "gui/compact/CompactAddresses.h"
#include "gui/compact/CompactTexts.h"
#include "gui/compact/RefreshInterval.h"
#include "gui/compact/SquareColumn.h"

#include <QtTest>

using Place = std::optional<QString>;
// Lets QTest keep an optional string in a data column. No value and an empty string are different
// results here.
Q_DECLARE_METATYPE(Place)

class CompactLogicTest : public QObject
{
    Q_OBJECT
private slots:
    void column_data();
    void column();
    void columnRestacks();
    void placeCut_data();
    void placeCut();
    void localMapText_data();
    void localMapText();
    void worldLine_data();
    void worldLine();
    void magnitudeLabel_data();
    void magnitudeLabel();
    void refreshInterval_data();
    void refreshInterval();
    void queriesAreEncoded();
    void barKeys_data();
    void barKeys();
};

// The top square's height is the magnitude's fraction of the full 150: 4.6 gives 0.6 * 150 = 90 on
// square 4, and 5.0 gives 0 on square 5. Above square 8 the number of the square is held back but
// the fraction still counts, so 12.5 gives 75 on square 8.
void CompactLogicTest::column_data()
{
    QTest::addColumn<double>("magnitude");
    QTest::addColumn<int>("top");       // the highest lit square
    QTest::addColumn<int>("topHeight"); // its height in twips
    QTest::addColumn<int>("labelGap");  // from the label's bottom to the top square's top

    QTest::newRow("4.6 lights 0..4") << 4.6 << 4 << 90 << 10;
    QTest::newRow("5.0 leaves square 5 flat") << 5.0 << 5 << 0 << 10;
    QTest::newRow("9.3 lights all, label closer") << 9.3 << 8 << 45 << 2;
    QTest::newRow("0.3 lights only square 0") << 0.3 << 0 << 45 << 10;
    QTest::newRow("12.5 cannot go above square 8") << 12.5 << 8 << 75 << 2;
}

void CompactLogicTest::column()
{
    QFETCH(double, magnitude);
    QFETCH(int, top);
    QFETCH(int, topHeight);
    QFETCH(int, labelGap);

    SquareColumn c(1770);
    c.reset();
    const qint64 fixed = SquareColumn::fixedPoint(magnitude);
    // draw() returns the number of the highest lit square, and the squares below it stay at full
    // height.
    QCOMPARE(c.draw(fixed), top);
    for (int i = 0; i < SquareColumn::kSquares; ++i) {
        // A square with height 0 is lit too, as square 5 is for 5.0.
        QCOMPARE(c.square(i).fill == SquareColumn::Fill::Lit, i <= top);
        // The squares stand 168 apart, counted upwards from 1610. A shortened top square keeps its
        // place and loses only height.
        QCOMPARE(c.square(i).top, 1610 - 168 * i);
        QCOMPARE(c.square(i).height, i == top ? topHeight : 150);
    }
    // The label's bottom is its top plus its height of 240. For 4.6 the top square stands at 1610
    // - 4 * 168 = 938, so a gap of 10 puts the label's bottom at 928 and its top at 688.
    QCOMPARE(c.square(top).top - (c.labelTop(240, fixed) + 240), labelGap);
}

void CompactLogicTest::columnRestacks()
{
    SquareColumn c(1770);
    // Before its first reset a column lies stacked at the bottom place in the starting fill.
    for (int i = 0; i < SquareColumn::kSquares; ++i) {
        QCOMPARE(c.square(i).top, 1610);
        QCOMPARE(c.square(i).fill, SquareColumn::Fill::Initial);
    }
    // The drawing of 7.5 leaves lit squares and a shortened square 7. The second reset must undo
    // both, or the next magnitude would be drawn over the old one.
    c.reset();
    c.draw(SquareColumn::fixedPoint(7.5));
    c.reset();
    for (int i = 0; i < SquareColumn::kSquares; ++i) {
        QCOMPARE(c.square(i).fill, SquareColumn::Fill::Blank);
        QCOMPARE(c.square(i).height, 150);
    }
}

// What is expected: an event title's "M 4.5 - " and a distance in front are dropped, and the rest
// ends at the first comma. So "M 4.5 - 10 km SW of Hualien City, Taiwan" becomes "SW of Hualien
// City". The direction stays, and blanks at both ends go.
void CompactLogicTest::placeCut_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("cut");
    // The pages of 2007.
    QTest::newRow("distance in km and miles") << "5 km ( 3 mi) NNW of Cobb, CA" << "NNW of Cobb";
    QTest::newRow("distance in km and miles, two digits") << "7 km ( 4 mi) NNW of Malibu, CA" << "NNW of Malibu";
    QTest::newRow("distance without miles") << "15 km N of Mayaguez, PR" << "N of Mayaguez";
    QTest::newRow("distance without region") << "45 km N of Anchorage" << "N of Anchorage";
    QTest::newRow("town and state") << "Ogden, UT" << "Ogden";
    QTest::newRow("region and country") << "Baja California, Mexico" << "Baja California";
    QTest::newRow("region alone") << "Puerto Rico Trench" << "Puerto Rico Trench";
    QTest::newRow("world list region") << "NEAR COAST OF PERU" << "NEAR COAST OF PERU";
    // Today's feeds.
    QTest::newRow("distance without blank") << "17km ESE of Anderson, CA" << "ESE of Anderson";
    QTest::newRow("region without comma") << "South Sandwich Islands region" << "South Sandwich Islands region";
    QTest::newRow("region in lower case first") << "central Mid-Atlantic Ridge" << "central Mid-Atlantic Ridge";
    QTest::newRow("two commas, cut at the first") << "Fox Islands, Aleutian Islands, Alaska" << "Fox Islands";
    QTest::newRow("event title") << "M 4.5 - 10 km SW of Hualien City, Taiwan" << "SW of Hualien City";
    QTest::newRow("event title without distance") << "M 6.1 - Kermadec Islands, New Zealand" << "Kermadec Islands";
    QTest::newRow("event title, negative magnitude") << "M -0.5 - 6 km NW of The Geysers, CA" << "NW of The Geysers";
    QTest::newRow("upper-case region") << "CENTRAL ITALY" << "CENTRAL ITALY";
    QTest::newRow("upper-case region and country") << "MINDANAO, PHILIPPINES" << "MINDANAO";
    // An M opens a title only when a magnitude follows it.
    QTest::newRow("place that begins with M") << "Molucca Sea" << "Molucca Sea";
    // Edges.
    QTest::newRow("blanks round the place") << "  Mona Passage " << "Mona Passage";
    // When a cut would leave nothing, the place stays whole, as in the next row too.
    QTest::newRow("a distance and nothing after it") << "10 km" << "10 km";
    QTest::newRow("nothing before the comma") << ", CA" << ", CA";
    QTest::newRow("empty") << "" << "";
}

void CompactLogicTest::placeCut()
{
    QFETCH(QString, place);
    QFETCH(QString, cut);
    QCOMPARE(CompactTexts::placeCut(place), cut);
}

// The text is what follows the word "of", with its leading blank and the region after the comma
// kept. Without that word the whole place is used.
void CompactLogicTest::localMapText_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("text");
    QTest::newRow("town after of") << "5 km ( 3 mi) NNW of Cobb, CA" << " Cobb, CA";
    QTest::newRow("town after of, distance without blank") << "17km ESE of Anderson, CA" << " Anderson, CA";
    QTest::newRow("of in a region's name") << "Gulf of California" << " California";
    QTest::newRow("no of: the whole place") << "South Sandwich Islands region" << "South Sandwich Islands region";
    QTest::newRow("no of, upper case") << "CENTRAL ITALY" << "CENTRAL ITALY";
    QTest::newRow("of inside a word is no of") << "offshore Northern California" << "offshore Northern California";
}

void CompactLogicTest::localMapText()
{
    QFETCH(QString, place);
    QFETCH(QString, text);
    QCOMPARE(CompactTexts::localMapText(place), text);
}

void CompactLogicTest::worldLine_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<std::optional<double>>("magnitude");
    QTest::addColumn<Place>("place");
    QTest::addColumn<Place>("mapText");
    QTest::addColumn<QString>("time");

    // The place is trimmed, while the map text keeps the two blanks before "Time:" and the time
    // keeps the blank after it.
    QTest::newRow("full line") << "Mag: 5.1  Where: NEAR COAST OF PERU  Time: 12:00"
                               << std::optional<double>(5.1) << Place(QStringLiteral("NEAR COAST OF PERU"))
                               << Place(QStringLiteral("NEAR COAST OF PERU  ")) << " 12:00";
    // N/A counts as a real magnitude of 0, unlike the next row, where the magnitude has no value
    // at all.
    QTest::newRow("N/A reads as 0") << "N/A" << std::optional<double>(0.0) << Place() << Place() << "";
    // The magnitude is only found when a blank ends it. With no "Time:" in the caption, the time
    // is the text from the fifth character on: " 6.2" here, and nothing for the three characters
    // of N/A.
    QTest::newRow("magnitude without a blank after it")
        << "Mag: 6.2" << std::optional<double>() << Place() << Place() << " 6.2";
}

void CompactLogicTest::worldLine()
{
    QFETCH(QString, caption);
    QFETCH(std::optional<double>, magnitude);
    QFETCH(Place, place);
    QFETCH(Place, mapText);
    QFETCH(QString, time);
    QCOMPARE(CompactTexts::worldMagnitude(caption), magnitude);
    QCOMPARE(CompactTexts::worldPlace(caption), place);
    QCOMPARE(CompactTexts::worldMapText(caption), mapText);
    QCOMPARE(CompactTexts::worldTime(caption), time);
}

// At most four decimals are kept and trailing zeros go, so 5.0 reads "5" and 4.12346 is rounded up
// to "4.1235".
void CompactLogicTest::magnitudeLabel_data()
{
    QTest::addColumn<double>("magnitude");
    QTest::addColumn<QString>("label");
    QTest::newRow("one decimal") << 4.6 << "4.6";
    QTest::newRow("whole number") << 5.0 << "5";
    QTest::newRow("four decimals") << 4.1234 << "4.1234";
    QTest::newRow("fifth decimal rounds") << 4.12346 << "4.1235";
}

void CompactLogicTest::magnitudeLabel()
{
    QFETCH(double, magnitude);
    QFETCH(QString, label);
    QCOMPARE(CompactTexts::magnitudeLabel(SquareColumn::fixedPoint(magnitude)), label);
}

// A result of 0 means no refreshing, and 65535 is the longest interval. Empty and negative
// settings give 0 instead of an error.
void CompactLogicTest::refreshInterval_data()
{
    QTest::addColumn<QString>("refresh");
    QTest::addColumn<int>("ms");
    QTest::newRow("default value") << "700" << 700;
    QTest::newRow("zero stops") << "0" << 0;
    QTest::newRow("empty stops") << "" << 0;
    QTest::newRow("negative stops") << "-5" << 0;
    QTest::newRow("too long is cut") << "70000" << 65535;
    QTest::newRow("fraction rounds down") << "1.9" << 1;
}

void CompactLogicTest::refreshInterval()
{
    QFETCH(QString, refresh);
    QFETCH(int, ms);
    QCOMPARE(RefreshInterval::milliseconds(refresh), ms);
}

void CompactLogicTest::queriesAreEncoded()
{
    ServerConfig servers;
    // The two services get different ports, so an address built on the wrong base would show.
    servers.setBase(QStringLiteral("maps"), QStringLiteral("http://127.0.0.1:1"));
    servers.setBase(QStringLiteral("websearch"), QStringLiteral("http://127.0.0.1:2"));
    // The leading blank is the one localMapText leaves in front of a town. An encoded & stays part
    // of the search text and cannot begin a parameter of its own.
    QCOMPARE(LinkOpener::mapAddress(servers, QStringLiteral(" Cobb, CA&x=1")),
             QStringLiteral("http://127.0.0.1:1/maps?near=%20Cobb%2C%20CA%26x%3D1"));
    const QString search = CompactAddresses::searchQuery(servers, QStringLiteral("S\u00e3o Paulo&client=x#"));
    // The search text is encoded as Latin-1: the a with tilde becomes the single byte %E3, where
    // UTF-8 would give %C3%A3. The client typed into the text is encoded, and the address's own
    // client parameter follows it.
    QVERIFY2(search.startsWith(QStringLiteral("http://127.0.0.1:2/custom?q=S%E3o%20Paulo%26client%3Dx%23&sa=Search&client=")),
             qPrintable(search));
    QVERIFY(search.endsWith(QStringLiteral("FORID:1;&hl=en")));
}

void CompactLogicTest::barKeys_data()
{
    // A window 3000 wide at top 600, left 900, on a screen 18000 wide; steps of 50.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("effect");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("left");
    QTest::newRow("up") << int(Qt::Key_Up) << int(BarKeys::Effect::Placed) << 550 << 900;
    QTest::newRow("down") << int(Qt::Key_Down) << int(BarKeys::Effect::Placed) << 650 << 900;
    QTest::newRow("left") << int(Qt::Key_Left) << int(BarKeys::Effect::Placed) << 600 << 850;
    QTest::newRow("right") << int(Qt::Key_Right) << int(BarKeys::Effect::Placed) << 600 << 950;
    // The centre is (18000 - 3000) / 2 = 7500, and the right edge further down is 18000 - 3000 =
    // 15000.
    QTest::newRow("centre") << int(Qt::Key_C) << int(BarKeys::Effect::Placed) << 600 << 7500;
    QTest::newRow("left edge") << int(Qt::Key_L) << int(BarKeys::Effect::Placed) << 600 << 0;
    QTest::newRow("right edge") << int(Qt::Key_R) << int(BarKeys::Effect::Placed) << 600 << 15000;
    // Narrower, wider and home page are only reported: top and left stay as they were, and acting
    // on the effect is left to the caller.
    QTest::newRow("narrower") << int(Qt::Key_S) << int(BarKeys::Effect::Narrower) << 600 << 900;
    QTest::newRow("wider") << int(Qt::Key_E) << int(BarKeys::Effect::Wider) << 600 << 900;
    QTest::newRow("home page") << int(Qt::Key_W) << int(BarKeys::Effect::HomePage) << 600 << 900;
    QTest::newRow("other key") << int(Qt::Key_H) << int(BarKeys::Effect::None) << 600 << 900;
}

void CompactLogicTest::barKeys()
{
    QFETCH(int, key);
    QFETCH(int, effect);
    QFETCH(int, top);
    QFETCH(int, left);
    int t = 600;
    int l = 900;
    // apply() changes t and l in place and returns the effect, so both start from the same values
    // in every row. The effect is compared as a number because the data column holds an int.
    QCOMPARE(int(BarKeys::apply(key, 50, 3000, 18000, t, l)), effect);
    QCOMPARE(t, top);
    QCOMPARE(l, left);
}

// Runs without a GUI application, since nothing tested here opens a window.
QTEST_GUILESS_MAIN(CompactLogicTest)
#include "CompactLogicTest.moc"
