#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>

// The HTTP POST of a registry request. It runs where it is called (the form calls it off the main
// thread): 15 seconds to connect and 60 in all, the peer's certificate and host name verified
// against the system's certificate store, an HTTP error status a failure.
namespace karmo {

struct RegistryPost {
    QString address;
    QByteArray body;
    QString contentType = QStringLiteral("text/xml");
    // Another certificate authority than the system's store; only tests set it.
    QString caFile;
    long connectTimeoutSeconds = 15;
    long totalTimeoutSeconds = 60;
};

struct RegistryPostResult {
    bool ok = false;
    QByteArray body;
    QString error;  // the client's message when not ok
};

// Posts the body; `cancel` set from another thread ends the transfer as a failure.
RegistryPostResult PostRegistryRequest(const RegistryPost& post, const std::atomic<bool>* cancel = nullptr);

}  // namespace karmo
