#pragma once

#include <QDate>
#include <QDateTime>

namespace karmo {

// Where "today" and "now" come from; tests fix it.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

class SystemClock final : public Clock {
  public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

}  // namespace karmo
