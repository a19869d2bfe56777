#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// How the machine-readable feeds' numbers and links are written into an event record.
class FeedValues
{
public:
    // Room for any text magnitude() or decimal() writes: a double in fixed notation, sign and point.
    static constexpr qsizetype kTextCapacity = 400;

    // One decimal ("2.0", "-0.5").
    static QString magnitude(double value);
    // Signed decimal, shortest form that reads back as the same number, never with an exponent.
    static QString decimal(double value);
    // The same two into out (room for kTextCapacity characters); return the length written.
    static qsizetype writeMagnitude(double value, char16_t *out);
    static qsizetype writeDecimal(double value, char16_t *out);
    // The address relative to hostRoot ("scheme://host/") when it lies on that host, else as it stands.
    static QString link(const QString &address, const QString &hostRoot);
    // A plain decimal number ("-12.5", "3", "1e2"); empty for anything else, also for infinities.
    static std::optional<double> number(QStringView text);
};
