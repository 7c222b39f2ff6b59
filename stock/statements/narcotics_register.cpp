/*
 * Writes a spreadsheet book of the movements of a store's cards marked navyk, card by card, for a
 * period. It reads the cards, their movements, the names of the cases involved and the nearest
 * levels outside the period in a few set-wide queries, then fills the sheet from these maps
 * without further reads. A card without movements shows a level taken from the journal or, failing
 * that, from the card itself. Apart from the card list, a failed read does not stop the report:
 * the affected cards are collected and counted in the closing message.
 */
#include "stock/statements/narcotics_register.h"

#include <QHash>
#include <QSet>

#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/output/output_files.h"
#include "core/routines/stock_movements.h"
#include "core/routines/store_tables.h"
#include "stock/routines/stock_routines.h"
#include "stock/statements/statement_texts.h"

namespace karmo {

namespace {

// One journal row inside the period, kept in the order the query returned it.
struct RegisterMovement {
    QDateTime at;
    int kind = 0;
    // Level before the movement; change carries its sign, so the two add up to the level after it.
    double previous = 0;
    double change = 0;
    QString note;
    // Zero or less means the movement belongs to no case.
    int caseId = 0;
};

// The level of each card at the nearest journal row before the period (the row's level after it)
// or, with `before` false, after it (the row's level before it). One statement for all cards of
// the book, each card's rows found through the journal's index by store, card and time.
std::optional<QHash<int, double>> registerNearestLevels(Session& session, const QString& storeTable, int store,
                                                const QDateTime& bound, bool before) {
    // Both queries aim at the level at the edge of the period. If the last earlier row has oldstav
    // 10 and zmena -2, the level is 8; the first later row would carry the same 8 as its oldstav.
    // Rows with equal times are settled by id, descending for the earlier row and ascending for
    // the later one.
    const QString sql =
        before ? QStringLiteral("SELECT c.id, (SELECT FIRST 1 p.oldstav + p.zmena FROM pohyby p WHERE p.sklad = :sklad "
                                "AND p.idsklad = c.id AND p.datum < :mez ORDER BY p.datum DESC, p.id DESC) "
                                "FROM %1 c WHERE c.navyk = 1")
               : QStringLiteral("SELECT c.id, (SELECT FIRST 1 p.oldstav FROM pohyby p WHERE p.sklad = :sklad "
                                "AND p.idsklad = c.id AND p.datum >= :mez ORDER BY p.datum, p.id) "
                                "FROM %1 c WHERE c.navyk = 1");
    const auto rows = session.db.select(Sql(sql.arg(storeTable)).bind("sklad", store).bind("mez", bound));
    if (!rows)
        return std::nullopt;
    QHash<int, double> levels;
    for (const Row& r : *rows) {
        // The subquery gives NULL for a card with no journal row on that side. Leaving such a card
        // out lets the caller tell "no row" from a level of 0.
        if (!r.value(1).isNull())
            levels.insert(r.value(0).toInt(), r.value(1).toDouble());
    }
    return levels;
}

}  // namespace

bool WriteNarcoticsRegister(Session& session, const QString& storeTable, const QDate& from, const QDate& to) {
    // The table name is pasted into the SQL text below, since a name cannot be a bound value; this
    // lookup lets through only names that belong to a store.
    const StoreTable* storeEntry = FindStoreTable(storeTable);
    if (!storeEntry)
        return false;
    const int store = storeEntry->number;
    // Without a journal the book would show every card as unmoved: refuse rather than mislead.
    if (!IsStockMovementJournalled(session.Settings, store)) {
        session.ui.message(Severity::Warning,
                           StockStatements::tr("Pohyby skladu %1 se neevidují, evidenční knihu návykových látek "
                                               "z nich nelze sestavit.")
                               .arg(store));
        return false;
    }

    session.ui.setBusy(true);
    // The card list sets the order of the book, by name and then id. It is the one read the book
    // cannot do without, so its failure ends the run, and the busy state has to be lifted before
    // returning.
    const auto cards = session.db.select(
        Sql(QStringLiteral("SELECT id, nazev, baleni, pocjedn, sarze, stav FROM %1 WHERE navyk = 1 ORDER BY nazev, id")
                .arg(storeTable)));
    if (!cards) {
        session.ui.setBusy(false);
        return false;
    }
    const QDateTime start(from, QTime(0, 0));
    const QDateTime end(to.addDays(1), QTime(0, 0));

    // All movements of the book's cards in the period in one statement, by card and time.
    QSet<int> failed;
    QHash<int, QList<RegisterMovement>> movements;
    const auto rows = session.db.select(
        Sql(QStringLiteral("SELECT p.idsklad, p.datum, p.pohyb, p.oldstav, p.zmena, p.pozn, p.pripad FROM %1 c "
                           "JOIN pohyby p ON p.sklad = :sklad AND p.idsklad = c.id AND p.datum >= :od AND "
                           "p.datum < :do WHERE c.navyk = 1 ORDER BY p.idsklad, p.datum, p.id")
                .arg(storeTable))
            .bind("sklad", store)
            .bind("od", start)
            .bind("do", end));
    // Kept apart from the map, because an empty map can mean either that nothing moved or that the
    // read failed.
    const bool movementsRead = rows.has_value();
    for (const Row& r : rows.value_or(Rows()))
        movements[r.value(0).toInt()].append({r.value(1).toDateTime(), r.value(2).toInt(), r.value(3).toDouble(),
                                              r.value(4).toDouble(), r.value(5).toString(), r.value(6).toInt()});
    // The cases' names, read once for every case the period's movements went to.
    QHash<int, QString> caseNames;
    // Stays true when there is nothing to look up, so that cards without movements are not counted
    // as failed.
    bool casesRead = true;
    if (movementsRead && !movements.isEmpty()) {
        // The inner join to pripady drops cases that no longer have a row there, which is why a
        // name is looked up with contains() before it is added to a detail.
        const auto cases = session.db.select(
            Sql(QStringLiteral("SELECT DISTINCT k.id, k.nazev FROM %1 c JOIN pohyby p ON p.sklad = :sklad AND "
                               "p.idsklad = c.id AND p.datum >= :od AND p.datum < :do JOIN pripady k ON "
                               "k.id = p.pripad WHERE c.navyk = 1 AND p.pripad > 0")
                    .arg(storeTable))
                .bind("sklad", store)
                .bind("od", start)
                .bind("do", end));
        casesRead = cases.has_value();
        for (const Row& r : cases.value_or(Rows()))
            caseNames.insert(r.value(0).toInt(), r.value(1).toString());
    }
    // The two bounds enclose the period exactly: rows before its first midnight, and rows from the
    // midnight after its last day.
    const auto before = registerNearestLevels(session, storeTable, store, start, true);
    const auto after = registerNearestLevels(session, storeTable, store, end, false);

    SpreadsheetReportFile file(session);
    SpreadsheetWriter& sheet = file.sheet();
    sheet.setReportPage(false);
    const double widths[] = {12, 30, 7, 7, 7, 20};
    for (int column = 0; column < 6; ++column) {
        sheet.setColumnWidth(column, widths[column]);
        sheet.setColumnNumberFormat(column, QStringLiteral("General"));
    }
    const QString format = QStringLiteral("dd.MM.yyyy");
    sheet.writeText(0, 0,
                    StockStatements::tr("Evidenční kniha zacházení s návykovými látkami na skladě ") +
                        QString::number(store) + StockStatements::tr(" za období ") + from.toString(format) +
                        QStringLiteral(" - ") + to.toString(format),
                    {.fontSize = 9, .bold = true});
    const char* const headings[] = {
        QT_TRANSLATE_NOOP("karmo::StockStatements", "Datum"),     QT_TRANSLATE_NOOP("karmo::StockStatements", "Pohyb"),
        QT_TRANSLATE_NOOP("karmo::StockStatements", "Poč.stav"),  QT_TRANSLATE_NOOP("karmo::StockStatements", "Změna"),
        QT_TRANSLATE_NOOP("karmo::StockStatements", "Konc.stav"), QT_TRANSLATE_NOOP("karmo::StockStatements", "Detail"),
    };

    // The title is in row 0 and row 1 stays empty.
    int row = 2;
    for (const Row& card : *cards) {
        const int id = card.value(0).toInt();
        sheet.writeText(row, 0,
                        card.value(1).toString() + StockStatements::tr(", balení/jednotka: ") + card.value(2).toString() +
                            StockStatements::tr(", jedn./bal.: ") + QString::number(card.value(3).toInt()) +
                            StockStatements::tr(", šarže: ") + card.value(4).toString(),
                        {.fontSize = 9, .bottomBorder = true});
        // Empty cells are written just for their border, which carries the line under the card's
        // name across the remaining columns.
        for (int column = 1; column < 6; ++column)
            sheet.writeText(row, column, QString(), {.bottomBorder = true});
        ++row;
        for (int column = 0; column < 6; ++column)
            sheet.writeText(row, column, StockStatements::tr(headings[column]));
        ++row;

        // value() returns an empty list for a card without an entry.
        const QList<RegisterMovement> moves = movements.value(id);
        // Has to be tested first: after a failed read the list is empty too, and the card would
        // wrongly be written as unmoved. Such a card keeps its heading with no rows below it.
        if (!movementsRead) {
            failed.insert(id);
        } else if (!moves.isEmpty()) {
            for (const RegisterMovement& m : moves) {
                sheet.writeText(row, 0, m.at.toString(QStringLiteral("dd.MM.yyyy hh:mm")));
                sheet.writeText(row, 1, GetStockMovementText(m.kind));
                sheet.writeNumber(row, 2, m.previous);
                sheet.writeNumber(row, 3, m.change);
                sheet.writeNumber(row, 4, m.previous + m.change);
                QString detail = m.note;
                if (m.caseId > 0) {
                    // The movement itself is still written with its note and only the case name is
                    // lacking. The set holds each card once, however many of its movements are
                    // affected.
                    if (!casesRead)
                        failed.insert(id);
                    else if (caseNames.contains(m.caseId))
                        detail += StockStatements::tr(", dg: ") + caseNames.value(m.caseId);
                }
                sheet.writeText(row, 5, detail);
                ++row;
            }
        } else if (!before || !after) {
            // Either level query failing marks the card, even if the other one could have supplied
            // a level.
            failed.insert(id);
        } else if (before->contains(id)) {
            // The earlier row is preferred. The later one serves cards whose journal starts only
            // after the period: if its oldstav is 20, the card is shown with 20.
            sheet.writeText(row, 0, StockStatements::tr("Položka byla ve zvoleném období bez pohybu."));
            sheet.writeNumber(row, 4, before->value(id));
            ++row;
        } else if (after->contains(id)) {
            sheet.writeText(row, 0, StockStatements::tr("Položka byla ve zvoleném období bez pohybu."));
            sheet.writeNumber(row, 4, after->value(id));
            ++row;
        } else {
            sheet.writeText(row, 0, StockStatements::tr("Položka nemá záznamy o pohybech."));
            // With no journal row before, in or after the period, the card's present stav is the
            // only level left to show.
            sheet.writeNumber(row, 4, card.value(5).toDouble());
            ++row;
        }
        ++row;  // an empty row before the next card
    }
    session.ui.setBusy(false);
    if (failed.isEmpty())
        return file.finish();
    // The book is finished in this case as well; the message gives the number of incomplete cards,
    // not of unread movements.
    return file.finish(StockStatements::tr("Evidenční kniha byla uložena do souboru %1, ale pohyby %2 karet se "
                                           "nepodařilo načíst, u nich je kniha neúplná.")
                           .arg(ShownTempPath(session.paths, QStringLiteral("sestava.xlsx")))
                           .arg(failed.size()));
}

}  // namespace karmo
