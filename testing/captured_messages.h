#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace karmo::testing {

// Takes what Qt's message handler is given while it lives (our warnings and the lines a driver
// writes to the console), from every thread, instead of letting it reach the console; the handler
// before it comes back at its end. One at a time.
class CapturedMessages {
  public:
    CapturedMessages();
    ~CapturedMessages();
    CapturedMessages(const CapturedMessages&) = delete;
    CapturedMessages& operator=(const CapturedMessages&) = delete;

    QStringList lines() const;
    // The lines that contain `text`.
    QStringList containing(const QString& text) const;

  private:
    QtMessageHandler previous_;
};

}  // namespace karmo::testing
