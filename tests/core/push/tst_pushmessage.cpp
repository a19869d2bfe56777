#include "core/push/PushMessage.h"

#include <QFile>
#include <QtTest>

using Problem = PushMessage::Problem;

namespace {

const QDateTime kNow(QDate(2025, 3, 5), QTime(10, 7, 0), Qt::UTC);

QByteArray recorded(const QString &name)
{
    QFile f(QStringLiteral(PUSH_MESSAGES "/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll().trimmed();
}

// A message like the service's, with `properties` (JSON object members) instead of its own.
QByteArray message(const QByteArray &properties, const QByteArray &action = "create")
{
    return "{\"action\":\"" + action + "\",\"data\":{\"type\":\"Feature\",\"id\":\"20250305_0000090\",\"properties\":{"
           + properties + "}}}";
}

const QByteArray kGood = "\"unid\":\"20250305_0000090\",\"time\":\"2025-03-05T09:45:07.0Z\",\"lat\":40.115,"
                         "\"lon\":28.5381,\"depth\":7.0,\"mag\":1.4,\"magtype\":\"ml\"";

} // namespace

Q_DECLARE_METATYPE(Problem)

class PushMessageTest : public QObject
{
    Q_OBJECT
private slots:
    void recordedMessages_data();
    void recordedMessages();
    void recordedFields();
    void refused_data();
    void refused();
    void tooLong();
    void textForm();
};

void PushMessageTest::recordedMessages_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("update");
    QTest::addColumn<QString>("unid");
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<float>("magnitude");
    QTest::addColumn<QString>("region");
    const auto utc = [](int y, int mo, int d, int h, int mi, int s, int ms) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
    };
    QTest::newRow("create, type first, six-decimal lastupdate")
        << "create-western-turkey.json" << false << "20250305_0000090" << utc(2025, 3, 5, 9, 45, 7, 0) << 40.115
        << 28.5381 << 1.4f << "WESTERN TURKEY";
    QTest::newRow("create, magnitude type m") << "create-panama-costa-rica.json" << false << "20241004_0000179"
                                              << utc(2024, 10, 4, 16, 28, 30, 0) << 9.02 << -82.876 << 3.1f
                                              << "PANAMA-COSTA RICA BORDER REGION";
    QTest::newRow("create, geometry first, southern and western") << "create-offshore-coquimbo.json" << false
                                                                  << "20210502_0000100"
                                                                  << utc(2021, 5, 2, 12, 46, 4, 0) << -30.07
                                                                  << -71.53 << 2.7f << "OFFSHORE COQUIMBO, CHILE";
    QTest::newRow("update, tenths of a second") << "update-central-california.json" << true << "20201230_0000082"
                                                << utc(2020, 12, 30, 8, 45, 29, 900) << 36.6 << -121.2 << 2.4f
                                                << "CENTRAL CALIFORNIA";
}

void PushMessageTest::recordedMessages()
{
    QFETCH(QString, file);
    QFETCH(bool, update);
    QFETCH(QString, unid);
    QFETCH(QDateTime, time);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(float, magnitude);
    QFETCH(QString, region);
    const QByteArray text = recorded(file);
    QVERIFY(!text.isEmpty());
    // Each as received: a minute after the event was last changed.
    const PushMessage::Result r = PushMessage::parse(QByteArrayView(text), time.addSecs(60));
    QVERIFY2(r.event, qPrintable(r.reason));
    QCOMPARE(r.problem, Problem::None);
    QCOMPARE(r.event->action == PushedEvent::Action::Update, update);
    QCOMPARE(r.event->unid, unid);
    QCOMPARE(r.event->time, time);
    QCOMPARE(r.event->latitude, latitude);
    QCOMPARE(r.event->longitude, longitude);
    QCOMPARE(r.event->magnitude, magnitude);
    QCOMPARE(r.event->region, region);
}

void PushMessageTest::recordedFields()
{
    const PushMessage::Result r = PushMessage::parse(QByteArrayView(recorded("create-western-turkey.json")), kNow);
    QVERIFY(r.event);
    QCOMPARE(r.event->depth, std::optional<double>(7.0));
    QCOMPARE(r.event->magnitudeType, QStringLiteral("ml"));
    QCOMPARE(r.event->authority, QStringLiteral("AFAD"));
    QCOMPARE(r.event->sourceId, QStringLiteral("1779128"));
    QCOMPARE(r.event->sourceCatalog, QStringLiteral("EMSC-RTS"));
    QCOMPARE(r.event->eventType, QStringLiteral("ke"));
    QCOMPARE(r.event->lastUpdate, QDateTime(QDate(2025, 3, 5), QTime(10, 6, 56, 102), Qt::UTC));
}

