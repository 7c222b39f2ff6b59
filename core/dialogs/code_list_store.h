#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace karmo {

class Database;

// The stored lists the code-list editors (TfCiselnik, TfHodnoty) edit. Only the tables below are
// lists; their names reach SQL only as spelled here.

// ---- Code lists (lists of texts) -------------------------------------------------------------
// The tables RTGpristroje, RTGfilmy, RTGclony, RTGfolie, cisfarmy, cisumisteni, smery, uceljizd
// and duvody hold one list each (list index 0); strihcis holds the grooming lists 1..8 by its
// tindex. A list's order is the order of its rows' ids.

// True for a code-list table with a list index it holds.
bool IsCodeList(const QString& table, int listIndex);
// The items in their order; nullopt when the table is not a code list or the statement failed
// (reported).
std::optional<QStringList> LoadCodeList(Database& db, const QString& table, int listIndex);
// Replaces the list by the items in their order, empty items included, in one transaction:
// false (reported, nothing changed) when any statement fails.
bool SaveCodeList(Database& db, const QString& table, int listIndex, const QStringList& items);

// ---- Value lists (one column `hodnota`) ------------------------------------------------------
// Text lists cis_dgsk and referenti; number lists RTGf, RTGkv, RTGmas, RTGma.

enum ValueKind { vkText = 0, vkInteger = 1, vkNumber = 2, vkDate = 3 };

bool IsValueList(const QString& table);
// The values as grid cells show them (numbers with the workstation's decimal separator, dates
// "d.M.yyyy"), in their order; nullopt when the table is not a value list or the statement
// failed (reported).
std::optional<QStringList> LoadValueList(Database& db, const QString& table);
// Replaces the list by the non-empty cells in their order, each bound by the kind (numbers
// typed with a comma or a point), in one transaction: false (reported, nothing changed) when
// any statement fails.
bool SaveValueList(Database& db, const QString& table, int valueKind, const QStringList& cells);

// ---- Editing helpers ------------------------------------------------------------------------

// The lines of a memo's text (a last line break ends the last line rather than starting an
// empty one) and back.
QStringList MemoLines(const QString& text);
QString MemoText(const QStringList& lines);

// The non-empty values sorted alphabetically (ignoring case, Czech order).
QStringList SortValuesAlphabetically(const QStringList& values);

}  // namespace karmo
