#include "core/online/PageValidators.h"

#include <QtTest>

// What the downloader keeps of each address's last whole page, and what it asks with next time.
class PageValidatorsTest : public QObject
{
    Q_OBJECT
private slots:
    void conditions_data();
    void conditions();
    void oldestForgottenFirst();
};

using Headers = PageValidators::Headers;

void PageValidatorsTest::conditions_data()
{
    QTest::addColumn<Headers>("first");
    QTest::addColumn<Headers>("second");
    QTest::addColumn<Headers>("asked");
    const Headers none;
    const Headers etag{{"etag", " \"a1\" "}};
    const Headers date{{"Last-Modified", "Wed, 18 Jul 2007 14:00:00 GMT"}};
    QTest::newRow("ETag, any case, trimmed") << etag << none << Headers{{"If-None-Match", "\"a1\""}};
    QTest::newRow("Last-Modified") << date << none
                                   << Headers{{"If-Modified-Since", "Wed, 18 Jul 2007 14:00:00 GMT"}};
    QTest::newRow("both") << Headers{etag.first(), date.first()} << none
                          << Headers{{"If-None-Match", "\"a1\""},
                                     {"If-Modified-Since", "Wed, 18 Jul 2007 14:00:00 GMT"}};
    QTest::newRow("none") << Headers{{"Content-Type", "text/plain"}} << none << none;
    // A later page without validators leaves nothing to ask about.
    QTest::newRow("later page without validators") << etag << Headers{{"Content-Type", "text/plain"}} << none;
    QTest::newRow("later page with new validators") << etag << Headers{{"ETag", "\"b2\""}}
                                                    << Headers{{"If-None-Match", "\"b2\""}};
}

void PageValidatorsTest::conditions()
{
    QFETCH(Headers, first);
    QFETCH(Headers, second);
    QFETCH(Headers, asked);
    PageValidators kept;
    const QString address = QStringLiteral("http://127.0.0.1:8080/fdsnws/event/1/query?format=text");
    kept.remember(address, first, QStringLiteral("first"));
    if (!second.isEmpty())
        kept.remember(address, second, QStringLiteral("second"));
    QCOMPARE(kept.conditions(address), asked);
    QCOMPARE(kept.page(address).has_value(), !asked.isEmpty());
    if (!asked.isEmpty())
        QCOMPARE(*kept.page(address), second.isEmpty() ? QStringLiteral("first") : QStringLiteral("second"));
    QVERIFY(kept.conditions(address + QStringLiteral("&limit=1")).isEmpty());
}

void PageValidatorsTest::oldestForgottenFirst()
{
    PageValidators kept(3);
    const Headers etag{{"ETag", "\"1\""}};
    for (const char *a : {"a", "b", "c"})
        kept.remember(QLatin1String(a), etag, QLatin1String(a));
    // "a" again is the newest now; "d" pushes out "b".
    kept.remember(QStringLiteral("a"), etag, QStringLiteral("a2"));
    kept.remember(QStringLiteral("d"), etag, QStringLiteral("d"));
    QCOMPARE(kept.page(QStringLiteral("a")).value_or(QString()), QStringLiteral("a2"));
    QVERIFY(!kept.page(QStringLiteral("b")).has_value());
    QVERIFY(kept.page(QStringLiteral("c")).has_value());
    QVERIFY(kept.page(QStringLiteral("d")).has_value());
}

QTEST_GUILESS_MAIN(PageValidatorsTest)
#include "tst_pagevalidators.moc"
