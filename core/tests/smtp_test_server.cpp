/*
 * Holds a scripted SMTP conversation on a loopback socket. The constructor binds and listens on
 * the caller's thread, so the port is known before run() starts on a thread of its own; run()
 * accepts one client at a time and serve() answers it line by line until QUIT, a lost connection
 * or the stop. The server thread adds to the commands and messages under the mutex, and the
 * getters return copies taken under the same mutex. The waits wake every 100 ms without data to
 * look at stop_, which is how the destructor ends the thread.
 */
#include "core/tests/smtp_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace karmo::testing {

namespace {

// Reads one line ended by CR LF; false when the client went away or the server is stopping.
bool SmtpReadLine(int socket, QByteArray& buffer, QByteArray& line, const std::atomic<bool>& stop) {
    for (;;) {
        // Bytes behind the line stay in the buffer for the next call: two commands arriving in one
        // packet give two lines with a single recv().
        const qsizetype end = buffer.indexOf("\r\n");
        if (end >= 0) {
            line = buffer.left(end);
            buffer.remove(0, end + 2);
            return true;
        }
        pollfd p{socket, POLLIN, 0};
        if (poll(&p, 1, 100) == 0) {
            if (stop)
                return false;
            continue;
        }
        char chunk[4096];
        const ssize_t n = recv(socket, chunk, sizeof chunk, 0);
        // 0 means the client closed the connection, a negative value an error; a line begun but
        // not ended is dropped.
        if (n <= 0)
            return false;
        buffer.append(chunk, n);
    }
}

void SmtpReply(int socket, const QByteArray& reply) {
    // MSG_NOSIGNAL keeps a client that has already gone from ending the whole test process with
    // SIGPIPE.
    const QByteArray bytes = reply + "\r\n";
    (void)send(socket, bytes.constData(), bytes.size(), MSG_NOSIGNAL);
}

}  // namespace

SmtpTestServer::SmtpTestServer(Script script) : script_(std::move(script)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, which getsockname() then reads back; if a step
    // fails, port_ stays 0 and no thread is started.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 4) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { run(); });
}

SmtpTestServer::~SmtpTestServer() {
    // The order matters: the thread polls listener_ until it has been joined, so the socket is
    // closed last.
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    if (listener_ >= 0)
        close(listener_);
}

QStringList SmtpTestServer::commands() const {
    std::lock_guard lock(mutex_);
    return commands_;
}

QList<QByteArray> SmtpTestServer::messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
}

void SmtpTestServer::record(const QString& command) {
    std::lock_guard lock(mutex_);
    commands_.append(command);
}

void SmtpTestServer::run() {
    while (!stop_) {
        pollfd p{listener_, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0)
            continue;
        const int client = accept(listener_, nullptr, nullptr);
        if (client < 0)
            continue;
        serve(client);
        close(client);
    }
}

void SmtpTestServer::serve(int socket) {
    QByteArray buffer, line;
    auto readLine = [&] { return SmtpReadLine(socket, buffer, line, stop_); };
    auto login = [&](const QByteArray& user, const QByteArray& password) {
        record(QStringLiteral("user:") + QString::fromUtf8(user));
        record(QStringLiteral("password:") + QString::fromUtf8(password));
        SmtpReply(socket, user == script_.user && password == script_.password
                              ? "235 2.7.0 Authentication successful"
                              : "535 5.7.8 Authentication credentials invalid");
    };

    SmtpReply(socket, "220 test.invalid ESMTP");
    while (readLine()) {
        record(QString::fromUtf8(line));
        const QByteArray verb = line.split(' ').value(0).toUpper();
        if (verb == "EHLO") {
            // A hyphen after the code says that more lines follow; the last line of the reply has
            // a space there.
            SmtpReply(socket, "250-test.invalid");
            if (script_.offerStartTls)
                SmtpReply(socket, "250-STARTTLS");
            if (!script_.user.isEmpty())
                SmtpReply(socket, "250-AUTH LOGIN PLAIN");
            SmtpReply(socket, "250 8BITMIME");
        } else if (verb == "HELO" || verb == "MAIL" || verb == "RSET" || verb == "NOOP") {
            SmtpReply(socket, "250 OK");
        } else if (verb == "STARTTLS") {
            SmtpReply(socket, "454 4.7.0 TLS not available");
        } else if (line.toUpper().startsWith("AUTH LOGIN")) {
            // "AUTH LOGIN" has 10 characters and a space follows, so the rest from 11 on is the
            // user name if the client sent it along; otherwise it is asked for.
            QByteArray user = line.mid(11).trimmed();
            if (user.isEmpty()) {
                SmtpReply(socket, "334 VXNlcm5hbWU6");
                if (!readLine())
                    return;
                user = line;
            }
            SmtpReply(socket, "334 UGFzc3dvcmQ6");
            if (!readLine())
                return;
            login(QByteArray::fromBase64(user), QByteArray::fromBase64(line));
        } else if (line.toUpper().startsWith("AUTH PLAIN")) {
            QByteArray payload = line.mid(11).trimmed();
            if (payload.isEmpty()) {
                SmtpReply(socket, "334 ");
                if (!readLine())
                    return;
                payload = line;
            }
            // The decoded payload is an identity, the user and the password with zero bytes
            // between them, so the user is part 1; value() gives an empty array where a part is
            // missing.
            const QList<QByteArray> parts = QByteArray::fromBase64(payload).split('\0');
            login(parts.value(1), parts.value(2));
        } else if (verb == "RCPT") {
            // With acceptMessages 1 the first message's recipient sees 0 stored messages and
            // passes, the next one sees 1 and gets the 452.
            bool full = false;
            {
                std::lock_guard lock(mutex_);
                full = script_.acceptMessages >= 0 && messages_.size() >= script_.acceptMessages;
            }
            SmtpReply(socket, full ? QByteArray("452 4.3.1 Insufficient system storage") : script_.rcptReply);
        } else if (verb == "DATA") {
            SmtpReply(socket, "354 End data with <CR><LF>.<CR><LF>");
            QByteArray message;
            // A lone dot ends the message; a line starting with a dot loses it, so "..x" is kept
            // as ".x".
            while (readLine() && line != ".")
                message += (line.startsWith('.') ? line.mid(1) : line) + "\r\n";
            {
                std::lock_guard lock(mutex_);
                messages_.append(message);
            }
            SmtpReply(socket, "250 2.0.0 Ok: queued");
        } else if (verb == "QUIT") {
            SmtpReply(socket, "221 2.0.0 Bye");
            return;
        } else {
            SmtpReply(socket, "502 5.5.2 Command not recognized");
        }
    }
}

}  // namespace karmo::testing
