#include "core/online/VendorProtocol.h"
#include "core/settings/TextNumber.h"
#include "gui/main/EventKey.h"
#include "gui/main/MainWindowRules.h"

#include <QTest>

class TestMainWindowRules : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void eventKey_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("key");
        QTest::newRow("quake list row") << QStringList{"4.5", "07/18/2007", "12:34:56", "34.12", "-118.45", "7", "Here"}
                                        << "4.5-07:18:2007-12:34:56-34.12--118.45";
        QTest::newRow("Alaska row, latitude not read yet")
            << QStringList{"2.1 Ml", "2007/07/18 01:02:03", "Near A", "http://h/e/1", "", "", ""}
            << "2.1 Ml-2007:07:18 01:02:03-Near A-http:::h:e:1-";
        QTest::newRow("short row") << QStringList{"3"} << "3----";
    }
    void eventKey()
    {
        QFETCH(QStringList, cells);
        QFETCH(QString, key);
        QCOMPARE(EventKey::fromCells(cells), key);
    }

    void sortColumn_data()
    {
        QTest::addColumn<int>("clicked");
        QTest::addColumn<int>("column");
        QTest::newRow("first Distance") << 6 << 6;
        QTest::newRow("second Distance") << 8 << 6;
        QTest::newRow("second Unit") << 9 << 7;
        QTest::newRow("unique caption") << 10 << 10;
    }
    void sortColumn()
    {
        QFETCH(int, clicked);
        QFETCH(int, column);
        const QStringList captions = {"Magnitude", "Date", "Time", "Latitude", "Longitude", "Depth (km)", "Distance",
                                      "Unit", "Distance", "Unit", "Direction", "Where?", ""};
        QCOMPARE(MainWindowRules::sortColumnFor(captions, clicked), column);
    }

    void texts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("change stamp") << MainWindowRules::changeStamp(QDateTime(QDate(2007, 7, 18), QTime(14, 23, 5)))
                                      << "14:23:05  Jul 18";
        QTest::newRow("coordinates") << MainWindowRules::coordinatesText("34.12", "-118.45")
                                     << "latitude: 34.12    longitude: -118.45";
        QTest::newRow("coordinates, not numbers") << MainWindowRules::coordinatesText("", "N 34")
                                                  << "latitude: 0    longitude: 0";
        QTest::newRow("single precision") << TextNumber::single(float(61.2345678)) << "61.23457";
        QTest::newRow("users on line") << VendorProtocol::usersOnlineText({"ok", "12", "345"})
                                       << "Users Online: 12/345";
        QTest::newRow("users on line, no answer") << VendorProtocol::usersOnlineText({}) << "Users Online: /";
        QTest::newRow("empty position") << MainWindowRules::positionOrNA("") << "N/A";
    }
    void texts()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    void orderFlips()
    {
        QCOMPARE(MainWindowRules::flipped(Qt::AscendingOrder), Qt::DescendingOrder);
        QCOMPARE(MainWindowRules::flipped(Qt::DescendingOrder), Qt::AscendingOrder);
    }

    void reportsOffered_data()
    {
        QTest::addColumn<QString>("magnitude");
        QTest::addColumn<bool>("offered");
        QTest::newRow("3") << "3" << true;
        QTest::newRow("3.0 with blank") << " 3.0" << true;
        QTest::newRow("2.9") << "2.9" << false;
        QTest::newRow("word") << "Mag" << false;
    }
    void reportsOffered()
    {
        QFETCH(QString, magnitude);
        QFETCH(bool, offered);
        QCOMPARE(MainWindowRules::reportsOffered(magnitude), offered);
    }
};

QTEST_GUILESS_MAIN(TestMainWindowRules)
#include "tst_mainwindowrules.moc"
