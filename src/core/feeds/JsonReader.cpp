#include "core/feeds/JsonReader.h"

#include <charconv>
#include <system_error>

namespace {

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

int hexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// What a one-letter escape stands for: a named control character, else the letter itself ('"', '\\', '/', and
// whatever else follows a backslash).
char16_t escapedCharacter(char16_t c)
{
    switch (c) {
    case u'b':
        return u'\b';
    case u'f':
        return u'\f';
    case u'n':
        return u'\n';
    case u'r':
        return u'\r';
    case u't':
        return u'\t';
    default:
        return c;
    }
}

// A number's text is long only when it is odd; the buffer grows for those.
constexpr qsizetype kShortNumber = 64;
// Without an exponent, only a text this long can leave a double's range.
constexpr qsizetype kLongestPlain = 300;

} // namespace

JsonReader::JsonReader(QStringView text, qsizetype start) : m_text(text), m_pos(start)
{
    if (m_pos == 0 && !m_text.isEmpty() && m_text.front() == u'\xfeff')
        m_pos = 1;
}

bool JsonReader::fail(const char *what)
{
    if (m_error.isEmpty())
        m_error = QStringLiteral("%1 at character %2").arg(QLatin1String(what)).arg(m_pos + 1);
    return false;
}

void JsonReader::skipBlanks()
{
    const qsizetype size = m_text.size();
    while (m_pos < size) {
        const char16_t c = m_text[m_pos].unicode();
        if (c != u' ' && c != u'\n' && c != u'\r' && c != u'\t')
            return;
        ++m_pos;
    }
}

JsonReader::Kind JsonReader::peek()
{
    if (failed())
        return Kind::Invalid;
    skipBlanks();
    if (m_pos >= m_text.size())
        return Kind::Invalid;
    switch (m_text[m_pos].unicode()) {
    case u'{':
        return Kind::Object;
    case u'[':
        return Kind::Array;
    case u'"':
        return Kind::String;
    case u't':
    case u'f':
        return Kind::Boolean;
    case u'n':
        return Kind::Null;
    default:
        return Kind::Number;
    }
}

bool JsonReader::enter(char16_t open)
{
    if (failed())
        return false;
    skipBlanks();
    if (m_pos >= m_text.size() || m_text[m_pos] != open)
        return false;
    if (m_first.size() >= kDeepest)
        return fail("too deeply nested document");
    ++m_pos;
    m_first.append(true);
    return true;
}

bool JsonReader::enterObject()
{
    return enter(u'{');
}

bool JsonReader::enterArray()
{
    return enter(u'[');
}

// Past the separator before the next member or element, or past the close (false).
bool JsonReader::next(char16_t close, const char *missing)
{
    if (failed() || m_first.isEmpty())
        return false;
    skipBlanks();
    if (m_pos >= m_text.size())
        return fail(close == u'}' ? "unterminated object" : "unterminated array");
    const char16_t c = m_text[m_pos].unicode();
    if (c == close) {
        ++m_pos;
        m_first.removeLast();
        return false;
    }
    if (m_first.back()) {
        m_first.back() = false;
        return true;
    }
    if (c != u',')
        return fail(close == u'}' ? "unterminated object" : "missing value separator");
    ++m_pos;
    skipBlanks();
    if (m_pos < m_text.size() && m_text[m_pos] == close)
        return fail(missing);
    return true;
}

bool JsonReader::nextMember(QStringView &key)
{
    if (!next(u'}', "member missing after a comma"))
        return false;
    if (m_pos >= m_text.size() || m_text[m_pos] != u'"')
        return fail("unterminated object");
    qsizetype start = 0;
    qsizetype end = 0;
    bool escaped = false;
    if (!scanString(start, end, escaped))
        return false;
    if (escaped) {
        if (!decode(start, end, m_key))
            return false;
        key = m_key;
    } else {
        key = m_text.sliced(start, end - start);
    }
    skipBlanks();
    if (m_pos >= m_text.size() || m_text[m_pos] != u':')
        return fail("missing name separator");
    ++m_pos;
    return true;
}

bool JsonReader::nextElement()
{
    return next(u']', "value missing after a comma");
}

bool JsonReader::scanString(qsizetype &start, qsizetype &end, bool &escaped)
{
    // The cursor is at the opening quote.
    const char16_t *text = reinterpret_cast<const char16_t *>(m_text.data());
    const qsizetype size = m_text.size();
    qsizetype i = m_pos + 1;
    start = i;
    escaped = false;
    while (i < size) {
        const char16_t c = text[i];
        if (c == u'"') {
            end = i;
            m_pos = i + 1;
            return true;
        }
        if (c == u'\\') {
            escaped = true;
            ++i;
        }
        ++i;
    }
    m_pos = size;
    return fail("unterminated string");
}

