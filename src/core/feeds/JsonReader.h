#pragma once

#include <QString>
#include <QStringView>
#include <QVarLengthArray>

// Walks JSON text in place, without building a document: a big feed is megabytes of which a few members per
// event are wanted, and a document costs a parse into its own form plus a lookup per member.
// It reads what QJsonDocument::fromJson reads, leniencies included (raw control characters in strings, an
// unknown escape standing for its character, "1." and ".5", a byte order mark), nests at most as deep, and fails
// where it fails: at the first fault, which error() names with its position. A value at the cursor is read or
// skipped once; after a fault every call returns false.
class JsonReader
{
public:
    enum class Kind { Null, Boolean, Number, String, Array, Object, Invalid };

    // Reads from `start` on: 0 for a document, or a position() an earlier reader returned inside it.
    explicit JsonReader(QStringView text, qsizetype start = 0);

    // The kind of the value at the cursor, told by its first character; Invalid at the end or at a fault.
    Kind peek();
    // An object: enterObject(), then nextMember() until it returns false; each true leaves the cursor at that
    // member's value. False also for a value of another kind, which is then still there to read.
    bool enterObject();
    // The key is valid until the next call.
    bool nextMember(QStringView &key);
    // An array, the same way.
    bool enterArray();
    bool nextElement();

    bool readNumber(double &value);
    bool readString(QString &value);
    bool readBoolean(bool &value);
    bool readNull();
    bool skipValue();
    // Nothing but blanks left: the document ends here.
    bool atEnd();

    qsizetype position() const { return m_pos; }
    bool failed() const { return !m_error.isEmpty(); }
    // Empty while nothing failed.
    const QString &error() const { return m_error; }

    // fromJson's limit of nested objects and arrays.
    static constexpr int kDeepest = 1024;

private:
    bool fail(const char *what);
    void skipBlanks();
    bool enter(char16_t open);
    bool next(char16_t close, const char *missing);
    // Leaves the string's text at [start, end) and whether it holds an escape.
    bool scanString(qsizetype &start, qsizetype &end, bool &escaped);
    bool decode(qsizetype start, qsizetype end, QString &out);
    bool scanNumber(double *value);
    bool literal(QStringView word);

    QStringView m_text;
    qsizetype m_pos = 0;
    QString m_error;
    // Per open object or array: whether its first member is still to come.
    QVarLengthArray<bool, 16> m_first;
    QString m_key;
};
