#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class Clock;
class ServerConfig;
class SettingsStore;
class Transfer;
class UserIdentity;
class VendorService;

// What the felt-report window knows and does apart from its controls: the score, the once-a-day name check,
// the saved zip code and school, the answers and the three commands of a submission.
class FeltReport : public QObject
{
    Q_OBJECT
public:
    static constexpr int kBoxes = 7;
    static constexpr int kNameSlots = 20;
    // What each box of "what happened" adds to the score while it is ticked.
    static constexpr std::array<int, kBoxes> kWeights = {5, 6, 5, 4, 5, 0, 0};
    enum Box { AtSchoolBox = 5, ScaredBox = 6 };

    // The questionnaire's answers as the controls hold them (list positions are -1 when nothing or a typed
    // text is chosen).
    struct Answers
    {
        QString name;
        QString age;
        QString zip;
        QString school;
        QString comments;
        bool schoolComputer = false;
        std::array<bool, kBoxes> boxes{};
        int activity = -1;
        int felt = -1;
        int floor = -1;
        // The fifteen values sent after the version digits, in their order.
        QStringList values() const;
        // The same answers with the protocol's field and line separators taken out of the typed fields.
        Answers sendable() const;
    };
    enum class NameCheck { Fine, AlreadyReportedToday };
    enum class Submission { Stored, Refused, Failed };

    // What a report reads and keeps: the reporters and the saved fields in the settings, today's date, the
    // machine id sent with it, and the zone it is sent for (the vendor's).
    struct Services
    {
        SettingsStore &store;
        const ServerConfig &servers;
        const Clock &clock;
        const UserIdentity &identity;
        VendorService &vendor;
    };

    explicit FeltReport(const Services &services, QObject *parent = nullptr);

    static QStringList activities();
    static QStringList feltLevels();
    static QStringList floors();
    // Entry n (1..6) of "What you did?".
    static QString activityName(int n);
    // Each word with its first letter in upper case and the rest in lower case.
    static QString capitalizeWords(const QString &text);

    // --- Score ---
    float feltScore = 0;
    void boxToggled(int box, bool ticked);
    void feltChosen(int position);
    float tlMag(int floorPosition) const;

    // --- Leaving the text fields ---
    int userSlot = -1;
    bool fieldsTouched = false;
    // Capitalises the name in place and looks it up among the stored reporters.
    NameCheck nameLeft(QString &name);
    // Saves the zip code as typed; true when it reads as a number.
    bool zipLeft(const QString &zip);
    // Capitalises the school name in place and saves it.
    void schoolLeft(QString &school);
    void fieldLeft() { fieldsTouched = true; }
    QString savedZip() const;
    QString savedSchool() const;
    // Today as the stored report date: month, day and year joined by hyphens.
    QString todayText() const;

    // The Submit button's rule, checked by the window's timer.
    bool submitAllowed(const QString &activityText, const QString &floorText, const QString &feltText,
                       const Answers &answers) const;

    // --- Submission ---
    QString answerString;
    bool submitting() const { return m_submitting; }
    // puta, and when it was stored putb, putc and the reporter's date; the three go through the window's own
    // downloader. Returns at once; done gets the outcome.
    void submit(Transfer &inet, const QString &eventKey, const Answers &answers, std::function<void(Submission)> done);

private:
    QString zone() const;

    SettingsStore &m_store;
    const ServerConfig &m_servers;
    const Clock &m_clock;
    const UserIdentity &m_identity;
    VendorService &m_vendor;
    bool m_submitting = false;
};
