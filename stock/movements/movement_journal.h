#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace karmo {

class Session;

// The tools of the register that read and reset the movement journal (`pohyby`) of a store. A
// period runs from the first day 00:00 to the end of the last.

// The 22 lines that end both text reports: what each kind means and what its related date is.
QStringList MovementLegendLines();

// The movements of every card of the store that bears the card's name, card by card, with their
// sum ("Pohyby na kartě"); nullopt when the statement failed (reported).
std::optional<QStringList> CardMovementReportLines(Session& session, const QString& storeTable,
                                                   const QString& cardName, const QString& package,
                                                   const QDate& from, const QDate& to);
// Every movement of the store, item by item ("Pohyby na kartách").
std::optional<QStringList> StoreMovementReportLines(Session& session, const QString& storeTable,
                                                    const QDate& from, const QDate& to);
// Each report written to temp/sestava.txt, announced and opened; false when it was not.
bool ExportCardMovements(Session& session, const QString& storeTable, const QString& cardName,
                         const QString& package, const QDate& from, const QDate& to);
bool ExportStoreMovements(Session& session, const QString& storeTable, const QDate& from, const QDate& to);

// The groups of kinds the summary adds up, in its column order.
enum class MovementGroup { Sales, Receipts, Transfers, WriteOffs, Corrections };
inline constexpr int kMovementGroups = 5;
// The group of a kind; nothing for a kind of no group (above 20).
std::optional<MovementGroup> MovementGroupOf(int kind);

// One card's movements of a period summed by group: quantity (sum of the changes) and value (sum
// of change × price).
struct MovementSums {
    QString item;
    int cardId = 0;
    std::array<double, kMovementGroups> quantity{};
    std::array<double, kMovementGroups> value{};
};
// The cards moved in the period, by name and card id, read in one grouped statement.
std::optional<QList<MovementSums>> SummariseMovements(Session& session, const QString& storeTable,
                                                      const QDate& from, const QDate& to);
// "Sumarizace pohybů skladu": the sums as a spreadsheet (temp/sestava.xlsx), announced and opened.
bool ExportMovementSummary(Session& session, const QString& storeTable, const QDate& from, const QDate& to);

// The day the initialisation offers: 31 December of the year of the day 800 days before today.
QDate InitialisationDayPreset(const QDate& today);

enum class JournalInitialisation {
    Done,
    HabitForming,  // the card holds a habit-forming substance: its journal stays whole
    CardGone,
    Failed,  // a statement failed (reported); nothing changed
};
// "Inicializace pohybů na kartě": the card's movements up to the end of `day` are deleted and, in
// the same unit of work, the card's journal opens with a row of kind 0 dated the next day: from
// the card's level when nothing is left, from the level before the oldest remaining movement when
// that is of another kind; none when a kind-0 row already opens it.
JournalInitialisation InitialiseCardJournal(Session& session, const QString& storeTable, int cardId,
                                            const QDate& day);
// "Inicializace pohybů na kartách": the same for every card of the store in one unit of work. Cards
// of habit-forming substances keep their whole journal (their register book is made from it).
bool InitialiseStoreJournal(Session& session, const QString& storeTable, const QDate& day);

}  // namespace karmo
