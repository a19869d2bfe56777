#include "platform/NetworkTransfer.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>

NetworkTransfer::NetworkTransfer(int timeoutMs, QObject *parent)
    : Transfer(parent), m_manager(new QNetworkAccessManager(this)), m_timeoutMs(timeoutMs)
{
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &NetworkTransfer::timeUp);
    // The transfer follows redirects itself, each checked first (redirectRefusal): Qt 6.4's user-verified
    // policy ends a chain of three redirects with an empty answer and no error.
    m_manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

NetworkTransfer::~NetworkTransfer()
{
    // A download still running when the program ends is dropped without an answer.
    if (m_reply) {
        disconnect(m_reply, nullptr, this, nullptr);
        m_reply->abort();
    }
}

namespace {

// The Windows code page the old pages were written in: Latin-1 but for 0x80..0x9F. The five bytes it leaves
// unassigned keep their own code, as browsers do.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D,
    0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A,
    0x0153, 0x009D, 0x017E, 0x0178};

// Names under which web pages mean that code page (browsers read Latin-1 and ASCII pages with it too).
constexpr const char *kWindows1252Names[] = {"windows-1252", "cp1252",      "x-cp1252",   "iso-8859-1",
                                             "iso8859-1",    "iso_8859-1",  "latin1",     "l1",
                                             "cp819",        "ibm819",      "csisolatin1", "iso-ir-100",
                                             "us-ascii",     "ascii",       "ansi_x3.4-1968"};

// Browsers look for a page's own declaration in its first 1024 bytes.
constexpr qsizetype kDeclarationWindow = 1024;

// What the reply may hold unread: the network is read no faster than the body is counted, so an answer that
// never ends costs no more than the cap.
constexpr qint64 kReadBuffer = qint64(64) * 1024;
// Above this size a compressed page that inflates more than a plausible page does is an archive bomb (the
// network library's own default, kept whatever it becomes).
constexpr qint64 kBombCheckFrom = qint64(10) * 1024 * 1024;
// Redirects followed for one page, as browsers do.
constexpr int kMaxRedirects = 20;

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

QString fromWindows1252(const QByteArray &body)
{
    QString text(body.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : body) {
        const auto b = uchar(c);
        *out++ = QChar(b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : char16_t(b));
    }
    return text;
}

// The body in the named character set; nothing when the name is unknown.
std::optional<QString> decodeAs(QByteArray name, const QByteArray &body)
{
    name = name.trimmed().toLower();
    if (name.isEmpty())
        return std::nullopt;
    for (const char *known : kWindows1252Names)
        if (name == known)
            return fromWindows1252(body);
    QStringDecoder decoder(name.constData());
    if (!decoder.isValid())
        return std::nullopt;
    return decoder.decode(body);
}

// The value of the first "charset=" in text (lower case), without quotes; empty when there is none.
QByteArray charsetIn(QByteArrayView text)
{
    for (qsizetype at = text.indexOf("charset"); at >= 0; at = text.indexOf("charset", at + 1)) {
        qsizetype i = at + 7;
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        if (i >= text.size() || text[i] != '=')
            continue;
        ++i;
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        char quote = 0;
        if (i < text.size() && (text[i] == '"' || text[i] == '\''))
            quote = text[i++];
        qsizetype end = i;
        while (end < text.size() && text[end] != quote && (quote || !QByteArrayView(" \t;>/\"'").contains(text[end])))
            ++end;
        return text.sliced(i, end - i).toByteArray();
    }
    return QByteArray();
}

// The charset a <meta> tag in the page's head declares, lower case; empty when none does.
QByteArray metaCharset(const QByteArray &body)
{
    const QByteArray head = body.left(kDeclarationWindow).toLower();
    for (qsizetype at = head.indexOf("<meta"); at >= 0; at = head.indexOf("<meta", at + 5)) {
        qsizetype end = head.indexOf('>', at);
        if (end < 0)
            end = head.size();
        const QByteArray name = charsetIn(QByteArrayView(head).sliced(at, end - at));
        if (!name.isEmpty())
            // A page cannot be read as UTF-16 to find this tag: such a declaration means UTF-8.
            return name.startsWith("utf-16") ? QByteArray("utf-8") : name;
    }
    return QByteArray();
}

} // namespace

QString NetworkTransfer::decodeBody(const QByteArray &body, const QByteArray &contentType)
{
    if (const auto text = decodeAs(charsetIn(contentType.toLower()), body))
        return *text;
    if (const auto text = decodeAs(metaCharset(body), body))
        return *text;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(body);
    if (!utf8.hasError())
        return text;
    return fromWindows1252(body);
}

