#include "core/db/index_statistics.h"

#include "core/db/database.h"

namespace karmo {

namespace {

// The identifier as a quoted name: index names come from the engine's own tables, quoted all the
// same so that no name can be read as anything else.
QString idxStatQuoted(const QString& name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace

bool RefreshIndexStatistics(Database& db, const std::atomic_bool* stop, QString* error) {
    const auto indexes = db.select(Sql(QStringLiteral(
        "SELECT TRIM(RDB$INDEX_NAME) AS name FROM RDB$INDICES "
        "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND COALESCE(RDB$INDEX_INACTIVE, 0) = 0 ORDER BY 1")));
    if (!indexes) {
        if (error)
            *error = QStringLiteral("cannot list the indexes");
        return false;
    }
    for (const Row& index : *indexes) {
        if (stop && stop->load())
            return true;
        const QString name = index.value(QStringLiteral("name")).toString();
        // Not through execute(): asked for the rows a statement of the catalogue affected, the
        // driver writes a line to the console for every index. A failure is handed back below.
        QString failure;
        if (!db.executeQuietly(Sql(QStringLiteral("SET STATISTICS INDEX ") + idxStatQuoted(name)),
                               &failure)) {
            if (error)
                *error = QStringLiteral("cannot count the statistics of index ") + name +
                         QStringLiteral(": ") + failure;
            return false;
        }
    }
    return true;
}

std::optional<bool> ClaimIndexStatisticsRefresh(Database& db, const QDateTime& now) {
    const auto claimed = db.execute(Sql(QStringLiteral("UPDATE config SET statistiky = :now "
                                                       "WHERE statistiky IS NULL OR statistiky < :week_ago"))
                                        .bind("now", now)
                                        .bind("week_ago", now.addDays(-7)));
    if (!claimed)
        return std::nullopt;
    return *claimed > 0;
}

IndexStatisticsRefresh::~IndexStatisticsRefresh() {
    stop_ = true;
    wait();
}

void IndexStatisticsRefresh::startWhenDue(Database& db, const QString& dataFolder, const DatabaseLogin& login,
                                          const QDateTime& now) {
    if (worker_.joinable() || !db.isOpen())
        return;
    const auto claimed = ClaimIndexStatisticsRefresh(db, now);
    if (!claimed || !*claimed)
        return;
    stop_ = false;
    worker_ = std::thread([this, dataFolder, login] {
        Database own;
        // Nobody is there to be told: a count that cannot be made now is made at a later start.
        own.setErrorReporter([](const QString&, const QString&) {});
        if (own.open(dataFolder, login))
            RefreshIndexStatistics(own, &stop_);
    });
}

void IndexStatisticsRefresh::wait() {
    if (worker_.joinable())
        worker_.join();
}

}  // namespace karmo