void PushMessageTest::refused_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Problem>("problem");
    QTest::newRow("the good one") << message(kGood) << Problem::None;
    QTest::newRow("not JSON") << QByteArray("hello") << Problem::NotJson;
    QTest::newRow("cut short") << message(kGood).left(60) << Problem::NotJson;
    QTest::newRow("empty") << QByteArray() << Problem::NotJson;
    QTest::newRow("an array") << QByteArray("[1,2]") << Problem::NotAnObject;
    QTest::newRow("action delete") << message(kGood, "delete") << Problem::UnknownAction;
    QTest::newRow("no action") << QByteArray("{\"data\":{\"properties\":{}}}") << Problem::UnknownAction;
    QTest::newRow("data a string") << QByteArray("{\"action\":\"create\",\"data\":\"oops\"}") << Problem::NoProperties;
    QTest::newRow("properties a string") << QByteArray("{\"action\":\"create\",\"data\":{\"properties\":\"x\"}}")
                                         << Problem::NoProperties;
    QTest::newRow("no unid") << message("\"time\":\"2025-03-05T09:45:07.0Z\",\"lat\":1,\"lon\":2,\"mag\":3")
                             << Problem::MissingField;
    QTest::newRow("no time") << message("\"unid\":\"a\",\"lat\":1,\"lon\":2,\"mag\":3") << Problem::MissingField;
    QTest::newRow("no magnitude") << message("\"unid\":\"a\",\"time\":\"2025-03-05T09:45:07.0Z\",\"lat\":1,\"lon\":2")
                                  << Problem::MissingField;
    QTest::newRow("magnitude null")
        << message("\"unid\":\"a\",\"time\":\"2025-03-05T09:45:07.0Z\",\"lat\":1,\"lon\":2,\"mag\":null")
        << Problem::MissingField;
    QTest::newRow("no latitude") << message("\"unid\":\"a\",\"time\":\"2025-03-05T09:45:07.0Z\",\"lon\":2,\"mag\":3")
                                 << Problem::MissingField;
    QTest::newRow("latitude as text")
        << message("\"unid\":\"a\",\"time\":\"2025-03-05T09:45:07.0Z\",\"lat\":\"40\",\"lon\":2,\"mag\":3")
        << Problem::BadValue;
    QTest::newRow("time no date") << message("\"unid\":\"a\",\"time\":\"yesterday\",\"lat\":1,\"lon\":2,\"mag\":3")
                                  << Problem::BadValue;
    QTest::newRow("magnitude 99")
        << message("\"unid\":\"a\",\"time\":\"2025-03-05T09:45:07.0Z\",\"lat\":1,\"lon\":2,\"mag\":99")
        << Problem::OutOfRange;
    QTest::newRow("magnitude 10 kept")
        << message("\"unid\":\"a\",\"time\":\"2025-03-05T09:45:07.0Z\",\"lat\":1,\"lon\":2,\"mag\":10")
        << Problem::None;
    QTest::newRow("latitude 200")
        << message("\"unid\":\"a\",\"time\":\"2025-03-05T09:45:07.0Z\",\"lat\":200,\"lon\":2,\"mag\":3")
        << Problem::OutOfRange;
    QTest::newRow("latitude -90 kept")
        << message("\"unid\":\"a\",\"time\":\"2025-03-05T09:45:07.0Z\",\"lat\":-90,\"lon\":2,\"mag\":3")
        << Problem::None;
    QTest::newRow("longitude 181")
        << message("\"unid\":\"a\",\"time\":\"2025-03-05T09:45:07.0Z\",\"lat\":1,\"lon\":181,\"mag\":3")
        << Problem::OutOfRange;
    QTest::newRow("depth 5000 km")
        << message("\"unid\":\"a\",\"time\":\"2025-03-05T09:45:07.0Z\",\"lat\":1,\"lon\":2,\"mag\":3,\"depth\":5000")
        << Problem::OutOfRange;
    QTest::newRow("time in 1900") << message("\"unid\":\"a\",\"time\":\"1900-03-05T09:45:07Z\",\"lat\":1,\"lon\":2,\"mag\":3")
                                  << Problem::OutOfRange;
    QTest::newRow("time in 2100") << message("\"unid\":\"a\",\"time\":\"2100-03-05T09:45:07Z\",\"lat\":1,\"lon\":2,\"mag\":3")
                                  << Problem::OutOfRange;
    QTest::newRow("time an hour ahead")
        << message("\"unid\":\"a\",\"time\":\"2025-03-05T11:07:00Z\",\"lat\":1,\"lon\":2,\"mag\":3")
        << Problem::OutOfRange;
    QTest::newRow("time a month back kept")
        << message("\"unid\":\"a\",\"time\":\"2025-02-05T10:07:00Z\",\"lat\":1,\"lon\":2,\"mag\":3") << Problem::None;
    QTest::newRow("lastupdate no date") << message(kGood + ",\"lastupdate\":\"soon\"") << Problem::BadValue;
}

void PushMessageTest::refused()
{
    QFETCH(QByteArray, text);
    QFETCH(Problem, problem);
    const PushMessage::Result r = PushMessage::parse(QByteArrayView(text), kNow);
    QCOMPARE(r.problem, problem);
    QCOMPARE(r.event.has_value(), problem == Problem::None);
    QCOMPARE(r.reason.isEmpty(), problem == Problem::None);
}

void PushMessageTest::tooLong()
{
    // Valid JSON, one byte over: the size alone refuses it.
    QByteArray padded = message(kGood + ",\"pad\":\"\"");
    padded.insert(padded.size() - 4, QByteArray(PushMessage::kMaxBytes - padded.size() + 1, 'x'));
    QCOMPARE(padded.size(), PushMessage::kMaxBytes + 1);
    QCOMPARE(PushMessage::parse(QByteArrayView(padded), kNow).problem, Problem::TooLong);
    padded.remove(padded.size() - 5, 1);
    QCOMPARE(PushMessage::parse(QByteArrayView(padded), kNow).problem, Problem::None);
}

void PushMessageTest::textForm()
{
    // As the socket hands it over.
    const PushMessage::Result r = PushMessage::parse(QString::fromUtf8(message(kGood)), kNow);
    QVERIFY(r.event);
    QCOMPARE(r.event->unid, QStringLiteral("20250305_0000090"));
    QCOMPARE(PushMessage::parse(QString(PushMessage::kMaxBytes + 1, QLatin1Char(' ')), kNow).problem,
             Problem::TooLong);
}

QTEST_GUILESS_MAIN(PushMessageTest)
#include "tst_pushmessage.moc"
