#pragma once

#include <QString>

// Thrown by a scanner's text operations when a position or length is out of range; the scanner catches it,
// keeps the rows it added and reports the failure.
class ScanError
{
public:
    explicit ScanError(const QString &reason) : m_reason(reason) {}
    const QString &reason() const { return m_reason; }

private:
    QString m_reason;
};
