#pragma once

#include <QDate>
#include <QStringList>
#include <functional>
#include <optional>

// "Kalkulace klientů": the clients ranked by what their documents of a period were to pay, the
// biggest first, with what was paid. Owners of identical name and address make one client.
namespace karmo {

class Session;
class Sql;

// The statement of the ranking, for the benchmarks that run it alone.
Sql ClientRankingStatement(const QDate& from, const QDate& to);

// The lines of the ranking; `progress` is told each row's percentage. Nothing after a failed
// statement (reported).
std::optional<QStringList> ClientRankingLines(Session& session, const QDate& from, const QDate& to,
                                              const std::function<void(int)>& progress = {});

}  // namespace karmo
