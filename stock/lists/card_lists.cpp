/*
 * Reads the cards of one store and turns them into three lists: an inventory spreadsheet, a text
 * list of the cards with a fixed price and a text test of the supplier codes. An export runs its
 * statement first and gives up before creating a report file when that fails, while an empty
 * result is no failure and yields a list without cards. For the text lists one function builds the
 * lines and another writes them, so the lines can be had without a file. The inventory and the
 * fixed price list share one VAT calculation.
 */
#include "stock/lists/card_lists.h"

#include <QDateTime>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/output/output_files.h"
#include "core/routines/routines.h"
#include "core/routines/store_tables.h"

namespace karmo {

namespace {

// A table name cannot be bound as a parameter, so it goes into the statement text. What comes out
// of here is a name found by FindStoreTable or the fallback sklad, not the caller's string.
QString cdlTable(const QString& storeTable) {
    const StoreTable* store = FindStoreTable(storeTable);
    return QString::fromLatin1(store ? store->table : "sklad");
}

// An expiry as the inventory writes it: the short date, nothing for "no expiry" (1.1.1900) or a
// date not after 30.12.1899.
QString cdlExpiry(const QVariant& value) {
    // A null value gives an invalid date and so an empty cell. 1.1.1900 needs its own comparison
    // because it lies after the limit of 30.12.1899.
    const QDate date = value.toDate();
    if (!date.isValid() || date == QDate(1900, 1, 1) || date <= QDate(1899, 12, 30))
        return {};
    // Day and month have no leading zeros: 31 May 2027 becomes 31.5.2027.
    return date.toString(QStringLiteral("d.M.yyyy"));
}

// "%<width>.2f"
QString cdlAmount(double value, int width) {
    // rightJustified pads but does not cut: 121,00 gets three blanks in front at width 9, while a
    // number wider than its column keeps its digits and pushes the rest of the line to the right.
    return FormatTwoDecimals(value).trimmed().rightJustified(width, u' ');
}

// The sale price with VAT of a card.
double cdlSalePriceWithVat(const Row& card) {
    // The card holds the price without VAT and the rate in percent: 100 at 21 % gives 100 * 1.21 =
    // 121, and 12.5 at 12 % gives 14.
    return RoundToTenth(card.value("prodej").toDouble() * (card.value("dph").toDouble() / 100 + 1));
}

struct CdlColumn {
    double width;
    bool money;  // "0.00", else General
    const char* title;
};
// The position in this array is the column number in the sheet. The row writes and the
// right-aligned range in ExportInventorySpreadsheet use the same numbers as literals, so a column
// added or moved here has to be changed there too. QT_TRANSLATE_NOOP only marks a title for
// translation; tr() looks it up when the heading is written.
constexpr CdlColumn kCdlInventory[] = {
    {30, false, QT_TRANSLATE_NOOP("karmo", "Název")},
    {10, false, QT_TRANSLATE_NOOP("karmo", "Balení/jedn.")},
    {15, false, QT_TRANSLATE_NOOP("karmo", "Dodavatel")},
    {13, false, QT_TRANSLATE_NOOP("karmo", "Kód dodavatele")},
    {13, false, QT_TRANSLATE_NOOP("karmo", "Šarže")},
    {8, false, QT_TRANSLATE_NOOP("karmo", "Expirace")},
    {6, false, QT_TRANSLATE_NOOP("karmo", "Stav")},
    {9, true, QT_TRANSLATE_NOOP("karmo", "Nákupní cena")},
    {8, false, QT_TRANSLATE_NOOP("karmo", "Sazba DPH")},
    {6, false, QT_TRANSLATE_NOOP("karmo", "Rabat %")},
    {9, true, QT_TRANSLATE_NOOP("karmo", "Prodejní cena")},
    {6, false, QT_TRANSLATE_NOOP("karmo", "Min. stav")},
    {8, false, QT_TRANSLATE_NOOP("karmo", "Jedn./balení")},
    {20, false, QT_TRANSLATE_NOOP("karmo", "Kategorie")},
    {13, false, QT_TRANSLATE_NOOP("karmo", "EAN")},
    {9, true, QT_TRANSLATE_NOOP("karmo", "Prodejní cena s DPH")},
    {6, false, QT_TRANSLATE_NOOP("karmo", "Návyk.látka")},
    {6, false, QT_TRANSLATE_NOOP("karmo", "Karta č.")},
};

}  // namespace

bool ExportInventorySpreadsheet(Session& session, const QString& storeTable, bool onlyInStock) {
    // One statement for the cards with their supplier's and class's names.
    const auto cards = session.db.select(
        Sql(QStringLiteral("SELECT s.id, s.nazev, s.baleni, d.nazev AS dodavatel, s.koddod, s.sarze, s.exp, "
                           "s.stav, s.cena, s.dph, s.rabat, s.prodej, s.minstav, s.pocjedn, k.trida, s.ean, "
                           "s.navyk FROM %1 s LEFT JOIN dodavatele d ON d.ID = s.dodavatel "
                           "LEFT JOIN skladklas k ON k.id = s.klasid%2 ORDER BY s.nazev, s.exp, s.id")
                .arg(cdlTable(storeTable), onlyInStock ? QStringLiteral(" WHERE s.stav > 0") : QString())));
    // Leaving here, before the report file exists, means a failed statement produces no file at
    // all.
    if (!cards)
        return false;
    SpreadsheetReportFile file(session);
    // A reference to the writer owned by the report file, so it is good only as long as `file`
    // lives.
    SpreadsheetWriter& sheet = file.sheet();
    sheet.setReportPage(true);
    const int columns = int(std::size(kCdlInventory));
    for (int c = 0; c < columns; ++c) {
        sheet.setColumnWidth(c, kCdlInventory[c].width);
        sheet.setColumnNumberFormat(
            c, kCdlInventory[c].money ? QStringLiteral("0.00") : QStringLiteral("General"));
    }
    // Rows and columns count from 0: the title is row 0, the headings row 1 and the cards start at
    // row 2. The time comes from the session's clock, not from the system directly.
    sheet.writeText(
        0, 0,
        tr("Seznam skladových karet k ") + session.clock.now().toString(QStringLiteral("dd.MM.yyyy hh:mm")),
        {.fontSize = 9, .bold = true});
    for (int c = 0; c < columns; ++c) {
        // The titles of the numbers G..M and P stand right.
        const bool right = (c >= 6 && c <= 12) || c == 15;
        sheet.writeText(1, c, tr(kCdlInventory[c].title),
                        {.align = right ? SheetAlign::Right : SheetAlign::General, .bottomBorder = true});
    }
    int row = 2;
    for (const Row& card : *cards) {
        sheet.writeText(row, 0, card.value("nazev").toString());
        sheet.writeText(row, 1, card.value("baleni").toString());
        sheet.writeText(row, 2, card.value("dodavatel").toString());
        sheet.writeText(row, 3, card.value("koddod").toString());
        sheet.writeText(row, 4, card.value("sarze").toString());
        // Written as text, so a card without expiry leaves the cell blank instead of showing a
        // placeholder date.
        sheet.writeText(row, 5, cdlExpiry(card.value("exp")));
        sheet.writeNumber(row, 6, card.value("stav").toDouble());
        sheet.writeNumber(row, 7, card.value("cena").toDouble());
        sheet.writeNumber(row, 8, card.value("dph").toDouble());
        sheet.writeNumber(row, 9, card.value("rabat").toDouble());
        sheet.writeNumber(row, 10, card.value("prodej").toDouble());
        sheet.writeNumber(row, 11, card.value("minstav").toDouble());
        sheet.writeNumber(row, 12, card.value("pocjedn").toInt());
        sheet.writeText(row, 13, card.value("trida").toString());
        sheet.writeText(row, 14, card.value("ean").toString());
        // The one column that is computed here and not read: column 10 holds the net price, this
        // one the same price with the card's VAT added.
        sheet.writeNumber(row, 15, cdlSalePriceWithVat(card));
        sheet.writeNumber(row, 16, card.value("navyk").toInt());
        sheet.writeNumber(row, 17, card.value("id").toInt());
        ++row;
    }
    return file.finish();
}

// Builds the whole list in memory. The first six entries are heading lines, then comes one line
// per card, then the border and the count.
std::optional<QStringList> FixedPriceCardLines(Session& session, const QString& storeTable) {
    const auto cards = session.db.select(
        Sql(QStringLiteral(
                "SELECT nazev, id, prodej, dph, cena, rabat FROM %1 WHERE FixniCena = 1 ORDER BY nazev")
                .arg(cdlTable(storeTable))));
    if (!cards)
        return std::nullopt;
    // The dashes of the ruler give the column widths used below: 40, four times 9, and 7. Each
    // plus sign stands over the single blank between two columns, so a width changed in one place
    // must be changed in the other and in the headings.
    QStringList lines{
        session.CurrentUser.PracticeName,
        QString(),
        tr("Seznam skladových karet s fixní cenou"),
        QString(),
        tr("položka                                      karta prodejDPH    prodej     nákup   rabat"),
        QStringLiteral(
            "----------------------------------------+---------+---------+---------+---------+-------+")};
    for (const Row& card : *cards)
        lines.append(PadRight(card.value("nazev").toString(), 40, u' ') + u' ' +
                     QString::asprintf("%9d", card.value("id").toInt()) + u' ' +
                     cdlAmount(cdlSalePriceWithVat(card), 9) + u' ' +
                     cdlAmount(card.value("prodej").toDouble(), 9) + u' ' +
                     cdlAmount(card.value("cena").toDouble(), 9) + u' ' +
                     cdlAmount(card.value("rabat").toDouble(), 7));
    // Adds two entries, the border and the count; without cards the list still closes with a count
    // of 0.
    lines << QString(91, u'-') + u'>' << tr("Celkem ") + QString::number(cards->size()) + tr(" karet.");
    return lines;
}

bool ExportFixedPriceCards(Session& session, const QString& storeTable) {
    session.ui.setBusy(true);
    // The busy state covers just the statement and the building of lines, and it is cleared before
    // the failure check so that an early return cannot leave it on.
    const auto lines = FixedPriceCardLines(session, storeTable);
    session.ui.setBusy(false);
    if (!lines)
        return false;
    TextReportFile file(session);
    file.addLines(*lines);
    return file.finish(tr("Seznam karet s fixní cenou byl uložen do souboru ") +
                       ShownTempPath(session.paths, QStringLiteral("sestava.txt")));
}

// Walks the rows in sorted order and keeps one open line, to which further names of the same code
// are added. DISTINCT folds cards with equal code, supplier and name into one row, so such cards
// show up once. ORDER BY counts the selected columns: supplier id, code, card name; the id is
// selected for that sorting and not printed.
std::optional<QStringList> SupplierCodeTestLines(Session& session, const QString& storeTable) {
    const auto rows = session.db.select(
        Sql(QStringLiteral("SELECT DISTINCT s.koddod, d.nazev AS dodavatel, s.nazev, s.dodavatel AS dodid "
                           "FROM %1 s LEFT JOIN dodavatele d ON d.ID = s.dodavatel "
                           "ORDER BY 4, 1, 3")
                .arg(cdlTable(storeTable))));
    if (!rows)
        return std::nullopt;
    QStringList lines{
        tr("Test kódů dodavatele"), QString(),
        tr("kód          dodavatel    název                                    duplicitní názvy"),
        QStringLiteral(
            "------------+------------+----------------------------------------+----------------------- >")};
    // Optional rather than an empty string, because a card may have an empty code: the first row
    // must open a line even then.
    std::optional<QString> previous;
    for (const Row& row : *rows) {
        const QString code = row.value("koddod").toString();
        const QString name = row.value("nazev").toString();
        if (!previous || code != *previous) {
            // A line per code; before the first one an empty line.
            if (!previous)
                lines.append(QString());
            // The trailing blank separates the name column from the names that may be added later.
            lines.append(PadRight(code, 12, u' ') + u' ' +
                         PadRight(row.value("dodavatel").toString(), 12, u' ') + u' ' +
                         PadRight(name, 40, u' ') + u' ');
            previous = code;
        } else {
            // Here the last entry is the line of the current code, never the ruler, since the
            // first row goes through the other branch. Two more cards on a code give "Betadine;
            // Canikur; ".
            lines.last() += name + QStringLiteral("; ");
        }
    }
    return lines;
}

bool ExportSupplierCodeTest(Session& session, const QString& storeTable) {
    const auto lines = SupplierCodeTestLines(session, storeTable);
    if (!lines)
        return false;
    TextReportFile file(session);
    file.addLines(*lines);
    // The message names the same sestava.txt as the fixed price export does.
    return file.finish(tr("Test skladu byl uložen do souboru ") +
                       ShownTempPath(session.paths, QStringLiteral("sestava.txt")));
}

}  // namespace karmo
