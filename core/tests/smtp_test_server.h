#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>
#include <mutex>
#include <thread>

namespace karmo::testing {

// A small SMTP server on 127.0.0.1 for the tests of sending: it takes connections one after
// another on its own thread, answers as scripted and records what the client said.
class SmtpTestServer {
  public:
    struct Script {
        bool offerStartTls = false;  // announce STARTTLS (and refuse it when asked: no TLS here)
        QByteArray user;             // AUTH must give this user and password
        QByteArray password;
        QByteArray rcptReply = "250 OK";  // the answer to RCPT TO
        // After this many accepted messages every further RCPT TO is refused (a server failing in
        // the middle of a run); -1 never.
        int acceptMessages = -1;
    };

    explicit SmtpTestServer(Script script);
    SmtpTestServer() : SmtpTestServer(Script{}) {}
    ~SmtpTestServer();
    SmtpTestServer(const SmtpTestServer&) = delete;
    SmtpTestServer& operator=(const SmtpTestServer&) = delete;

    int port() const { return port_; }

    // Every command line received, in order, AUTH exchanges with their payload decoded
    // ("AUTH LOGIN", "user:<name>", "password:<secret>"; "AUTH PLAIN" as "user:" and "password:").
    QStringList commands() const;
    // The messages accepted after DATA, as received with the dot-stuffing undone.
    QList<QByteArray> messages() const;

  private:
    void run();
    void serve(int socket);
    void record(const QString& command);

    Script script_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    QStringList commands_;
    QList<QByteArray> messages_;
    std::thread thread_;
};

}  // namespace karmo::testing
