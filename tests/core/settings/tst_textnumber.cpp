// The leading number of a text, as every reader of settings and page fields takes it. The reading of the
// digits themselves has a quick way for ordinary numbers and the locale-free conversion for the rest: both
// give the same value, to the last bit.
#include "core/settings/TextNumber.h"

#include <QTest>
#include <cstring>
#include <limits>

class TstTextNumber : public QObject
{
    Q_OBJECT
private slots:
    void value_data();
    void value();
};

void TstTextNumber::value_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");

    QTest::newRow("magnitude") << "4.5" << 4.5;
    QTest::newRow("magnitude and type") << "4.5 Ml" << 4.5;
    QTest::newRow("leading blanks and tab") << " \t 3" << 3.0;
    QTest::newRow("plus sign") << "+2.25" << 2.25;
    QTest::newRow("minus sign") << "-117.2" << -117.2;
    QTest::newRow("negative zero") << "-0" << -0.0;
    QTest::newRow("no digits before the point") << ".5" << 0.5;
    QTest::newRow("no digits after the point") << "5." << 5.0;
    QTest::newRow("second point ends the number") << "1.2.3" << 1.2;
    QTest::newRow("exponent") << "-1.5e3" << -1500.0;
    QTest::newRow("exponent without digits stays out") << "7e" << 7.0;
    QTest::newRow("exponent sign without digits stays out") << "7e+" << 7.0;
    QTest::newRow("rounding of a long mantissa") << "9007199254740993" << 9007199254740992.0;
    QTest::newRow("thirty digits") << "123456789012345678901234567890" << 1.2345678901234568e29;
    QTest::newRow("longer than the quick way takes")
        << QString(70, u'1') + QStringLiteral(".5") << 1.1111111111111111e69;
    QTest::newRow("largest") << "1.7976931348623157e308" << std::numeric_limits<double>::max();
    QTest::newRow("too large reads as 0") << "1e400" << 0.0;
    QTest::newRow("smallest subnormal") << "5e-324" << std::numeric_limits<double>::denorm_min();
    QTest::newRow("too small reads as 0") << "1e-400" << 0.0;
    QTest::newRow("a sign alone") << "-" << 0.0;
    QTest::newRow("a point alone") << "." << 0.0;
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("digits of another script") << QStringLiteral("\u0664.5") << 0.0;
    QTest::newRow("hexadecimal is no number") << "0x10" << 0.0;
}

void TstTextNumber::value()
{
    QFETCH(QString, text);
    QFETCH(double, number);
    const double v = TextNumber::value(text);
    // Bit for bit, so that -0 and the last digit count.
    QVERIFY2(std::memcmp(&v, &number, sizeof v) == 0, qPrintable(QString::number(v, 'g', 17)));
}

QTEST_GUILESS_MAIN(TstTextNumber)
#include "tst_textnumber.moc"
