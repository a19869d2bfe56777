#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What the server accepts in each field the program sends. Anything else is answered as a failure and stored
// nowhere.
class FieldRules
{
public:
    // The fields of a puta report after the version.
    struct Report
    {
        int versionDigits = 0;
        QString eventKey;
        QString age;   // empty when not given
        QString score; // as sent
        int scared = 0;
        int atSchool = 0;
        QString zip;
    };

    static std::optional<int> machineId(const QString &text);
    static std::optional<int> versionDigits(const QString &text);
    static bool zone(const QString &text);
    static bool eventKey(const QString &text);
    static bool age(const QString &text);
    static bool score(const QString &text);
    static bool zip(const QString &text);
    // The report of a puta: version, event key, age, score, the two flags and the zip code.
    static std::optional<Report> report(const QString &strout);
    // The answers of a putb or putc: the version, then fifteen answers each after its own "|". Gives the
    // answers as stored (the text after the version).
    static std::optional<QString> answers(const QString &strout);
};
