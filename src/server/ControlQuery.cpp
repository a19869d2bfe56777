#include "server/ControlQuery.h"

#include <QStringDecoder>

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool nameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Percent escapes and "+" undone, then read as UTF-8; false on a broken escape or invalid UTF-8.
bool decode(QByteArrayView raw, QString *text)
{
    QByteArray bytes;
    bytes.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '%') {
            if (i + 2 >= raw.size())
                return false;
            const int high = hexValue(raw[i + 1]);
            const int low = hexValue(raw[i + 2]);
            if (high < 0 || low < 0)
                return false;
            bytes += char(high * 16 + low);
            i += 2;
        } else if (c == '+') {
            bytes += ' ';
        } else {
            bytes += c;
        }
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    *text = utf8(bytes);
    return !utf8.hasError();
}

} // namespace

QHash<QString, QString> ControlQuery::parse(QByteArrayView raw, Error *error)
{
    *error = Error::None;
    QHash<QString, QString> values;
    if (raw.size() > kMaxLength) {
        *error = Error::TooLong;
        return {};
    }
    qsizetype start = 0;
    while (start <= raw.size()) {
        qsizetype end = start;
        while (end < raw.size() && raw[end] != '&')
            ++end;
        const QByteArrayView pair = raw.sliced(start, end - start);
        const qsizetype equals = pair.indexOf('=');
        if (equals <= 0 || equals > 32) {
            *error = Error::Malformed;
            return {};
        }
        const QByteArrayView name = pair.first(equals);
        for (char c : name) {
            if (!nameChar(c)) {
                *error = Error::Malformed;
                return {};
            }
        }
        const QString key = QString::fromLatin1(name);
        QString value;
        if (values.contains(key) || !decode(pair.sliced(equals + 1), &value)) {
            *error = Error::Malformed;
            return {};
        }
        values.insert(key, value);
        start = end + 1;
    }
    return values;
}
