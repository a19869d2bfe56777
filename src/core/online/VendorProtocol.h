#pragma once

#include "core/online/VendorService.h"

#include <QObject>
#include <QString>
#include <QStringList>

class ServerConfig;
class StatusModel;
class UserIdentity;

// The exchanges with the maker's control script and version file. Every address is built on the configured
// `vendor` base and nowhere else.
class VendorProtocol : public QObject, public VendorService
{
    Q_OBJECT
public:
    // The fields of a puta report after the version digits.
    struct Report
    {
        QString eventKey;
        QString age;
        QString score;
        QString scared;   // "0" or "1"
        QString atSchool; // "0" or "1"
        QString zip;
    };

    // inet: the program's downloader (a felt report's exchanges bring their own); status: the users-on-line text.
    VendorProtocol(const ServerConfig &servers, Transfer &inet, const UserIdentity &identity, StatusModel &status,
                   QObject *parent = nullptr);

    // --- Addresses ---
    // The maker's web site as the About window shows it: the base itself, no trailing "/".
    static QString siteAddress(const ServerConfig &servers);
    // Whether `vendor` names a service: its built-in default is a name that never resolves.
    static bool configured(const ServerConfig &servers);
    // The site as the About window shows it: the address, or "not configured".
    static QString siteText(const ServerConfig &servers);
    // The users-on-line text while no service is configured.
    static QString notConfiguredText();
    static QString serviceRoot(const ServerConfig &servers);
    static QString homePage(const ServerConfig &servers);
    static QString controlScript(const ServerConfig &servers, const QString &query);
    static QString versionFile(const ServerConfig &servers);
    // The program's version numbers written one after another: "3.2.8" gives "328".
    static QString versionDigits(const QString &version = QStringLiteral(TREMORLIGHT_VERSION));

    // --- Query strings (the text after "control.pl?") ---
    // One value, percent-encoded as a query value ("|" included).
    static QString encode(const QString &value);
    // The values, each encoded, joined by the program's own "|" separators.
    static QString joinFields(const QStringList &values);
    // The fifteen answers of a felt report as they travel: each one preceded by a "|".
    static QString answerText(const QStringList &answers);
    // The same with each answer encoded.
    static QString encodedAnswers(const QStringList &answers);
    static QString addQuery(const QString &machineId);
    static QString setOnlineQuery(const QString &machineId, const QString &versionDigits);
    static QString whosonQuery(const QString &machineId, const QString &versionDigits);
    static QString getaQuery(const QString &zone);
    static QString putaQuery(const QString &zone, const QString &versionDigits, const Report &report);
    static QString putbQuery(const QString &zone, const QString &versionDigits, const QStringList &answers);
    static QString putcQuery(const QString &zip, const QString &zone, const QString &versionDigits,
                             const QStringList &answers);
    // The address as the HTTP layer carries it: a raw "|" is not allowed in a URL and goes as %7C.
    static QString wireAddress(const QString &address);

    // --- Replies ---
    // The whoson reply in four fields; an error page (any "<") counts as the single field "0".
    static QStringList usersOnlineFields(const QString &reply);
    // The main window's users-on-line text: "Users Online: " + field 1 + "/" + field 2.
    static QString usersOnlineText(const QStringList &fields);
    // Adds the geta lines of one event to the list and averages them; false when a line had more fields than
    // the scratch list holds (the rows made so far stay, unaveraged).
    static bool readReports(const QString &answer, const QString &eventKey, FeltSummary &list);
    // Whether the version file's number is greater than ours.
    static bool newerVersion(const QString &versionDigits, const QString &answer);

    // --- VendorService ---
    void reportOnline(std::function<void()> done) override;
    QString registrationAddress() const override;
    void queryUsersOnline(std::function<void(const QStringList &fields)> done) override;
    void updateUsersOnline() override;
    void checkForUpdate(std::function<void(Update)> done) override;
    QString homePage() const override;
    void setZone(const QString &zone) override { m_zone = zone; }
    QString zone() const override { return m_zone; }
    void loadReports(Transfer &inet, const QString &eventKey, FeltSummary &list,
                     std::function<void(Reports)> done) override;

private:
    const ServerConfig &m_servers;
    Transfer &m_inet;
    const UserIdentity &m_identity;
    StatusModel &m_status;
    QString m_zone;
};
