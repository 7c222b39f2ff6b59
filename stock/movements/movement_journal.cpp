/*
 * Reports a store's movement journal, the table pohyby, and cuts off its old part. For the text
 * reports journalRows reads the period, journalLine formats each row, and writeJournalReport puts
 * the collected lines into the file. The summary lets the database add up changes and values, and
 * SummariseMovements gathers them into groups per card for the spreadsheet. Initialising deletes
 * the rows up to a day and then makes sure, through openJournal, that what remains starts with an
 * opening row; both steps share one transaction, so that a card's history is not cut without its
 * new start. Days are inclusive for the caller and become half-open midnight bounds in the SQL.
 */
#include "stock/movements/movement_journal.h"

#include <QDateTime>
#include <QHash>
#include <QSqlField>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/output/output_files.h"
#include "core/routines/routines.h"
#include "core/routines/stock_movements.h"
#include "core/routines/store_tables.h"
#include "stock/routines/stock_routines.h"

namespace karmo {

namespace {

// Printed line by line in this order at the end of both text reports. The strings are only marked
// for translation here and are translated when MovementLegendLines runs. The kind numbers are the
// same ones that MovementGroupOf sorts into groups, so a new kind needs both places.
const char* const kJournalLegend[] = {
    QT_TRANSLATE_NOOP("karmo", "pohyby: 0: vytvoření nebo inicializace skladové karty (datum inicializace)"),
    QT_TRANSLATE_NOOP("karmo",
                      "        1: dodávka na sklad z diskety                 (datum načtení dodávky)"),
    QT_TRANSLATE_NOOP("karmo",
                      "        2: dodávka na sklad ze seznamu skl. karet     (datum příjmu na kartu)"),
    QT_TRANSLATE_NOOP("karmo",
                      "        3: oprava na skladové kartě                   (datum opravy na kartě)"),
    QT_TRANSLATE_NOOP("karmo", "        4: zrušení skladové karty                     (datum zrušení karty)"),
    QT_TRANSLATE_NOOP("karmo",
                      "        5: zrušení zaúčtování prodejky                (cas vystavení prodejky)"),
    QT_TRANSLATE_NOOP("karmo",
                      "        6: zrušení karty případu                      (datum otevření případu)"),
    QT_TRANSLATE_NOOP("karmo", "        7: zrušení návštěvy                           (datum návštěvy)"),
    QT_TRANSLATE_NOOP("karmo", "        8: oprava nebo zrušení léku na kartě případu  (datum návštěvy)"),
    QT_TRANSLATE_NOOP("karmo", "        9: oprava nebo zrušení pzt na kartě případu   (datum návštěvy)"),
    QT_TRANSLATE_NOOP("karmo", "        10: účtování na prodejku                      (datum prodeje)"),
    QT_TRANSLATE_NOOP("karmo",
                      "        11: účtování ze skladu v rámci návštěvy na kartu případu (datum návštěvy)"),
    QT_TRANSLATE_NOOP("karmo",
                      "        12: účtování v rámci očkování                            (datum očkování)"),
    QT_TRANSLATE_NOOP("karmo",
                      "        13: účtování v rámci hromadného zaúčtování               (datum návštěvy)"),
    QT_TRANSLATE_NOOP("karmo",
                      "        14: odpis na skladové kartě                   (datum odpisu z karty)"),
    QT_TRANSLATE_NOOP(
        "karmo", "        15: vrácení odpisu na skladovou kartu         (datum vrácení odpisu na kartu)"),
    QT_TRANSLATE_NOOP("karmo", "        16: převod na jiný sklad                      (datum převodu)"),
    QT_TRANSLATE_NOOP("karmo", "        17: převod z jiného skladu                    (datum převodu)"),
    QT_TRANSLATE_NOOP("karmo", "        18: zrušení dodávky na sklad                  (datum zrušení)"),
    QT_TRANSLATE_NOOP("karmo", "        19: převod na/z externího skladu              (datum převodu)"),
    QT_TRANSLATE_NOOP("karmo", "        20: oprava dodávky na sklad                   (datum opravy)"),
    QT_TRANSLATE_NOOP("karmo", "pozn.: V závorce je uveden význam data relace."),
};

// The column widths between the plus signs are 9, 16, 10, 10, 5, 12, 3, 20 and 16, then the
// open-ended note. journalLine pads its fields to the same widths, so the two have to be changed
// together.
const QString kJournalSeparator = QStringLiteral(
    "---------+----------------+----------+----------+-----+------------+---+--------------------+-----------"
    "-----+"
    "--------->");

QString journalDay(const QDate& date) {
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString journalMinute(const QVariant& value) {
    return value.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
}

// "%<width>.2f"
QString journalAmount(double value, int width) {
    // Trimmed first so that the padding alone sets the width. A longer number is not cut; it
    // pushes the rest of its line to the right.
    return FormatTwoDecimals(value).trimmed().rightJustified(width, u' ');
}

// A name that FindStoreTable does not know gives the first store in the list, so callers get a
// store in any case and no failure. This holds for the initialisations as well as for the reports.
const StoreTable& journalStore(const QString& storeTable) {
    const StoreTable* store = FindStoreTable(storeTable);
    return store ? *store : StoreTables().front();
}

// The journal rows of the store in the period, with who made them; `item` narrows them to one
// item name. Ordered by item (when all are asked for), card, time and id.
std::optional<Rows> journalRows(Session& session, const QString& storeTable, const QDate& from,
                                const QDate& to, const std::optional<QString>& item) {
    // journalLine and the reports read these columns by position, with polozka at 10, so new
    // columns belong at the end. The left join keeps rows whose user no longer exists; their name
    // comes out empty.
    Sql sql(
        QStringLiteral("SELECT p.idsklad, p.datum, p.oldstav, p.zmena, p.pohyb, p.doklad, p.odpisOK, u.jmeno,"
                       " p.datumrel, p.pozn, p.polozka FROM pohyby p LEFT JOIN users u ON u.id = p.userid"
                       " WHERE p.sklad = :sklad AND p.datum >= :od AND p.datum < :do") +
        (item ? QStringLiteral(" AND p.polozka = :polozka ORDER BY p.idsklad, p.datum, p.id")
              : QStringLiteral(" ORDER BY p.polozka, p.idsklad, p.datum, p.id")));
    sql.bind("sklad", journalStore(storeTable).number)
        .bind("od", QDateTime(from, QTime(0, 0)))
        .bind("do", QDateTime(to.addDays(1), QTime(0, 0)));
    if (item)
        sql.bind("polozka", *item);
    auto rows = session.db.select(sql);
    // A failed reading and an unfiltered one are both passed on as they are; only the rows of a
    // single item go through the exact comparison.
    if (!rows || !item)
        return rows;
    // The column compares without regard to case; the report is of this name only.
    Rows exact;
    for (const Row& row : *rows) {
        if (row.value(10).toString() == *item)
            exact.append(row);
    }
    return exact;
}

QString journalLine(const Row& r) {
    // Together the two spaces, the two-digit kind and the three spaces after it fill the 5-wide
    // column and its two borders; the write-off flag sits in its 3-wide column in the same way.
    return QString::asprintf("%9d", r.value(0).toInt()) + u' ' + journalMinute(r.value(1)) + u' ' +
           journalAmount(r.value(2).toDouble(), 10) + u' ' + journalAmount(r.value(3).toDouble(), 10) +
           QStringLiteral("  ") + PadLeft(QString::number(r.value(4).toInt()), 2, u' ') +
           QStringLiteral("   ") + PadRight(r.value(5).toString(), 12, u' ') + QStringLiteral("  ") +
           QString::number(r.value(6).toInt()) + QStringLiteral("  ") +
           PadRight(r.value(7).toString(), 20, u' ') + u' ' + journalMinute(r.value(8)) + u' ' +
           r.value(9).toString();
}

// Takes the optional as the line builders return it, so a reading that failed turns into false
// here before the report file is opened.
bool writeJournalReport(Session& session, const std::optional<QStringList>& lines) {
    if (!lines)
        return false;
    TextReportFile file(session);
    file.addLines(*lines);
    return file.finish(tr("Seznam pohybů byl uložen do souboru ") +
                       ShownTempPath(session.paths, QStringLiteral("sestava.txt")));
}

}  // namespace

QStringList MovementLegendLines() {
    QStringList lines;
    for (const char* line : kJournalLegend)
        lines.append(tr(line));
    return lines;
}

// Rows are found by item name and not by card id, so several cards with the same name share one
// report, and the first column tells them apart. StockMovementItemName turns the card's name into
// the form to compare with polozka.
std::optional<QStringList> CardMovementReportLines(Session& session, const QString& storeTable,
                                                   const QString& cardName, const QString& package,
                                                   const QDate& from, const QDate& to) {
    const auto rows = journalRows(session, storeTable, from, to, StockMovementItemName(cardName));
    if (!rows)
        return std::nullopt;
    const QString store = GetStoreDisplayName(storeTable);
    QStringList lines{
        session.CurrentUser.PracticeName,
        QString(),
        tr("Pohyby na skladové kartě ") + cardName + tr(" na skladě ") + store,
        tr("za období: ") + journalDay(from) + QStringLiteral(" - ") + journalDay(to),
        QString(),
        tr(" karta    datum změny      pův.stav      změna   pohyb    doklad    odp       uživatel      "
           " datum relace     poznámka"),
        kJournalSeparator};
    // The net change of the period, not a level: changes of +20, -3 and -2.5 end up as 14.5.
    double sum = 0;
    for (const Row& row : *rows) {
        lines.append(journalLine(row));
        sum += row.value(3).toDouble();
    }
    // 119 dashes and the arrow make 120 characters, the same length as kJournalSeparator.
    lines << QString(119, u'-') + u'>' << tr("Celkem pohyby na kartě ") + cardName
          << tr("na skladě ") + store + QStringLiteral(": ") + FormatTwoDecimals(sum).trimmed() + u' ' +
                 package
          << QString();
    lines.append(MovementLegendLines());
    return lines;
}

std::optional<QStringList> StoreMovementReportLines(Session& session, const QString& storeTable,
                                                    const QDate& from, const QDate& to) {
    const auto rows = journalRows(session, storeTable, from, to, std::nullopt);
    if (!rows)
        return std::nullopt;
    QStringList lines{
        session.CurrentUser.PracticeName,
        QString(),
        tr("Pohyby na skladových kartách za období: ") + journalDay(from) + QStringLiteral(" - ") +
            journalDay(to),
        QString(),
        tr("  karta   datum změny      pův.stav      změna   pohyb    doklad    odp       uživatel      "
           " datum relace     poznámka"),
        kJournalSeparator};
    // Empty until the first row, which keeps "no item yet" apart from an item whose name is an
    // empty text.
    std::optional<QString> item;
    for (const Row& row : *rows) {
        const QString name = row.value(10).toString();
        // Relies on the rows being sorted by item: the name is printed once when it changes, with
        // a blank line before every item but the first.
        if (!item || name != *item) {
            if (item)
                lines.append(QString());
            lines.append(name);
            item = name;
        }
        lines.append(journalLine(row));
    }
    lines << QString(119, u'-') + u'>' << QString();
    lines.append(MovementLegendLines());
    return lines;
}

bool ExportCardMovements(Session& session, const QString& storeTable, const QString& cardName,
                         const QString& package, const QDate& from, const QDate& to) {
    session.ui.setBusy(true);
    const auto lines = CardMovementReportLines(session, storeTable, cardName, package, from, to);
    session.ui.setBusy(false);
    return writeJournalReport(session, lines);
}

bool ExportStoreMovements(Session& session, const QString& storeTable, const QDate& from, const QDate& to) {
    session.ui.setBusy(true);
    const auto lines = StoreMovementReportLines(session, storeTable, from, to);
    session.ui.setBusy(false);
    return writeJournalReport(session, lines);
}

// Sorts a movement kind into a column pair of the summary. By the legend, a reversal shares the
// group of what it reverses, so the two offset each other: 5 goes with 10, 15 with 14, and 18 with
// 1 and 2. Kind 20 counts as a receipt whatever its sign, unlike in the register book of
// habit-forming substances, where the sign decides. An unknown kind has no group.
std::optional<MovementGroup> MovementGroupOf(int kind) {
    switch (kind) {
        case 5:
        case 6:
        case 7:
        case 8:
        case 9:
        case 10:
        case 11:
        case 12:
        case 13:
            return MovementGroup::Sales;
        case 0:
        case 1:
        case 2:
        case 18:
        case 20:
            return MovementGroup::Receipts;
        case 16:
        case 17:
        case 19:
            return MovementGroup::Transfers;
        case 14:
        case 15:
            return MovementGroup::WriteOffs;
        case 3:
        case 4:
            return MovementGroup::Corrections;
        default:
            return std::nullopt;
    }
}

// The database returns one row per item, card and kind; the loop folds the kinds of a card into
// its groups. Value is the change times the price stored in each journal row, not the card's
// present price. Both sums keep their sign.
std::optional<QList<MovementSums>> SummariseMovements(Session& session, const QString& storeTable,
                                                      const QDate& from, const QDate& to) {
    const auto rows = session.db.select(
        Sql(QStringLiteral("SELECT idsklad, polozka, pohyb, SUM(zmena), SUM(zmena * cena) FROM pohyby"
                           " WHERE sklad = :sklad AND datum >= :od AND datum < :do"
                           " GROUP BY polozka, idsklad, pohyb ORDER BY polozka, idsklad"))
            .bind("sklad", journalStore(storeTable).number)
            .bind("od", QDateTime(from, QTime(0, 0)))
            .bind("do", QDateTime(to.addDays(1), QTime(0, 0))));
    if (!rows)
        return std::nullopt;
    QList<MovementSums> cards;
    for (const Row& row : *rows) {
        const int cardId = row.value(0).toInt();
        const QString item = row.value(1).toString();
        // Comparing with the last entry is enough because the rows come sorted by item and card. A
        // card that has rows under two item names gets an entry for each.
        if (cards.isEmpty() || cards.last().cardId != cardId || cards.last().item != item)
            cards.append({.item = item, .cardId = cardId});
        // Rows of a kind without a group are left out of the sums, but their card is still listed,
        // with zeros if it has nothing else.
        if (const auto group = MovementGroupOf(row.value(2).toInt())) {
            // Several kinds add up in one group: kind 10 with -3 pieces worth -60 and kind 5 with
            // +1 worth +20 leave -2 and -40 under Sales.
            cards.last().quantity[int(*group)] += row.value(3).toDouble();
            cards.last().value[int(*group)] += row.value(4).toDouble();
        }
    }
    return cards;
}

bool ExportMovementSummary(Session& session, const QString& storeTable, const QDate& from, const QDate& to) {
    session.ui.setBusy(true);
    const auto cards = SummariseMovements(session, storeTable, from, to);
    session.ui.setBusy(false);
    if (!cards)
        return false;
    SpreadsheetReportFile file(session);
    SpreadsheetWriter& sheet = file.sheet();
    sheet.setReportPage(false);
    // Eleven columns: the item name and two for each of the five groups.
    for (int column = 0; column <= 10; ++column) {
        sheet.setColumnNumberFormat(column, QStringLiteral("General"));
        sheet.setColumnWidth(column, column == 0 ? 30 : 8);
    }
    sheet.writeText(
        0, 0, tr("Sumarizace pohybů za období ") + journalDay(from) + QStringLiteral(" - ") + journalDay(to),
        {.fontSize = 9, .bold = true});
    sheet.setRowAlignment(1, SheetAlign::Right);
    sheet.setRowAlignment(2, SheetAlign::Right);
    // Set explicitly because the row as a whole is aligned to the right for the figures.
    sheet.writeText(1, 0, tr("Položka"), {.align = SheetAlign::Left});
    // These titles must follow the numeric order of MovementGroup, because the same index picks
    // the title here and the sums below.
    const char* const groups[kMovementGroups] = {
        QT_TRANSLATE_NOOP("karmo", "Prodeje"), QT_TRANSLATE_NOOP("karmo", "Nákupy"),
        QT_TRANSLATE_NOOP("karmo", "Převody"), QT_TRANSLATE_NOOP("karmo", "Odpisy"),
        QT_TRANSLATE_NOOP("karmo", "Opravy")};
    const SheetCellStyle underlined{.bottomBorder = true};
    // An empty text, written only so that the underline also runs below the item column.
    sheet.writeText(2, 0, QString(), underlined);
    for (int g = 0; g < kMovementGroups; ++g) {
        // Group g takes columns 1 + 2g and 2 + 2g: the first group has 1 and 2, the fifth 9 and
        // 10.
        sheet.writeText(1, 1 + 2 * g, tr(groups[g]));
        sheet.writeText(1, 2 + 2 * g, tr(groups[g]));
        sheet.writeText(2, 1 + 2 * g, tr("ks"), underlined);
        sheet.writeText(2, 2 + 2 * g, tr("cena"), underlined);
    }
    int row = 3;
    for (const MovementSums& card : *cards) {
        sheet.writeText(row, 0, card.item);
        for (int g = 0; g < kMovementGroups; ++g) {
            sheet.writeNumber(row, 1 + 2 * g, card.quantity[g]);
            sheet.writeNumber(row, 2 + 2 * g, card.value[g]);
        }
        ++row;
    }
    return file.finish();
}

QDate InitialisationDayPreset(const QDate& today) {
    // Goes back 800 days and takes the last day of that year. From 15 June 2024 that leads to 7
    // April 2022 and so to 31 December 2022; from 1 February 2024 to 23 November 2021 and so to 31
    // December 2021. The preset therefore lies at least 435 days back.
    return QDate(today.addDays(-800).year(), 12, 31);
}

namespace {

// The row that opens a card's journal after an initialisation up to `day`: dated the next day,
// changing nothing.
StockMovement openingRow(const QDate& day, const QString& item, int store, int cardId, double level,
                         double price) {
    StockMovement m;
    m.relatedDate = QDateTime(day.addDays(1), QTime(0, 0));
    m.itemName = item;
    m.storeNumber = store;
    m.cardId = cardId;
    // The level stands here alone and the change stays 0, so the row records where the card starts
    // without adding to any sum of changes.
    m.previousLevel = level;
    m.change = 0;
    m.unitPrice = price;
    m.kind = StockMovementKind::CardInitialised;
    m.note = QStringLiteral("INICIALIZACE");
    return m;
}

// Opens the journal of a card after its older rows went: `first` is its oldest remaining row
// (pohyb, polozka, cena, oldstav), none when nothing remained.
bool openJournal(Session& session, const QDate& day, int store, int cardId, const QString& name, double price,
                 double level, const std::optional<Row>& first) {
    // With no rows left there is nothing to connect to, so the card's own name, price and present
    // level open the journal.
    if (!first)
        return WriteStockMovement(session, openingRow(day, name, store, cardId, level, price));
    // The journal already starts with an initialisation row, so repeating the operation does not
    // pile up further ones.
    if (first->value(0).toInt() == int(StockMovementKind::CardInitialised))
        return true;
    // The opening row takes the level the oldest remaining movement started from, so the two join
    // up: if that row went from 12 to 10, the opening level is 12. Name and price also come from
    // that row and not from the card, which may have changed since.
    return WriteStockMovement(session, openingRow(day, first->value(1).toString(), store, cardId,
                                                  first->value(3).toDouble(), first->value(2).toDouble()));
}

}  // namespace

// Cuts one card's journal up to and including `day`. The reason for stopping travels in `outcome`,
// since the transaction block itself can only answer true or false.
JournalInitialisation InitialiseCardJournal(Session& session, const QString& storeTable, int cardId,
                                            const QDate& day) {
    const StoreTable& store = journalStore(storeTable);
    auto outcome = JournalInitialisation::Failed;
    const bool done = session.db.transaction([&] {
        // Set again inside the block so that each run of it starts from Failed, and the plain
        // `return false` exits below need not name a reason.
        outcome = JournalInitialisation::Failed;
        const auto card = session.db.selectFirst(
            Sql(QStringLiteral("SELECT nazev, cena, stav, navyk FROM %1 WHERE id = :id")
                    .arg(QLatin1String(store.table)))
                .bind("id", cardId));
        // Two levels of result: an empty outer optional means the statement failed, an empty inner
        // one that it ran and found no card.
        if (!card)
            return false;
        if (!*card) {
            outcome = JournalInitialisation::CardGone;
            return false;
        }
        // Refused before anything is deleted, because the register book of habit-forming
        // substances takes its levels and sums from these rows.
        if ((*card)->value(3).toInt() == 1) {
            outcome = JournalInitialisation::HabitForming;
            return false;
        }
        // The bound is the midnight after `day`, so the movements of that day go as well.
        if (!session.db.execute(
                Sql("DELETE FROM pohyby WHERE sklad = :sklad AND idsklad = :id AND datum < :po")
                    .bind("sklad", store.number)
                    .bind("id", cardId)
                    .bind("po", QDateTime(day.addDays(1), QTime(0, 0)))))
            return false;
        // Has to run after the deletion, as it looks for the oldest row that survived it. The
        // column order is the one openJournal expects.
        const auto first = session.db.selectFirst(Sql("SELECT FIRST 1 pohyb, polozka, cena, oldstav FROM "
                                                      "pohyby WHERE sklad = :sklad AND idsklad = :id"
                                                      " ORDER BY datum, id")
                                                      .bind("sklad", store.number)
                                                      .bind("id", cardId));
        if (!first)
            return false;
        if (!openJournal(session, day, store.number, cardId, (*card)->value(0).toString(),
                         (*card)->value(1).toDouble(), (*card)->value(2).toDouble(), *first))
            return false;
        outcome = JournalInitialisation::Done;
        return true;
    });
    // When the block ended with Done but the transaction still did not succeed, the outcome is
    // turned back into Failed, so Done is reported only for a transaction that went through.
    return done ? JournalInitialisation::Done
                : (outcome == JournalInitialisation::Done ? JournalInitialisation::Failed : outcome);
}

// The same cut for the whole store, with habit-forming cards passed over instead of refused. Old
// rows whose card is no longer in the store's table are deleted too, and they get no opening row
// because the loop runs over existing cards.
bool InitialiseStoreJournal(Session& session, const QString& storeTable, const QDate& day) {
    const StoreTable& store = journalStore(storeTable);
    const QString table = QLatin1String(store.table);
    return session.db.transaction([&] {
        if (!session.db.execute(Sql(QStringLiteral("DELETE FROM pohyby WHERE sklad = :sklad AND datum < :po"
                                                   " AND idsklad NOT IN (SELECT id FROM %1 WHERE navyk = 1)")
                                        .arg(table))
                                    .bind("sklad", store.number)
                                    .bind("po", QDateTime(day.addDays(1), QTime(0, 0)))))
            return false;
        // The oldest remaining row of each card, in one reading.
        const auto firsts = session.db.select(
            Sql("SELECT idsklad, pohyb, polozka, cena, oldstav FROM (SELECT idsklad, pohyb, polozka, cena,"
                " oldstav, ROW_NUMBER() OVER (PARTITION BY idsklad ORDER BY datum, id) AS n FROM pohyby"
                " WHERE sklad = :sklad) WHERE n = 1")
                .bind("sklad", store.number));
        if (!firsts)
            return false;
        // Keyed by card id, which is dropped from the stored row: pohyb moves from position 1 to 0
        // and the other fields follow, giving the layout openJournal reads.
        QHash<int, Row> first;
        for (const Row& row : *firsts) {
            Row rest;
            for (int i = 1; i < row.count(); ++i)
                rest.append(row.field(i));
            first.insert(row.value(0).toInt(), rest);
        }
        // COALESCE keeps cards whose navyk is null in this list; a bare `navyk <> 1` would skip
        // them although their old rows were deleted above.
        const auto cards = session.db.select(
            Sql(QStringLiteral(
                    "SELECT id, nazev, cena, stav FROM %1 WHERE COALESCE(navyk, 0) <> 1 ORDER BY nazev, id")
                    .arg(table)));
        if (!cards)
            return false;
        for (const Row& card : *cards) {
            const int cardId = card.value(0).toInt();
            const auto found = first.find(cardId);
            // A card missing from the hash has no rows left and is opened from its own data. One
            // failed write ends the loop and fails the transaction for the whole store.
            if (!openJournal(session, day, store.number, cardId, card.value(1).toString(),
                             card.value(2).toDouble(), card.value(3).toDouble(),
                             found == first.end() ? std::nullopt : std::optional<Row>(*found)))
                return false;
        }
        return true;
    });
}

}  // namespace karmo
