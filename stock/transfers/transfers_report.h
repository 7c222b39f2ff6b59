#pragma once

#include <QDate>
#include <QStringList>
#include <optional>

namespace karmo {

class Session;

// "Seznam převodů": the movements to and from outside stores (kind 19) of a period, by store, date
// and item, those of one transfer (one related date) together and an empty line between two
// transfers. nullopt when the statement failed (reported).
std::optional<QStringList> TransfersReportLines(Session& session, const QDate& from, const QDate& to);
// Writes those lines to temp/sestava.txt and opens it, without a message; false on a failure.
bool WriteTransfersReport(Session& session, const QDate& from, const QDate& to);

}  // namespace karmo
