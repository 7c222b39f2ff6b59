/*
 * Checks, composes and delivers one plain-text e-mail over SMTP with libcurl. CheckMailInput is a
 * separate step for the caller and comes before sending; SendMail does not repeat it. SendMail
 * builds the message with ComposeMailMessage, passes the bytes to TransmitMail and reports the
 * outcome. TransmitMail blocks until the server has answered or a timeout expires, and returns an
 * empty string for success, so a non-empty result is the reason to show.
 */
#include "core/mail/send_mail.h"

#include <curl/curl.h>

#include <QUuid>
#include <algorithm>
#include <cstring>
#include <mutex>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/mail/smtp_settings.h"

namespace karmo {

namespace {

// The port on which a server speaks TLS from the first byte (SMTPS) rather than after STARTTLS.
constexpr int kSmtpsPort = 465;

// Header text as RFC 2047 encoded words, folded onto continuation lines. A word carries at most 42
// bytes (56 in base64), so that a header line stays within 78 characters, and never part of a
// character.
QByteArray MailEncodedWords(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    QByteArrayList words;
    qsizetype start = 0;
    while (start < utf8.size()) {
        qsizetype end = std::min<qsizetype>(start + 42, utf8.size());
        // UTF-8 continuation bytes have the form 10xxxxxx, so the end moves back until the next
        // word would start on a whole character. With 41 ASCII letters followed by "č" (two
        // bytes), end goes from 42 to 41 and "č" opens the second word. The bound start + 1 keeps
        // each word non-empty, so the outer loop advances.
        while (end < utf8.size() && end > start + 1 && (static_cast<uchar>(utf8[end]) & 0xC0) == 0x80)
            --end;
        // The frame adds 12 characters to at most 56 of base64, 68 in all; with "Subject: " in
        // front, the first line reaches 77.
        words.append("=?UTF-8?B?" + utf8.mid(start, end - start).toBase64() + "?=");
        start = end;
    }
    // The blank after CR LF marks a continuation line. Mail readers drop the white space between
    // adjacent encoded words, so the pieces join without a gap. Empty text gives an empty result.
    return words.join("\r\n ");
}

// Base64 in lines of 76 characters, each ended by CR LF.
QByteArray MailBase64Lines(const QByteArray& bytes) {
    const QByteArray encoded = bytes.toBase64();
    QByteArray lines;
    // The last line may be shorter, and empty input gives no line at all.
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        lines += encoded.mid(i, 76) + "\r\n";
    return lines;
}

// Brings mixed line ends to CR LF. The pairs must be reduced to LF first: if lone CRs were
// replaced before them, each CR LF would become two line breaks. "a\r\nb\rc\n" passes through
// "a\nb\nc\n" to "a\r\nb\r\nc\r\n".
QString MailCrLf(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text;
}

// The read position within a message during one transfer. The bytes are only referenced, so the
// message must outlive the transfer.
struct MailUpload {
    const QByteArray& bytes;
    qsizetype offset = 0;
};

// libcurl calls this repeatedly for the next piece of the message; returning 0 tells it that the
// upload is complete. With 40000 bytes and a buffer of 16384, the calls return 16384, 16384, 7232
// and then 0.
size_t MailReadCallback(char* buffer, size_t size, size_t count, void* data) {
    auto* upload = static_cast<MailUpload*>(data);
    const size_t left = static_cast<size_t>(upload->bytes.size() - upload->offset);
    const size_t n = std::min(left, size * count);
    std::memcpy(buffer, upload->bytes.constData() + upload->offset, n);
    upload->offset += static_cast<qsizetype>(n);
    return n;
}

// The global set-up must precede the first easy handle; the once flag keeps it to one run even if
// several threads send at the same time.
void MailCurlInitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What went wrong, in the user's words; the library's own text follows it.
QString MailFailureText(CURLcode result, const QString& host) {
    switch (result) {
        case CURLE_COULDNT_RESOLVE_HOST:
            return tr("Server odchozí pošty %1 nebyl nalezen.").arg(host);
        case CURLE_COULDNT_CONNECT:
        case CURLE_OPERATION_TIMEDOUT:
            return tr("K serveru odchozí pošty %1 se nelze připojit.").arg(host);
        case CURLE_LOGIN_DENIED:
            return tr("Server odchozí pošty odmítl přihlášení. Zkontrolujte název účtu a heslo.");
        case CURLE_USE_SSL_FAILED:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
            return tr("Zabezpečené spojení se serverem odchozí pošty se nepodařilo navázat.");
        default:
            return tr("Server odchozí pošty zprávu nepřijal.");
    }
}

}  // namespace

// Returns the first problem only. Blanks around the address are tolerated because it is trimmed
// first, while a blank inside it is refused, as are two addresses joined by a comma. Callers that
// send must trim as well, which SendMail does.
std::optional<MailInputProblem> CheckMailInput(const TSMTPrecord& settings, const QString& recipient,
                                               const QString& subject, const QString& text) {
    if (settings.Host.trimmed().isEmpty())
        return MailInputProblem{tr("E-mailová komunikace není nastavena!"), MailField::Settings};
    const QString address = recipient.trimmed();
    if (address.isEmpty())
        return MailInputProblem{tr("Zadejte emailovou adresu."), MailField::Recipient};
    static const QString kForbidden = QStringLiteral("\r\n,; \t");
    const bool plain =
        std::none_of(address.begin(), address.end(), [](QChar c) { return kForbidden.contains(c); });
    if (!address.contains(u'@') || !plain)
        return MailInputProblem{tr("Neplatná emailová adresa."), MailField::Recipient};
    if (subject.trimmed().isEmpty())
        return MailInputProblem{tr("Zadejte předmět zprávy."), MailField::Subject};
    if (text.trimmed().isEmpty())
        return MailInputProblem{tr("Zadejte text zprávy."), MailField::Text};
    return std::nullopt;
}

// Builds the headers, an empty line and the encoded body, in that order. The recipient is written
// into the To header as given, so it must already have passed CheckMailInput and been trimmed.
QByteArray ComposeMailMessage(const TSMTPrecord& settings, const QString& recipient, const QString& subject,
                              const QString& text, const QDateTime& date) {
    const QByteArray from = settings.FromAddress.toUtf8();
    const qsizetype at = from.lastIndexOf('@');
    // Only the Message-ID uses the domain. An address without an at sign, or with nothing after
    // it, falls back to localhost.
    const QByteArray domain = at >= 0 && at + 1 < from.size() ? from.mid(at + 1) : QByteArray("localhost");

    QByteArray m;
    m += "Date: " + date.toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    if (settings.FromName.isEmpty())
        m += "From: " + from + "\r\n";
    else {
        // The address goes onto a continuation line when the name's last line leaves no room.
        const QByteArray name = "From: " + MailEncodedWords(settings.FromName);
        // Without a line break lastIndexOf gives -1, so the whole name counts as the last line.
        // The 3 added below stands for the blank and the two angle brackets. A 10-byte name makes
        // a line of 34, and a 20-byte address brings it to 57, so both stay together; a 42-byte
        // name already takes 74, which pushes that address onto the next line.
        const qsizetype lastLine = name.size() - (name.lastIndexOf('\n') + 1);
        m += name + (lastLine + from.size() + 3 > 78 ? "\r\n <" : " <") + from + ">\r\n";
    }
    m += "To: " + recipient.toUtf8() + "\r\n";
    m += "Subject: " + MailEncodedWords(subject) + "\r\n";
    m += "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + "@" + domain + ">\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: text/plain; charset=UTF-8\r\n";
    m += "Content-Transfer-Encoding: base64\r\n";
    m += "\r\n";
    // Line ends are normalised before encoding, because afterwards they are hidden inside the
    // base64 and nothing on the way can adjust them.
    m += MailBase64Lines(MailCrLf(text).toUtf8());
    return m;
}

QString TransmitMail(const TSMTPrecord& settings, const QString& recipient, const QByteArray& message) {
    bool portOk = false;
    const int port = settings.Port.trimmed().toInt(&portOk);
    // Blanks around the number are accepted; "0", "70000" or "abc" end here, before libcurl is
    // touched.
    if (!portOk || port <= 0 || port > 65535)
        return tr("Port serveru odchozí pošty není platné číslo: %1").arg(settings.Port);

    MailCurlInitOnce();
    CURL* curl = curl_easy_init();
    if (!curl)
        return tr("Knihovnu pro odesílání pošty nelze spustit.");

    QString host = settings.Host.trimmed();
    // A bare IPv6 address contains colons itself, so it needs brackets to be told apart from the
    // port appended below. One already in brackets is left alone.
    if (host.contains(u':') && !host.startsWith(u'['))
        host = u'[' + host + u']';
    // The scheme selects the kind of connection: port 465 gives smtps, while 25 or 587 gives smtp,
    // which starts unencrypted.
    const QByteArray url = (port == kSmtpsPort ? QByteArray("smtps://") : QByteArray("smtp://")) +
                           host.toUtf8() + ':' + QByteArray::number(port);
    const QByteArray from = '<' + settings.FromAddress.trimmed().toUtf8() + '>';
    const QByteArray to = '<' + recipient.trimmed().toUtf8() + '>';

    // The login: none, the user and password with whatever mechanism the server offers, or the
    // SASL LOGIN mechanism with its own user and password.
    QByteArray user, password, loginOptions;
    if (settings.AuthType == QLatin1String(kAuthSasl)) {
        user = settings.SaslUser.toUtf8();
        password = settings.SaslPassword.toUtf8();
        loginOptions = "AUTH=LOGIN";
    } else if (settings.AuthType != QLatin1String(kAuthNone)) {
        // Taken for kAuthDefault and for any unrecognised type. With kAuthNone the user stays
        // empty, and the block below then sets no login.
        user = settings.User.toUtf8();
        password = settings.Password.toUtf8();
    }

    char errorBuffer[CURL_ERROR_SIZE] = {};
    // libcurl keeps only the pointer to this list, so it must stay allocated until the transfer is
    // over. The same holds for errorBuffer and upload, whereas string options such as the URL are
    // copied.
    curl_slist* recipients = curl_slist_append(nullptr, to.constData());
    MailUpload upload{message};
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    if (!user.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
        if (!loginOptions.isEmpty())
            curl_easy_setopt(curl, CURLOPT_LOGIN_OPTIONS, loginOptions.constData());
    }
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, MailReadCallback);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    // Upload mode together with a recipient list makes libcurl send a mail, reading its content
    // through the callback.
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    // Keeps libcurl from using signals for its timeouts, which would be a hazard in a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // At most 30 seconds for connecting and 120 for the whole transfer; the calling thread waits
    // that long in the worst case.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 120L);

