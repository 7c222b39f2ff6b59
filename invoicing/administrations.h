#pragma once

#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <optional>

#include "invoicing/windows.h"

// The veterinary administrations (`ovs`) that pay the documents of state-order cases: the billing
// address of each in four lines. A document names its payer by `uhrady.platce` (with
// `platistat` "1"), so an administration a document names stays.
namespace karmo {

class Session;

// The statement the list of administrations reads, without its order.
QString AdministrationListSelect();

// The first line without its leading blanks, as it is saved; the line may not be empty then.
QString AdministrationFirstLine(const QString& typed);

// Saves the four address lines (the first as AdministrationFirstLine gives it) as a new
// administration (`id` 0) or over the administration `id`: the saved row's id, nothing when the
// statement failed (reported).
std::optional<int> SaveAdministration(Session& session, const QStringList& lines, int id);

// Whether a document of the journal names the administration as its payer; nothing when the
// statement failed (reported).
std::optional<bool> AdministrationOnDocuments(Session& session, int id);

// Whether the logged-in user may keep the list up to date (the code lists' rights).
bool MayMaintainAdministrations(const Session& session);

// What a pick of the list's row gives back.
invoicing::AdministrationPick AdministrationPickOf(const QSqlRecord& row);

}  // namespace karmo
