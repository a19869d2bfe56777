#include "core/online/FeltReport.h"

#include "core/online/VendorProtocol.h"
#include "core/online/VendorService.h"
#include "core/system/Clock.h"
#include "core/system/Transfer.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/UserIdentity.h"
#include "core/settings/TextNumber.h"

#include <QPointer>

namespace {

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// The server splits a report at "|" and its stored reports at line breaks: a typed one would shift the fields.
QString withoutSeparators(const QString &typed)
{
    QString text = typed;
    text.remove(QLatin1Char('|'));
    text.remove(QLatin1Char('\n'));
    text.remove(QLatin1Char('\r'));
    return text;
}

} // namespace

FeltReport::Answers FeltReport::Answers::sendable() const
{
    Answers a = *this;
    for (QString *field : {&a.age, &a.zip, &a.school, &a.comments})
        *field = withoutSeparators(*field);
    return a;
}

QStringList FeltReport::Answers::values() const
{
    QStringList v{age, zip, school, comments, flag(schoolComputer)};
    for (bool b : boxes)
        v << flag(b);
    v << QString::number(activity) << QString::number(felt) << QString::number(floor);
    return v;
}

FeltReport::FeltReport(const Services &services, QObject *parent)
    : QObject(parent),
      m_store(services.store),
      m_servers(services.servers),
      m_clock(services.clock),
      m_identity(services.identity),
      m_vendor(services.vendor)
{
}

QStringList FeltReport::activities()
{
    return {QStringLiteral("Froze up"),        QStringLiteral("Duck"),
            QStringLiteral("Sat and waited"),  QStringLiteral("sat under table"),
            QStringLiteral("stand under door frame"), QStringLiteral("Run to exterior")};
}

QStringList FeltReport::feltLevels()
{
    return {QStringLiteral("weak"), QStringLiteral("mild"), QStringLiteral("moderate"), QStringLiteral("strong"),
            QStringLiteral("violent!")};
}

QStringList FeltReport::floors()
{
    return {QStringLiteral("Ground level"), QStringLiteral("1st floor"),   QStringLiteral("2nd floor"),
            QStringLiteral("3rd floor"),    QStringLiteral("4th floor"),   QStringLiteral("5ft floor"),
            QStringLiteral("6th floor"),    QStringLiteral("7th floor"),   QStringLiteral("8th floor"),
            QStringLiteral("9th floor"),    QStringLiteral("10th floor"),  QStringLiteral("11-20 floor"),
            QStringLiteral("21-30 floor"),  QStringLiteral("Higher!")};
}

QString FeltReport::activityName(int n)
{
    return activities().value(n - 1);
}

QString FeltReport::capitalizeWords(const QString &text)
{
    QString out = text;
    bool wordStart = true;
    for (QChar &c : out) {
        if (c.isSpace()) {
            wordStart = true;
            continue;
        }
        c = wordStart ? c.toUpper() : c.toLower();
        wordStart = false;
    }
    return out;
}

void FeltReport::boxToggled(int box, bool ticked)
{
    if (box < 0 || box >= kBoxes)
        return;
    const int weight = kWeights[size_t(box)];
    feltScore += ticked ? float(weight) : -float(weight);
}

void FeltReport::feltChosen(int position)
{
    // Every choice adds; an earlier one is not taken back.
    if (position >= 0)
        feltScore += float(position + 1);
}

float FeltReport::tlMag(int floorPosition) const
{
    return (float(floorPosition) + 3.0f + feltScore) / 7.0f + 1.0f;
}

QString FeltReport::todayText() const
{
    return m_clock.now().date().toString(QStringLiteral("MM-dd-yyyy"));
}

FeltReport::NameCheck FeltReport::nameLeft(QString &name)
{
    name = capitalizeWords(name);
    int highest = 0;
    for (int n = 1; n <= kNameSlots; ++n) {
        const QString stored = m_store.readSetting(SettingsCatalogue::ReporterName, n);
        if (stored.isEmpty())
            continue;
        highest = n;
        if (stored != name)
            continue;
        userSlot = n;
        if (m_store.readSetting(SettingsCatalogue::ReporterLastReport, n) == todayText())
            return NameCheck::AlreadyReportedToday;
        fieldsTouched = true;
        return NameCheck::Fine;
    }
    userSlot = highest + 1;
    fieldsTouched = true;
    return NameCheck::Fine;
}

