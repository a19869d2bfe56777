#pragma once

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>

class Clock;

// The events that raised an alert, so that each alerts once in a run and once across restarts: a small text
// file in the per-user data folder, one line per event, "when<TAB>identity" (when in UTC, ISO 8601; tabs,
// line ends and "%" in an identity written as %XX). Lines older than seven days are dropped. The file is
// replaced whole (QSaveFile), so a crash mid-write leaves the old one.
class AlertedEvents
{
public:
    static constexpr qint64 kKeepSeconds = 7 * 24 * 3600;

    // The file's path in the per-user data folder (the folder of hitmap.dat).
    static QString pathIn(const QString &dataFolder);

    AlertedEvents(const QString &path, const Clock &clock);

    // Reads the file. A missing file, and lines that are not "when<TAB>identity", count as no event; lines
    // older than seven days are left out.
    void load();
    // Whether the event alerted in this run or, within seven days, in an earlier one.
    bool contains(const QString &identity) const;
    // Records that the event alerts now and rewrites the file. False when the file could not be written: the
    // event still counts as alerted for the rest of this run.
    bool add(const QString &identity);
    // Why the last write failed; empty after a good one.
    QString problem() const { return m_problem; }
    QString path() const { return m_path; }

private:
    void prune();
    bool write();

    QString m_path;
    const Clock &m_clock;
    // Identity -> when it alerted (UTC).
    QHash<QString, QDateTime> m_kept;
    // Every event that alerted in this run, however long it runs.
    QSet<QString> m_thisRun;
    QString m_problem;
};
