/*
 * Plays the server side of a single HTTP exchange so a client can be tested over a real loopback
 * socket. Construction binds, listens and starts a thread that accepts one client, collects its
 * request and sends the prepared bytes. A test passes url() to the client, lets it call, then
 * reads received(), which joins the thread first.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QByteArray>
#include <QString>
#include <thread>

namespace karmo {

// A one-request HTTP server on 127.0.0.1: it keeps what it received and answers with `reply`
// (nothing at all when `silent`, until the client gives up).
class RegistryTestServer {
  public:
    explicit RegistryTestServer(QByteArray reply, bool silent = false)
        : reply_(std::move(reply)), silent_(silent) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed port lets the kernel pick a free one; getsockname reads it back for url().
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t size = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        ::listen(listener_, 1);
        // Started after listen, so a client connecting at once waits in the backlog until accept
        // is reached.
        thread_ = std::thread([this] { serve(); });
    }
    // On Linux the shutdown wakes a thread still blocked in accept, so the join returns even when
    // no client ever came.
    ~RegistryTestServer() {
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        if (thread_.joinable())
            thread_.join();
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/cs/remote/remoteAction").arg(port_); }
    // Blocks until the exchange is over. The join is what makes reading received_ without a lock
    // correct; a second call finds nothing to join.
    QByteArray received() {
        if (thread_.joinable())
            thread_.join();
        return received_;
    }

  private:
    void serve() {
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0)
            return;
        char buffer[4096];
        while (true) {
            // TCP may split the request anywhere, so the whole buffer is examined again after each
            // read.
            const qsizetype headerEnd = received_.indexOf("\r\n\r\n");
            if (headerEnd >= 0) {
                const QByteArray lower = received_.toLower();
                const qsizetype at = lower.indexOf("content-length:");
                // The header name with its colon is 15 characters; "Content-Length: 12" leaves "
                // 12", trimmed to 12. Without the header the request ends at the blank line.
                const int length =
                    at < 0 ? 0 : lower.mid(at + 15, lower.indexOf("\r\n", at) - at - 15).trimmed().toInt();
                if (received_.size() >= headerEnd + 4 + length)
                    break;
            }
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            received_.append(buffer, n);
        }
        if (silent_) {
            // Holds the connection open and drops further bytes until the client closes or the
            // read fails.
            while (::recv(client, buffer, sizeof buffer, 0) > 0) {
            }
        } else {
            ::send(client, reply_.constData(), size_t(reply_.size()), 0);
        }
        ::close(client);
    }

    QByteArray reply_;
    bool silent_;
    int listener_ = -1;
    quint16 port_ = 0;
    QByteArray received_;
    std::thread thread_;
};

// The length counts bytes, so a "č" in UTF-8 adds two.
inline QByteArray RegistryHttpReply(const QByteArray& status, const QByteArray& body) {
    return "HTTP/1.1 " + status +
           "\r\nContent-Type: text/xml\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace karmo