bool JsonReader::decode(qsizetype start, qsizetype end, QString &out)
{
    out.resize(0);
    qsizetype run = start;
    for (qsizetype i = start; i < end; ++i) {
        if (m_text[i] != u'\\')
            continue;
        out.append(m_text.sliced(run, i - run));
        const char16_t c = m_text[++i].unicode();
        if (c != u'u') {
            out.append(QChar(escapedCharacter(c)));
        } else {
            int code = 0;
            for (int k = 1; k <= 4; ++k) {
                const int digit = i + k < end ? hexValue(m_text[i + k].unicode()) : -1;
                if (digit < 0) {
                    m_pos = i + k;
                    return fail("invalid escape sequence");
                }
                code = code * 16 + digit;
            }
            out.append(QChar(char16_t(code)));
            i += 4;
        }
        run = i + 1;
    }
    out.append(m_text.sliced(run, end - run));
    return true;
}

bool JsonReader::readString(QString &value)
{
    if (peek() != Kind::String)
        return failed() ? false : fail("illegal value");
    qsizetype start = 0;
    qsizetype end = 0;
    bool escaped = false;
    if (!scanString(start, end, escaped))
        return false;
    if (escaped)
        return decode(start, end, value);
    value.resize(0);
    value.append(m_text.sliced(start, end - start));
    return true;
}

// The grammar fromJson takes: "-"? ("0" | digits)? ("." digits*)? ([eE] [+-]? digits*)?, read as a double; a
// text a double cannot hold (no digits, an empty exponent, out of range) is a fault. `value` null: only checked.
bool JsonReader::scanNumber(double *value)
{
    const qsizetype size = m_text.size();
    const qsizetype start = m_pos;
    qsizetype i = m_pos;
    bool digits = false;
    bool plainInteger = true;
    bool exponent = false;
    if (i < size && m_text[i] == u'-')
        ++i;
    if (i < size && m_text[i] == u'0') {
        ++i;
        digits = true;
    } else {
        for (; i < size && isDigit(m_text[i].unicode()); ++i)
            digits = true;
    }
    if (i < size && m_text[i] == u'.') {
        plainInteger = false;
        for (++i; i < size && isDigit(m_text[i].unicode()); ++i)
            digits = true;
    }
    bool exponentDigits = true;
    if (i < size && (m_text[i] == u'e' || m_text[i] == u'E')) {
        plainInteger = false;
        exponent = true;
        exponentDigits = false;
        ++i;
        if (i < size && (m_text[i] == u'+' || m_text[i] == u'-'))
            ++i;
        for (; i < size && isDigit(m_text[i].unicode()); ++i)
            exponentDigits = true;
    }
    m_pos = i;
    if (!digits || !exponentDigits)
        return fail("illegal number");
    const qsizetype length = i - start;
    if (!value && !exponent && length <= kLongestPlain)
        return true;

    QVarLengthArray<char, kShortNumber> ascii(length);
    for (qsizetype k = 0; k < length; ++k)
        ascii[k] = char(m_text[start + k].unicode());
    double parsed = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + length, parsed);
    if (error != std::errc() || end != ascii.data() + length)
        return fail("illegal number");
    // fromJson keeps an integer as an integer, which has no negative zero.
    if (plainInteger && parsed == 0)
        parsed = 0;
    if (value)
        *value = parsed;
    return true;
}

bool JsonReader::readNumber(double &value)
{
    if (peek() != Kind::Number)
        return failed() ? false : fail("illegal value");
    return scanNumber(&value);
}

bool JsonReader::literal(QStringView word)
{
    if (m_text.sliced(m_pos).startsWith(word)) {
        m_pos += word.size();
        return true;
    }
    return fail("illegal value");
}

bool JsonReader::readBoolean(bool &value)
{
    if (peek() != Kind::Boolean)
        return failed() ? false : fail("illegal value");
    value = m_text[m_pos] == u't';
    return literal(value ? u"true" : u"false");
}

bool JsonReader::readNull()
{
    if (peek() != Kind::Null)
        return failed() ? false : fail("illegal value");
    return literal(u"null");
}

bool JsonReader::skipValue()
{
    switch (peek()) {
    case Kind::Object: {
        if (!enterObject())
            return false;
        QStringView key;
        while (nextMember(key)) {
            if (!skipValue())
                return false;
        }
        return !failed();
    }
    case Kind::Array:
        if (!enterArray())
            return false;
        while (nextElement()) {
            if (!skipValue())
                return false;
        }
        return !failed();
    case Kind::String: {
        qsizetype start = 0;
        qsizetype end = 0;
        bool escaped = false;
        if (!scanString(start, end, escaped))
            return false;
        // An escape is checked as reading it would.
        return !escaped || decode(start, end, m_key);
    }
    case Kind::Boolean: {
        bool ignored = false;
        return readBoolean(ignored);
    }
    case Kind::Null:
        return readNull();
    case Kind::Number:
        return scanNumber(nullptr);
    case Kind::Invalid:
        break;
    }
    return failed() ? false : fail("illegal value");
}

bool JsonReader::atEnd()
{
    if (failed())
        return false;
    skipBlanks();
    if (m_pos < m_text.size())
        return fail("garbage at the end of the document");
    return true;
}
