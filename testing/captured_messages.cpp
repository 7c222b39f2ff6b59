/*
 * Collects Qt's messages in one process-wide list, guarded by a mutex because messages can come
 * from several threads, while a CapturedMessages object lives.
 */
#include "testing/captured_messages.h"

#include <QMutex>
#include <QMutexLocker>

namespace karmo::testing {

namespace {

QMutex capturedMutex;
QStringList* captured = nullptr;

void capture(QtMsgType, const QMessageLogContext&, const QString& message) {
    QMutexLocker lock(&capturedMutex);
    if (captured)
        captured->append(message);
}

}  // namespace

CapturedMessages::CapturedMessages() {
    {
        QMutexLocker lock(&capturedMutex);
        Q_ASSERT(!captured);
        captured = new QStringList;
    }
    previous_ = qInstallMessageHandler(capture);
}

CapturedMessages::~CapturedMessages() {
    // The old handler returns first, so new messages no longer come here; a call already under way
    // finds either the list or nullptr under the lock.
    qInstallMessageHandler(previous_);
    QMutexLocker lock(&capturedMutex);
    delete captured;
    captured = nullptr;
}

QStringList CapturedMessages::lines() const {
    QMutexLocker lock(&capturedMutex);
    return *captured;
}

QStringList CapturedMessages::containing(const QString& text) const {
    return lines().filter(text);
}

}  // namespace karmo::testing