    const CURLcode result = curl_easy_perform(curl);
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    if (result == CURLE_OK)
        return {};
    // libcurl does not fill the buffer for every error, so the general text for the code stands in
    // when it is empty.
    const QString detail =
        errorBuffer[0] ? QString::fromUtf8(errorBuffer) : QString::fromUtf8(curl_easy_strerror(result));
    return MailFailureText(result, settings.Host.trimmed()) + QStringLiteral("\n(") + detail + u')';
}

bool SendMail(Session& session, const TSMTPrecord& settings, const QString& recipient, const QString& subject,
              const QString& text, const QString& counter) {
    const QString address = recipient.trimmed();
    session.ui.setBusy(true);
    // The same trimmed address serves the To header, the envelope and the final message to the
    // user.
    const QString failure = TransmitMail(
        settings, address, ComposeMailMessage(settings, address, subject, text, session.clock.now()));
    // Cleared before either message appears, so that the user does not have to answer it under the
    // busy cursor.
    session.ui.setBusy(false);
    if (!failure.isEmpty()) {
        session.ui.message(Severity::Error, tr("E-mail se nepodařilo odeslat.") + u'\n' + failure);
        return false;
    }
    // Both values go in through one arg call, so a percent sign and digit inside the counter or
    // address is not taken for a placeholder.
    session.ui.message(Severity::Information, tr("E-mail %1 %2 byl odeslán.").arg(counter, address));
    return true;
}

}  // namespace karmo
