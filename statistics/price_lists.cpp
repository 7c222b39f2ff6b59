/*
 * A price list begins with ReadPriceList, which turns one SELECT into priced items, and both
 * exports stop before creating an output file when it yields nullopt. The text export formats the
 * items into fixed-width lines through PriceListTextLines, while the spreadsheet export writes
 * cells directly. The session supplies the store in use, the practice's name and its VAT status,
 * which decides the closing note and the third spreadsheet column. Prices stay unrounded in the
 * items and are rounded only as they are written.
 */
#include "statistics/price_lists.h"

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/output/output_files.h"
#include "core/output/spreadsheet_writer.h"
#include "core/routines/routines.h"
#include "core/routines/store_tables.h"
#include "statistics/prints_menu.h"

namespace karmo {

std::optional<QList<PricedItem>> ReadPriceList(Session& session, DeskPriceList kind) {
    QString text;
    if (kind == DeskPriceList::Drugs) {
        // The table name is composed into the statement only from the list of the practice's stores.
        const StoreTable* store = FindStoreTable(session.CurrentStoreTable);
        if (!store) {
            session.ui.message(Severity::Error, PriceListTexts::tr("Neznámý sklad: ") + session.CurrentStoreTable);
            return std::nullopt;
        }
        // The alias "cena" lets the loop below read drugs and procedures by the same field names.
        // Drugs of equal name are ordered by id, so their order is the same in each run.
        text = QStringLiteral("SELECT nazev, prodej AS cena, dph FROM ") + QLatin1String(store->table) +
               QStringLiteral(" ORDER BY nazev, id");
    } else {
        text = QStringLiteral("SELECT nazev, cena, dph FROM cis_vykonu ORDER BY nazev");
    }
    session.ui.setBusy(true);
    const std::optional<Rows> rows = session.db.select(Sql(text));
    // Cleared before the result is checked, so a failed statement does not leave the busy state
    // on.
    session.ui.setBusy(false);
    if (!rows)
        return std::nullopt;
    QList<PricedItem> items;
    items.reserve(rows->size());
    for (const Row& r : *rows)
        items.append({r.value("nazev").toString(), r.value("cena").toDouble(), r.value("dph").toDouble()});
    // A table without rows gives an empty list, not nullopt, so the exports still write the title
    // and headers.
    return items;
}

QStringList PriceListTextLines(const Session& session, DeskPriceList kind, const QList<PricedItem>& items) {
    const bool drugs = kind == DeskPriceList::Drugs;
    QStringList lines{session.CurrentUser.PracticeName,
                      QString(),
                      drugs ? PriceListTexts::tr("      C E N Í K  L É Č E B N É H O  M A T E R I Á L U")
                            : PriceListTexts::tr("                  C E N Í K  Z Á K R O K U"),
                      QString(),
                      drugs ? PadRight(PriceListTexts::tr("název"), 55, u' ') + PriceListTexts::tr("cena   ")
                            : PadRight(PriceListTexts::tr("název"), 54, u' ') + PriceListTexts::tr("cena"),
                      QString(50, u'-') + u'+' + QString(8, u'-') + u'+'};
    // The name fills columns 0 to 49 and a blank column 50, so the formatted price begins at
    // column 51, just after the first "+" of the separator.
    for (const PricedItem& item : items)
        lines << PadRight(item.name, 50, u' ') + u' ' + FormatRoundedTenth(item.priceWithVat());
    if (session.CurrentUser.PracticeVatPayer)
        lines << QStringLiteral(" ") << PriceListTexts::tr(" Všechny ceny jsou uvedeny včetně DPH.");
    return lines;
}

bool ExportPriceListText(Session& session, DeskPriceList kind) {
    const std::optional<QList<PricedItem>> items = ReadPriceList(session, kind);
    if (!items)
        return false;
    TextReportFile file(session);
    file.addLines(PriceListTextLines(session, kind, *items));
    const QString where = ShownTempPath(session.paths, QStringLiteral("sestava.txt"));
    return file.finish(kind == DeskPriceList::Drugs ? PriceListTexts::tr("Ceník léků byl uložen do souboru ") + where
                                                    : PriceListTexts::tr("Ceník zákroků byl uložen do souboru ") + where);
}

bool ExportPriceListSpreadsheet(Session& session, DeskPriceList kind) {
    const std::optional<QList<PricedItem>> items = ReadPriceList(session, kind);
    if (!items)
        return false;
    const bool payer = session.CurrentUser.PracticeVatPayer;
    SpreadsheetReportFile file(session);
    SpreadsheetWriter& sheet = file.sheet();
    const QString twoDecimals = QStringLiteral("0.00");
    QList<ListSheetColumn> columns{{payer ? PriceListTexts::tr("Položka") : PriceListTexts::tr("název"), 55}};
    columns.append({payer ? PriceListTexts::tr("Cena bez DPH") : PriceListTexts::tr("cena"), 10, twoDecimals, true});
    // The third column is laid out for both regimes; only a VAT payer's list fills it.
    StartListSheet(sheet, kind == DeskPriceList::Drugs ? PriceListTexts::tr("Ceník léků") : PriceListTexts::tr("Ceník úkonů"), columns);
    // `columns` describes two columns only, so the third gets its width and format here.
    sheet.setColumnWidth(2, 10);
    sheet.setColumnNumberFormat(2, twoDecimals);
    // Written for a non-payer too, as an empty text, so that the border under the headers spans
    // all three columns.
    sheet.writeText(
        1, 2, payer ? PriceListTexts::tr("Cena s DPH") : QString(),
        {.align = SheetAlign::Right, .bottomBorder = true, .numberFormat = QStringLiteral("General")});
    int row = kListSheetFirstRow;
    for (const PricedItem& item : *items) {
        sheet.writeText(row, 0, item.name);
        sheet.writeNumber(row, 1, RoundToTenth(item.price));
        // VAT is added before rounding: 1.14 at 21 % is 1.3794 and gives 1.4, whereas the rounded
        // 1.1 would lead to 1.3.
        if (payer)
            sheet.writeNumber(row, 2, RoundToTenth(item.priceWithVat()));
        ++row;
    }
    return file.finish();
}

}  // namespace karmo
