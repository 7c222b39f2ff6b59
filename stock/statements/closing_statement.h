#pragma once

#include <QDate>
#include <QStringList>
#include <optional>

namespace karmo {

class Session;

// "Uzávěrka aktuálního skladu": what came into a store in a period (supplier deliveries at purchase
// prices without and with VAT) and what went out of it (drugs and materials of visits, counter
// sales) at purchase and sale prices with the margin. Nothing when a statement failed (reported).
std::optional<QStringList> ClosingStatementLines(Session& session, const QString& storeTable, const QDate& from,
                                                 const QDate& to);

// The statement's file in temp/.
inline constexpr const char* kClosingStatementFile = "SklUzaverka.txt";

// Writes the statement to temp/SklUzaverka.txt, replacing the file as a whole; false when a
// statement failed or the file could not be written (reported), the earlier file then left as it was.
bool WriteClosingStatement(Session& session, const QString& storeTable, const QDate& from, const QDate& to);

}  // namespace karmo