bool FeltReport::zipLeft(const QString &zip)
{
    bool number = false;
    zip.trimmed().toDouble(&number);
    m_store.storeSetting(SettingsCatalogue::FeltZip, zip);
    fieldsTouched = true;
    return number;
}

void FeltReport::schoolLeft(QString &school)
{
    school = capitalizeWords(school);
    m_store.storeSetting(SettingsCatalogue::FeltSchool, school);
    fieldsTouched = true;
}

QString FeltReport::savedZip() const
{
    return m_store.readSetting(SettingsCatalogue::FeltZip);
}

QString FeltReport::savedSchool() const
{
    return m_store.readSetting(SettingsCatalogue::FeltSchool);
}

bool FeltReport::submitAllowed(const QString &activityText, const QString &floorText, const QString &feltText,
                               const Answers &a) const
{
    // A submission in progress keeps the button off: a second one would share the downloader.
    if (m_submitting)
        return false;
    if (activityText.isEmpty() || floorText.isEmpty() || feltText.isEmpty())
        return false;
    if (a.name.isEmpty() && a.age.isEmpty() && a.zip.isEmpty() && fieldsTouched)
        return false;
    return true;
}

QString FeltReport::zone() const
{
    return m_vendor.zone();
}

void FeltReport::submit(Transfer &inet, const QString &eventKey, const Answers &typed,
                        std::function<void(Submission)> done)
{
    const Answers a = typed.sendable();
    fieldsTouched = false;
    m_submitting = true;
    const QStringList answers = a.values();
    answerString = VendorProtocol::answerText(answers);
    const QString digits = VendorProtocol::versionDigits();
    const QString zone = this->zone();
    const auto address = [this](const QString &query) {
        return VendorProtocol::wireAddress(VendorProtocol::controlScript(m_servers, query));
    };
    const auto failed = [this, done] {
        m_submitting = false;
        feltScore = 0;
        done(Submission::Failed);
    };

    VendorProtocol::Report report;
    report.eventKey = eventKey;
    report.age = a.age;
    report.score = TextNumber::single(tlMag(a.floor));
    report.scared = flag(a.boxes[ScaredBox]);
    report.atSchool = flag(a.boxes[AtSchoolBox]);
    report.zip = a.zip;
    // puta, then putb, then putc, each sent when the one before has its answer.
    const QPointer<Transfer> control(&inet);
    const QString putb = address(VendorProtocol::putbQuery(zone, digits, answers));
    const QString putc = address(VendorProtocol::putcQuery(a.zip, zone, digits, answers));
    const auto stored = [this, done, name = a.name] {
        m_store.storeSetting(SettingsCatalogue::ReporterName, userSlot, name);
        m_store.storeSetting(SettingsCatalogue::ReporterLastReport, userSlot, todayText());
        m_submitting = false;
        feltScore = 0;
        done(Submission::Stored);
    };
    const auto sendPutc = [this, control, putc, failed, stored](const TransferResult &b) {
        if (!b.ok() || !control) {
            failed();
            return;
        }
        control->fetch(putc, this, [failed, stored](const TransferResult &c) { c.ok() ? stored() : failed(); });
    };
    const auto sendPutb = [this, control, putb, failed, sendPutc, done](const TransferResult &reply) {
        // A server that answered with an error status refused the report, as one that answered something else.
        if (!reply.ok() && reply.status == 0) {
            failed();
            return;
        }
        if (!reply.ok() || *reply.body != QLatin1String("ok")) {
            answerString.clear();
            m_submitting = false;
            done(Submission::Refused);
            return;
        }
        if (!control) {
            failed();
            return;
        }
        control->fetch(putb, this, sendPutc);
    };
    // The machine id follows the other values: the server keeps one report per installation and event.
    inet.fetch(address(VendorProtocol::putaQuery(zone, digits, report) + QStringLiteral("&macid=")
                       + VendorProtocol::encode(m_identity.machineId())),
               this, sendPutb);
}
