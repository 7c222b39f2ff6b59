/*
 * Prints the contents of a store in two forms: a landscape inventory of its cards and a family of
 * portrait stock state lists. For both, a read function runs the query and prepares texts and
 * totals, and a build method places them on the page. Tables of columns feed stpRow, which lays
 * out headings and card rows alike, so the two stay aligned. The forms differ when reading fails:
 * the inventory still prints its frame with zero totals, while the stock state gives a document
 * without content.
 */
#include "stock/prints/stock_prints.h"

#include <QLocale>

#include <cmath>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/grid/rows_model.h"
#include "core/routines/routines.h"
#include "core/routines/store_tables.h"

namespace karmo {

namespace {

// A table name cannot be bound as a value and is pasted into the SQL text, so it is taken from the
// list of known stores. An unknown name falls back to "sklad".
QString stpTable(const QString& storeTable) {
    const StoreTable* store = FindStoreTable(storeTable);
    return QString::fromLatin1(store ? store->table : "sklad");
}

// Serves rates, markups and minimum stocks as well as prices. The trimmed result has no padding,
// so callers that need a fixed width add it themselves.
QString stpMoney(double value) {
    return FormatTwoDecimals(value).trimmed();
}

// Gives an empty text for an invalid date, so a card with no expiry stored prints a blank cell.
QString stpDay(const QDate& date) {
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

const ReportFont kStpText{.size = 8};
const ReportFont kStpBold{.size = 8, .bold = true};

// A column of a report: from the left margin, its width and alignment.
struct StpColumn {
    double x, width;
    Qt::Alignment align;
};

// The imprint, the page and, for the stock state, the moment of printing.
ReportBand stpPageFooter(const Session& session, double width, const QString& pageText,
                         const QString& printed = {}) {
    ReportBand footer(ReportBandKind::PageFooter, 6, QStringLiteral("footer"));
    // The imprint is centred between margins of 40 on both sides; the left one is where the moment
    // of printing goes.
    footer.addText({40, 1.5, width - 80, 4}, session.ReportImprint, {.size = 6}, Qt::AlignHCenter).name =
        QStringLiteral("tiraz");
    if (!printed.isEmpty())
        footer.addText({0, 1.5, 40, 4}, printed, {.size = 7}).name = QStringLiteral("vytisteno");
    // The label ends at width - 16, just before the page number that starts at width - 15.
    footer.addText({width - 30, 1.5, 14, 4}, pageText, {.size = 7}, Qt::AlignRight);
    footer.addPageNumber({width - 15, 1.5, 15, 4}, QStringLiteral("%1"), {.size = 7}, Qt::AlignRight).name =
        QStringLiteral("strana");
    return footer;
}

// The inventory's columns, landscape.
constexpr StpColumn kStpInventory[] = {
    {0, 60, Qt::AlignLeft},       // název
    {60, 35, Qt::AlignLeft},      // dodavatel
    {95, 22, Qt::AlignHCenter},   // kód dodavatele
    {117, 25, Qt::AlignLeft},     // šarže
    {142, 18, Qt::AlignHCenter},  // expirace
    {160, 14, Qt::AlignRight},    // stav jedn.
    {176, 20, Qt::AlignLeft},     // jedn.
    {196, 17, Qt::AlignRight},    // nákup.cena
    {213, 17, Qt::AlignRight},    // prodej.cena
    {230, 14, Qt::AlignHCenter},  // sazba DPH
    {244, 14, Qt::AlignHCenter},  // rabat %
    {258, 17, Qt::AlignHCenter},  // jedn./bal.
};

// The stock state's columns, portrait.
constexpr StpColumn kStpState[] = {
    {0, 62, Qt::AlignLeft},       // Skladová položka
    {62, 22, Qt::AlignLeft},      // Kód dodavatele
    {84, 35, Qt::AlignLeft},      // Dodavatel
    {119, 18, Qt::AlignHCenter},  // Expirace
    {137, 18, Qt::AlignRight},    // Min.zásoba
    {155, 18, Qt::AlignRight},    // Stav zásoby
    {175, 15, Qt::AlignLeft},     // Jedn.
};

// The number of columns is deduced from the array itself, so the table has to be passed as an
// array and not as a pointer.
template <std::size_t N>
void stpRow(ReportBand& band, const StpColumn (&columns)[N], double y, const QStringList& texts,
            const ReportFont& font, const QStringList& names = {}, const QColor& color = Qt::black) {
    // Stops at the shorter of the two lists, so surplus texts are dropped and missing ones leave
    // their columns blank.
    for (std::size_t i = 0; i < N && int(i) < texts.size(); ++i) {
        ReportElement& e =
            band.addText({columns[i].x, y, columns[i].width, 4}, texts[int(i)], font, columns[i].align);
        e.color = color;
        // Heading rows pass no names, which leaves their elements unnamed; card rows name theirs
        // by field.
        if (int(i) < names.size())
            e.name = names[int(i)];
    }
}

}  // namespace

// ---- The printed inventory ----

std::optional<InventoryPrint> ReadInventoryPrint(Session& session, const QString& storeTable,
                                                 CardCondition condition) {
    const QString table = stpTable(storeTable);
    // The left join keeps cards that have no supplier. The id comes last in the order so that
    // cards with the same name and expiry keep a fixed sequence between prints.
    const auto cards = session.db.select(Sql(
        QStringLiteral(
            "SELECT s.nazev, d.nazev AS dodavatel, s.koddod, s.sarze, s.exp, s.stav, s.baleni, s.cena, "
            "s.prodej, s.dph, s.rabat, s.pocjedn FROM %1 s LEFT JOIN dodavatele d ON d.ID = s.dodavatel%2 "
            "ORDER BY s.nazev, s.exp, s.id")
            .arg(table,
                 condition == CardCondition::InStock ? QStringLiteral(" WHERE s.stav > 0") : QString())));
    if (!cards)
        return std::nullopt;
    // The tax sums start out absent and remain so for a practice that does not pay VAT or after a
    // failed sum query. The build method then leaves that table out.
    InventoryPrint print{storeTable, {}, 0, 0, std::nullopt};
    for (const Row& r : *cards) {
        const double stock = r.value("stav").toDouble();
        // The values go in by position, so their order has to follow the fields of the card.
        print.cards.append({r.value("nazev").toString(), r.value("dodavatel").toString(),
                            r.value("koddod").toString(), r.value("sarze").toString(),
                            stpDay(r.value("exp").toDate()), ListFieldText(r.value("stav")),
                            r.value("baleni").toString(), stpMoney(r.value("cena").toDouble()),
                            stpMoney(r.value("prodej").toDouble()), ListFieldText(r.value("dph")),
                            stpMoney(r.value("rabat").toDouble()), r.value("pocjedn").toString()});
        // Totals cover the listed cards: 2 pieces bought at 8 and sold at 10 add 16 and 20. When
        // cards in minus are listed, they lower both sums.
        print.purchaseTotal += stock * r.value("cena").toDouble();
        print.saleTotal += stock * r.value("prodej").toDouble();
    }
    if (session.CurrentUser.PracticeVatPayer) {
        // Every card of the store, whatever the inventory lists.
        const auto sums = session.db.select(
            Sql(QStringLiteral("SELECT dph, SUM(stav * cena), SUM(stav * prodej) FROM %1 GROUP BY dph")
                    .arg(table)));
        // A failure here costs the tax table alone, as the cards already read are still returned.
        if (sums) {
            QList<InventoryVatSum> list;
            for (const Row& r : *sums)
                list.append({r.value(0).toDouble(), r.value(1).toDouble(), r.value(2).toDouble()});
            // Set even when the list is empty, so a store without cards prints the heading and the
            // closing note of the table.
            print.vatSums = list;
        }
    }
    return print;
}

QString InventoryVatSummaryText(const QList<InventoryVatSum>& sums) {
    // Columns are lined up with spaces and dashes, so the text needs a font of fixed character
    // width.
    QString text = TfrepSkladExp::tr("Sazba DPH   Celkem v nákupních cenách   Celkem v prodejních cenách") +
                   QStringLiteral("\n----------+---------------------------+---------------------------\n");
    // Padding does not shorten a longer amount; it would push the rest of its line to the right.
    // With widths 9, 20 and 20 and gaps of 3, the amounts end at characters 9, 32 and 55.
    auto amount = [](double value, int width) { return stpMoney(value).rightJustified(width); };
    for (const InventoryVatSum& s : sums)
        text += amount(s.rate, 9) + QStringLiteral("   ") + amount(s.purchase, 20) + QStringLiteral("   ") +
                amount(s.sale, 20) + u'\n';
    return text + u'\n' + TfrepSkladExp::tr("Veškeré položky jsou bez DPH.");
}

ReportDocument TfrepSkladExp::build(const ReportProgress& progress) {
    // The busy state covers the reading alone and is lifted before the layout starts.
    session_.ui.setBusy(true);
    const auto print = ReadInventoryPrint(session_, session_.CurrentStoreTable, StockCondition);
    session_.ui.setBusy(false);
    Report report({.orientation = QPageLayout::Landscape});
    const double width = report.contentWidth();

    ReportBand title(ReportBandKind::Title, 7, QStringLiteral("title"));
    // Shows the table actually read, so after a fallback the title says "sklad" and not the
    // unknown name.
    title
        .addText({0, 0, width, 5},
                 tr("Export skladových karet k ") + stpDay(session_.clock.today()) + tr(" skladu: ") +
                     stpTable(session_.CurrentStoreTable),
                 {.size = 9, .bold = true})
        .name = QStringLiteral("titulek");
    report.addTitle(title);

    ReportBand columns(ReportBandKind::ColumnHeader, 6, QStringLiteral("columns"));
    stpRow(
        columns, kStpInventory, 0,
        {tr("název"), tr("dodavatel"), tr("kód dodavatele"), tr("šarže"), tr("expirace"), tr("stav jedn."),
         tr("jedn."), tr("nákup.cena"), tr("prodej.cena"), tr("sazba DPH"), tr("rabat %"), tr("jedn./bal.")},
        kStpText);
    columns.addLine({0, 5}, {width, 5});
    report.setColumnHeader(columns);

    // Twelve names in the order of the texts below and of the columns in kStpInventory; a field
    // added to one must be added at the same place in the others.
    const QStringList names{"nazev",  "dodavatel", "koddod", "sarze", "exp",   "stav",
                            "baleni", "cena",      "prodej", "dph",   "rabat", "pocjedn"};
    if (print) {
        for (const InventoryCard& c : print->cards) {
            ReportBand row(ReportBandKind::Detail, 4, QStringLiteral("card"));
            stpRow(row, kStpInventory, 0,
                   {c.name, c.supplier, c.supplierCode, c.batch, c.expiry, c.stock, c.package, c.price,
                    c.salePrice, c.vat, c.markup, c.unitsPerPackage},
                   kStpText, names);
            report.addBand(row);
            // The callback may be empty. It gets the number of all cards each time, not the
            // position of the current one.
            if (progress)
                progress(int(print->cards.size()));
        }
    }
    ReportBand summary(ReportBandKind::Summary, 11, QStringLiteral("summary"));
    // Puts the totals on a page of their own, after the last card.
    summary.setStartsNewPage(true);
    summary.addText({0, 1, 60, 4}, tr("Celkem v nákupních cenách:"), kStpBold);
    // After a failed read the totals print as zero, so a zero here does not prove that the store
    // is empty.
    summary.addText({60, 1, 30, 4}, stpMoney(print ? print->purchaseTotal : 0), kStpBold, Qt::AlignRight)
        .name = QStringLiteral("nakupCelkem");
    summary.addText({0, 6, 60, 4}, tr("Celkem v prodejních cenách:"), kStpBold);
    summary.addText({60, 6, 30, 4}, stpMoney(print ? print->saleTotal : 0), kStpBold, Qt::AlignRight).name =
        QStringLiteral("prodejCelkem");
    report.addBand(summary);
    if (print && print->vatSums) {
        ReportBand vat(ReportBandKind::Child, 8, QStringLiteral("vat"));
        // The height has to stretch because the text grows by a line for each tax rate: two rates
        // make two heading lines, two amounts, a blank line and the note. Courier New keeps the
        // columns under each other.
        vat.addStretchText({0, 2, width, 4}, InventoryVatSummaryText(*print->vatSums),
                           {.family = QStringLiteral("Courier New"), .size = 8})
            .name = QStringLiteral("dphSouhrn");
        report.addBand(vat);
    }
    // No moment of printing is passed here, as the title already carries the day.
    report.setPageFooter(stpPageFooter(session_, width, tr("Strana:")));
    return report.layout();
}

// ---- The stock state reports ----

QColor StockStateColour(int listKind, const QDate& expiry, double stock, double minStock,
                        const QDate& today) {
    // The meaning of the colour depends on the kind of list: in the two general lists it warns of
    // low stock, in the expiry list of a near date.
    switch (listKind) {
        case StockAll:
        case StockNonZero:
            // Red begins at equality: a card with minimum 5 and stock 5 is red, and so is one
            // where both are 0.
            return minStock >= stock ? QColor(Qt::red) : QColor(Qt::black);
        case StockByExpiry:
            // The limits are tested from the nearest to the farthest, so their order matters. If
            // today is 10 January, dates up to 9 January are red, up to 9 March blue, up to 9 June
            // green and later ones black.
            if (expiry < today)
                return Qt::red;
            if (expiry < today.addMonths(2))
                return Qt::blue;
            if (expiry < today.addMonths(5))
                return Qt::green;
            return Qt::black;
        default:
            // The remaining kinds stay black, since their selection already picks out the cards to
            // watch.
            return Qt::black;
    }
}

QString StockValueText(double value) {
    // The sign is left out here so that it does not count as a digit when the thousands are
    // separated.
    QString digits = QString::number(std::abs(value), 'f', 2);
    const qsizetype point = digits.indexOf(u'.');
    QString whole = digits.left(point);
    // Works from the right so that a space put in does not shift the places still to come. For
    // "1234567" spaces go in at 4 and then at 1, giving "1 234 567". "123" starts at 0 and gets
    // none.
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
        whole.insert(at, u' ');
    // The minus depends on the rounded digits too, so -0.004 prints as zero without a sign.
    return (value < 0 && digits != QStringLiteral("0.00") ? QStringLiteral("-") : QString()) + whole +
           QLocale().decimalPoint() + digits.mid(point + 1) + TfrepSklStav::tr(" Kč");
}

std::optional<StockStatePrint> ReadStockState(Session& session, const QString& storeTable, int listKind) {
    // The condition is appended directly after the join, so a non-empty one must begin with a
    // space and its own WHERE.
    struct Selection {
        const char* title;
        const char* condition;
        const char* order;
    };
    // The list kind is used as the index, so the entries must stay in the order of the kinds'
    // values. Titles are marked for translation here and translated when the print is filled.
    static const Selection selections[] = {
        {QT_TRANSLATE_NOOP("karmo::TfrepSklStav", "Stav na skladě"), "", "s.nazev"},
        {QT_TRANSLATE_NOOP("karmo::TfrepSklStav", "Překročené minimální stavy"), " WHERE s.stav < s.minstav",
         "s.nazev"},
        {QT_TRANSLATE_NOOP("karmo::TfrepSklStav", "Sklad podle expirací"),
         " WHERE s.exp <> :nic AND s.stav > 0", "s.exp, s.nazev"},
        {QT_TRANSLATE_NOOP("karmo::TfrepSklStav", "Sklad prošlých expirací"),
         " WHERE s.stav > 0 AND s.exp > :nic AND s.exp <= :vcera", "s.exp, s.nazev"},
        {QT_TRANSLATE_NOOP("karmo::TfrepSklStav", "Stav na skladě (pouze nenulové karty)"),
         " WHERE s.stav > 0", "s.nazev"},
    };
    // A kind outside the table is treated as the full list. From here on kind is used in place of
    // listKind, so the selection, the colours and the total agree.
    const int kind = listKind >= 0 && listKind < int(std::size(selections)) ? listKind : StockAll;
    const Selection& selection = selections[kind];
    const QDate today = session.clock.today();
    // This day marks a card without expiry: the expiry lists leave it out, and the other lists
    // print an empty cell for it.
    const QDate none(1900, 1, 1);
    Sql sql(
        QStringLiteral("SELECT s.nazev, s.koddod, d.nazev AS dodavatel, s.exp, s.minstav, s.stav, s.baleni, "
                       "s.cena FROM %1 s LEFT JOIN dodavatele d ON d.ID = s.dodavatel%2 ORDER BY %3")
            .arg(stpTable(storeTable), QLatin1String(selection.condition), QLatin1String(selection.order)));
    // A value is bound just for the kinds whose condition contains its placeholder.
    if (kind == StockByExpiry || kind == StockExpired)
        sql.bind("nic", none);
    // A card is still good on its expiry day, so the expired list ends with yesterday. This agrees
    // with the colouring, where red needs a date before today.
    if (kind == StockExpired)
        sql.bind("vcera", today.addDays(-1));
    const auto rows = session.db.select(sql);
    if (!rows)
        return std::nullopt;

    StockStatePrint print;
    print.title = TfrepSklStav::tr(selection.title);
    print.storeLabel = storeTable == QLatin1String("skladp")
                           ? TfrepSklStav::tr("Aktuální sklad: prodejna")
                           : TfrepSklStav::tr("Aktuální sklad: ") + GetStoreNumberText(storeTable);
    double value = 0;
    // The worth of the stock is summed along with the lines, as stock times purchase price,
    // whatever the kind.
    for (const Row& r : *rows) {
        const QDate expiry = r.value("exp").toDate();
        const double stock = r.value("stav").toDouble();
        const double minStock = r.value("minstav").toDouble();
        // The date is compared with the marker day before formatting, otherwise cards without
        // expiry would show 01.01.1900.
        print.lines.append({r.value("nazev").toString(), r.value("koddod").toString(),
                            r.value("dodavatel").toString(), expiry == none ? QString() : stpDay(expiry),
                            stpMoney(minStock), ListFieldText(r.value("stav")), r.value("baleni").toString(),
                            StockStateColour(kind, expiry, stock, minStock, today)});
        value += stock * r.value("cena").toDouble();
    }
    // The total is handed on for the two general lists, where it describes the whole stock.
    // Elsewhere it stays absent and the report has no summary.
    if (kind == StockAll || kind == StockNonZero)
        print.value = StockValueText(value);
    return print;
}

ReportDocument TfrepSklStav::build(const ReportProgress&) {
    // A failed read ends the same way as an empty selection, with the page setup and no content.
    const auto print = ReadStockState(session_, session_.CurrentStoreTable, ListKind);
    Report report;
    // Nothing is printed for an empty selection.
    if (!print || print->lines.isEmpty())
        return ReportDocument{report.pageSetup(), {}};
    const double width = report.contentWidth();

    ReportBand title(ReportBandKind::Title, 18, QStringLiteral("title"));
    title.addText({0, 0, width, 4},
                  session_.CurrentUser.PracticeName + tr(", IČ:") + session_.CurrentUser.PracticeCompanyId,
                  kStpText);
    title.addText({0, 5, width, 6}, print->title, {.size = 12, .bold = true}, Qt::AlignHCenter).name =
        QStringLiteral("titulek");
    title.addText({0, 12, width, 4}, print->storeLabel, {.size = 9}).name = QStringLiteral("sklad");
    report.addTitle(title);

    ReportBand columns(ReportBandKind::ColumnHeader, 6, QStringLiteral("columns"));
    stpRow(columns, kStpState, 0,
           {tr("Skladová položka"), tr("Kód dodavatele"), tr("Dodavatel"), tr("Expirace"), tr("Min.zásoba"),
            tr("Stav zásoby"), tr("Jedn.")},
           kStpText);
    columns.addLine({0, 5}, {width, 5});
    report.setColumnHeader(columns);

    // Seven names matching kStpState and the texts of the row by position.
    const QStringList names{"nazev", "koddod", "dodavatel", "exp", "minstav", "stav", "baleni"};
    for (const StockStateLine& l : print->lines) {
        ReportBand row(ReportBandKind::Detail, 4, QStringLiteral("card"));
        // The colour applies to the whole row, not just to the cell that caused it.
        stpRow(row, kStpState, 0,
               {l.name, l.supplierCode, l.supplier, l.expiry, l.minStock, l.stock, l.package}, kStpText,
               names, l.color);
        report.addBand(row);
    }
    if (print->value) {
        ReportBand summary(ReportBandKind::Summary, 7, QStringLiteral("summary"));
        summary.addText({0, 2, 50, 4}, tr("Na skladě je zásob za:"), kStpBold);
        summary.addText({50, 2, 40, 4}, *print->value, kStpBold, Qt::AlignRight).name =
            QStringLiteral("hodnota");
        // The note that the price excludes VAT is added for practices that pay it.
        if (session_.CurrentUser.PracticeVatPayer)
            summary.addText({92, 2, 40, 4}, tr("(Cena bez DPH.)"), kStpText).name = QStringLiteral("bezDph");
        report.addBand(summary);
    }
    // Stock changes during the day, so this footer carries the time as well as the date.
    report.setPageFooter(stpPageFooter(
        session_, width, tr("Strana:"),
        tr("Vytištěno:") + u' ' + session_.clock.now().toString(QStringLiteral("dd.MM.yyyy hh:mm"))));
    return report.layout();
}

}  // namespace karmo
