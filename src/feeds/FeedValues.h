#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// How the machine-readable feeds' numbers and links are written into an event record.
class FeedValues
{
public:
    // One decimal ("2.0", "-0.5").
    static QString magnitude(double value);
    // Signed decimal, shortest form that reads back as the same number, never with an exponent.
    static QString decimal(double value);
    // The address relative to hostRoot ("scheme://host/") when it lies on that host, else as it stands.
    static QString link(const QString &address, const QString &hostRoot);
    // A plain decimal number ("-12.5", "3", "1e2"); empty for anything else, also for infinities.
    static std::optional<double> number(QStringView text);
};
