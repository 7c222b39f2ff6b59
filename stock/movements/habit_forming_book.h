#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace karmo {

class Session;

// One card of habit-forming substances in the register book of a period.
struct HabitFormingBookRow {
    QString name;
    QString supplier;  // empty when the supplier is unknown
    QString batch;
    QString expiry;  // "d.M.yyyy", empty for none
    QString ean;
    int unitsPerPackage = 0;
    QString package;
    double opening = 0;  // the level at the start of the period
    double closing = 0;  // and at its end
    // The signed sums of the period's receipts and issues (issues come out negative); nothing when
    // the card did not move in the period.
    std::optional<double> receipts;
    std::optional<double> issues;
    QString remark;  // why the card has no figures of the period
};

// The cards of the store holding a habit-forming substance, by name, expiry and id, each with its
// levels, receipts and issues of the period as its journal gives them. Receipts are kinds 0, 1,
// 2, 17 and 18, and 3, 19 and 20 with a positive change; issues kinds 4 to 16, and 3, 19 and 20
// with a change not above 0; kinds above 20 count as neither. The store's journal is read in a
// few statements for all cards at once. Nothing when a statement failed (reported).
std::optional<QList<HabitFormingBookRow>> HabitFormingBookRows(Session& session, const QString& storeTable,
                                                               const QDate& from, const QDate& to);

// The book as a spreadsheet (temp/sestava.xlsx), announced and opened; false when it was not made.
bool ExportHabitFormingBook(Session& session, const QString& storeTable, const QDate& from, const QDate& to);

}  // namespace karmo
