#pragma once

#include <QDateTime>
#include <QString>

#include <atomic>
#include <optional>
#include <thread>

namespace karmo {

class Database;
struct DatabaseLogin;

// The engine chooses a statement's plan by the selectivity it keeps for each index, and counts it
// only when the index is made or when it is asked to. A practice's database is made empty and
// grows: left alone, the engine holds every index for equally selective and may walk a date index
// for the few rows of one patient. Counting now and then keeps the plans fit for the data.

// Counts the statistics of every index of the practice's tables; `stop`, when set, ends the work
// before the next index. False when a statement failed (`error` tells which and why); the failure
// of a count is not reported to the user, the next week's count makes it again.
bool RefreshIndexStatistics(Database& db, const std::atomic_bool* stop = nullptr, QString* error = nullptr);

// Claims the count for this workstation when the last one is older than a week (or was never
// made), so one workstation of the practice does it. nullopt when the statement failed.
std::optional<bool> ClaimIndexStatisticsRefresh(Database& db, const QDateTime& now);

// Counts the statistics on a connection and a thread of their own, so nobody waits for it. The
// owner's destruction stops the work after the index being counted and waits for that.
class IndexStatisticsRefresh {
  public:
    IndexStatisticsRefresh() = default;
    ~IndexStatisticsRefresh();
    IndexStatisticsRefresh(const IndexStatisticsRefresh&) = delete;
    IndexStatisticsRefresh& operator=(const IndexStatisticsRefresh&) = delete;

    // Starts the count when this workstation claims it (`db` is the program's open connection);
    // nothing when a count of this program runs already.
    void startWhenDue(Database& db, const QString& dataFolder, const DatabaseLogin& login,
                      const QDateTime& now);
    // Waits for a running count to end.
    void wait();

  private:
    std::atomic_bool stop_{false};
    std::thread worker_;
};

}  // namespace karmo
