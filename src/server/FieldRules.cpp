#include "server/FieldRules.h"

namespace {

constexpr int kMaxZone = 64;
constexpr int kMaxEventKey = 200;
constexpr int kMaxZip = 10;
constexpr int kMaxSchool = 64;
constexpr int kMaxComments = 500;
// "what you did", "how did it feel" and "where were you": the highest list position of each.
constexpr int kLastActivity = 5;
constexpr int kLastFelt = 4;
constexpr int kLastFloor = 13;

bool digitsOnly(const QString &text, int min, int max)
{
    if (text.size() < min || text.size() > max)
        return false;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// Printable text without the protocol's separators; stored reports are sent back one per line.
bool plainText(const QString &text, int max)
{
    if (text.size() > max)
        return false;
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QLatin1Char('|') || c.isSurrogate()
            || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
            || c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph)
            return false;
    }
    return true;
}

bool flag(const QString &text)
{
    return text == QLatin1String("0") || text == QLatin1String("1");
}

bool position(const QString &text, int last)
{
    if (text == QLatin1String("-1"))
        return true;
    if (!digitsOnly(text, 1, 2) || (text.size() > 1 && text[0] == QLatin1Char('0')))
        return false;
    return text.toInt() <= last;
}

} // namespace

std::optional<int> FieldRules::machineId(const QString &text)
{
    if (!digitsOnly(text, 1, 6) || text[0] == QLatin1Char('0'))
        return std::nullopt;
    return text.toInt();
}

std::optional<int> FieldRules::versionDigits(const QString &text)
{
    if (!digitsOnly(text, 1, 6))
        return std::nullopt;
    return text.toInt();
}

bool FieldRules::zone(const QString &text)
{
    return plainText(text, kMaxZone);
}

bool FieldRules::eventKey(const QString &text)
{
    return !text.trimmed().isEmpty() && plainText(text, kMaxEventKey);
}

bool FieldRules::age(const QString &text)
{
    // The program lets a report go with the age left empty.
    if (text.isEmpty())
        return true;
    return digitsOnly(text, 1, 3) && text.toInt() <= 130;
}

bool FieldRules::score(const QString &text)
{
    // The program writes the score with up to seven significant digits, never with an exponent.
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? text : text.left(dot);
    if (!digitsOnly(whole, 1, 2))
        return false;
    if (dot >= 0 && !digitsOnly(text.mid(dot + 1), 1, 7))
        return false;
    return text.toDouble() <= 12.0;
}

bool FieldRules::zip(const QString &text)
{
    if (text.size() > kMaxZip)
        return false;
    for (QChar c : text) {
        if (!(c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-')) || c.isSurrogate())
            return false;
    }
    return true;
}

std::optional<FieldRules::Report> FieldRules::report(const QString &strout)
{
    const QStringList f = strout.split(QLatin1Char('|'));
    if (f.size() != 7)
        return std::nullopt;
    const std::optional<int> version = versionDigits(f[0]);
    if (!version || !eventKey(f[1]) || !age(f[2]) || !score(f[3]) || !flag(f[4]) || !flag(f[5]) || !zip(f[6]))
        return std::nullopt;
    Report r;
    r.versionDigits = *version;
    r.eventKey = f[1];
    r.age = f[2];
    r.score = f[3];
    r.scared = f[4].toInt();
    r.atSchool = f[5].toInt();
    r.zip = f[6];
    return r;
}

std::optional<QString> FieldRules::answers(const QString &strout)
{
    // version, "" (the answers begin with their own "|"), age, zip, school, comments, the school computer box,
    // the seven boxes of what happened, and the three list positions.
    const QStringList f = strout.split(QLatin1Char('|'));
    if (f.size() != 17 || !versionDigits(f[0]) || !f[1].isEmpty())
        return std::nullopt;
    if (!age(f[2]) || !zip(f[3]) || !plainText(f[4], kMaxSchool) || !plainText(f[5], kMaxComments))
        return std::nullopt;
    for (int i = 6; i <= 13; ++i) {
        if (!flag(f[i]))
            return std::nullopt;
    }
    if (!position(f[14], kLastActivity) || !position(f[15], kLastFelt) || !position(f[16], kLastFloor))
        return std::nullopt;
    return strout.mid(f[0].size());
}