QString NetworkTransfer::redirectRefusal(const QUrl &from, const QUrl &to)
{
    // The address carries the machine's id: it goes to no other host, and never again in clear once it went
    // by https.
    const QString scheme = to.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return QStringLiteral("redirected to another protocol: ") + (scheme.isEmpty() ? QStringLiteral("(none)") : scheme);
    if (to.host().isEmpty() || to.host().compare(from.host(), Qt::CaseInsensitive) != 0)
        return QStringLiteral("redirected to another host: ")
               + (to.host().isEmpty() ? QStringLiteral("(none)") : to.host());
    if (scheme == QLatin1String("http") && from.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("redirected from https to http");
    return QString();
}

QByteArray NetworkTransfer::userAgentFor(const QString &version)
{
    return "Tremorlight/" + version.toLatin1();
}

bool NetworkTransfer::get(const QString &url)
{
    if (busy())
        return false;
    m_body.clear();
    m_tooLarge = false;
    m_timedOut = false;
    m_failed = false;
    m_cancelled = false;
    m_refusal.clear();
    m_redirects = 0;
    const QUrl address(url, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || address.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        deliver(TransferResult::failure(QStringLiteral("not an http address: ") + url));
        return true;
    }
    // The deadline covers the whole chain of redirects.
    m_deadline.start(m_timeoutMs);
    request(address);
    return true;
}

void NetworkTransfer::request(const QUrl &address)
{
    m_current = address;
    QNetworkRequest request(address);
    const PageValidators::Headers conditions = m_validators.conditions(address.toString());
    for (const auto &[name, value] : conditions)
        request.setRawHeader(name, value);
    m_conditional = !conditions.isEmpty();
    if (!m_userAgent.isEmpty())
        request.setHeader(QNetworkRequest::UserAgentHeader, m_userAgent);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setDecompressedSafetyCheckThreshold(kBombCheckFrom);
    QNetworkReply *reply = m_manager->get(request);
    reply->setReadBufferSize(kReadBuffer);
    m_reply = reply;
    m_body.clear();
    connect(reply, &QNetworkReply::readyRead, this, &NetworkTransfer::take);
    // A reply in error is not waited for: one whose compressed body broke would run on until the deadline.
    connect(reply, &QNetworkReply::errorOccurred, this, [this, reply] {
        m_failed = true;
        replyEnded(reply);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { replyEnded(reply); });
}

void NetworkTransfer::take()
{
    // Counted a piece at a time: one read of all there is can be far more than the cap (a compressed body
    // inflates as it is read).
    while (m_reply && !m_tooLarge) {
        const QByteArray piece = m_reply->read(qMin(kReadBuffer, kMaxBody + 1 - m_body.size()));
        if (piece.isEmpty())
            return;
        m_body += piece;
        if (m_body.size() > kMaxBody) {
            m_tooLarge = true;
            m_reply->abort();
        }
    }
}

void NetworkTransfer::timeUp()
{
    if (!m_reply)
        return;
    m_timedOut = true;
    m_reply->abort();
}

void NetworkTransfer::cancel()
{
    if (!m_reply)
        return;
    m_cancelled = true;
    m_reply->abort();
}

void NetworkTransfer::replyEnded(QNetworkReply *reply)
{
    // Both the error and the end of one reply arrive here; only the first counts.
    if (reply != m_reply)
        return;
    disconnect(reply, nullptr, this, nullptr);
    const bool failed = m_failed || reply->error() != QNetworkReply::NoError;
    if (reply->isFinished() && !failed && !m_timedOut && !m_tooLarge) {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray location = reply->rawHeader("Location");
        if (isRedirect(status) && !location.isEmpty()) {
            const QUrl target = m_current.resolved(QUrl::fromEncoded(location));
            m_refusal = redirectRefusal(m_current, target);
            if (m_refusal.isEmpty() && m_redirects == kMaxRedirects)
                m_refusal = QStringLiteral("redirected too many times");
            if (m_refusal.isEmpty()) {
                ++m_redirects;
                reply->deleteLater();
                request(target);
                return;
            }
        }
    }
    m_deadline.stop();

    // An aborted reply is closed; reading it would only warn.
    if (reply->isOpen() && !failed)
        take();
    const QNetworkReply::NetworkError error = reply->error();
    const QByteArray contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    TransferResult result;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.headers = reply->rawHeaderPairs();
    m_reply = nullptr;
    reply->deleteLater();

    if (m_cancelled)
        result.error = QStringLiteral("the download was cancelled");
    else if (m_tooLarge)
        result.error = QStringLiteral("the page is larger than 16 MiB");
    else if (m_timedOut)
        result.error = QStringLiteral("the server did not answer in time");
    else if (!m_refusal.isEmpty())
        result.error = m_refusal;
    else if (result.status == 304 && m_conditional && error == QNetworkReply::NoError) {
        result.body = m_validators.page(m_current.toString());
        result.notModified = true;
    }
    // Only a 2xx answer is the page asked for; an error page, a redirect not followed or a "not modified" never
    // asked for is not.
    else if (result.status != 0 && (result.status < 200 || result.status > 299))
        result.error = QStringLiteral("the server answered HTTP %1").arg(result.status);
    else if (error == QNetworkReply::UnknownContentError && !encoding.isEmpty() && encoding != "identity")
        result.error = QStringLiteral("the compressed page could not be unpacked");
    else if (error != QNetworkReply::NoError)
        result.error = reply->errorString();
    else {
        result.body = decodeBody(m_body, contentType);
        if (result.status == 200)
            m_validators.remember(m_current.toString(), result.headers, *result.body);
    }
    m_body.clear();
    deliver(result);
}

void NetworkTransfer::deliver(const TransferResult &result)
{
    // Always from the event loop: the caller of get() or cancel() goes on before its answer arrives.
    m_delivering = true;
    QMetaObject::invokeMethod(
        this,
        [this, result] {
            m_delivering = false;
            finish(result);
        },
        Qt::QueuedConnection);
}
