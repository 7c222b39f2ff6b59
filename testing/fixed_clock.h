#pragma once

#include "core/base/clock.h"

namespace karmo::testing {

// A clock that stands still at the time a test sets.
class FixedClock final : public Clock {
  public:
    explicit FixedClock(QDateTime at = QDateTime(QDate(2026, 3, 15), QTime(10, 30, 0)))
        : at_(std::move(at)) {}
    QDateTime now() const override { return at_; }
    void set(const QDateTime& at) { at_ = at; }

  private:
    QDateTime at_;
};

}  // namespace karmo::testing
