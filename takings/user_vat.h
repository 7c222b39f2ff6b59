#pragma once

#include <QDate>
#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

// "Kalkulace DPH": the VAT bases and taxes of the documents of a period (by their taxable-supply
// date) per issuing user, each user's reduced and standard amounts split by the kind of item
// (drugs, services, materials, sales-slip lines), the part of the D series, the totals of all the
// users and the tax liability. A user with the accounting right sees every user, any other user
// only his own documents.
namespace karmo {

class Session;
class Sql;

// The statements of the calculation, for the benchmarks that run them alone: the users' sums, the
// four item kinds' sums, the D series' sums and its services' sums.
QList<Sql> UserVatStatements(const Session& session, const QDate& from, const QDate& to);

// The lines of the calculation, under the VAT regime in session.VatSettings (the period's, set by
// the caller). `gauge` is told the progress in percent as the users are written. Nothing after a
// failed statement (reported).
std::optional<QStringList> UserVatLines(Session& session, const QDate& from, const QDate& to,
                                        const std::function<void(int)>& gauge = {});

}  // namespace karmo
