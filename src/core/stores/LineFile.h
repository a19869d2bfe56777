#pragma once

#include "core/stores/LineIndex.h"

#include <QByteArray>
#include <QString>
#include <vector>

class QFile;

// An append-only text file of CR LF lines with an in-memory index of its lines. The index is trusted while
// the file's size and modification time are those it last saw; otherwise it is rebuilt in one streaming
// pass. Every line is appended with a single write, and a write that fails is undone. A program killed in
// the middle of a write can still leave its last line in part; the next append then starts a line of its own.
class LineFile
{
public:
    // Points at a file; a new path drops the index.
    void setPath(const QString &path);
    const QString &path() const { return m_path; }
    // Without the index only the last line is kept (a file that is only ever compared with its end).
    void setIndexed(bool on) { m_indexed = on; }

    // Brings the index up to date with the file. False when the file exists but cannot be read.
    // A missing file gives an empty index.
    bool sync();
    bool exists() const { return m_exists; }
    bool contains(QByteArrayView line) const { return m_index.contains(line); }
    // The same for many lines at once (cheaper): 1 at i when lines[i] is held, else 0.
    std::vector<char> containsEach(const std::vector<QByteArrayView> &lines) const;
    // The lines as last synced (those read from the file share their buffer with whoever asks).
    const LineIndex &index() const { return m_index; }
    // The file's last line as last synced (empty for an empty or missing file).
    QByteArray lastLine() const { return m_lastLine; }

    // Creates the file empty when it is missing. False on failure.
    bool create();
    // Appends the line and a line end in one write (creating the file when missing) and, when asked,
    // adds it to the index. False when the line could not be written whole; the file is then cut back
    // to what it held before.
    bool append(QByteArrayView line, bool index = true);
    // Appends the lines, each with a line end, in one write (creating the file when missing) and, when asked,
    // adds them to the index. Gives the number of lines written whole: all of them, or after a failed write
    // those before the line it stopped in (what was written of the rest is cut off again).
    qsizetype appendLines(const std::vector<QByteArrayView> &lines, bool index = true);
    // Adds to the index, without writing them, those of the lines it does not hold yet (of equal lines the
    // first), and gives them back: a pass that looks each line up against its own earlier lines too.
    std::vector<QByteArrayView> rememberNew(const std::vector<QByteArrayView> &lines);

    // Empties (or creates) the file.
    bool truncate();

    // Lines of a file, as read until its end: a last line without a line end counts too.
    static int countLines(const QString &path);

    // Why the last sync, create or append failed, in the system's words ("No space left on device").
    const QString &errorString() const { return m_error; }

private:
    bool rebuild();
    bool sameAsSeen() const;
    void noteState();

    bool failed(const QFile &file);

    QString m_path;
    QString m_error;
    LineIndex m_index;
    bool m_indexed = true;
    bool m_valid = false;
    bool m_exists = false;
    bool m_endsWithNewline = true;
    // A torn last line that already has its CR (cut between CR and LF).
    bool m_tornAfterCr = false;
    QByteArray m_lastLine;
    qint64 m_size = -1;
    qint64 m_mtime = 0;
};
