/*
 * Sums what was sold in a period from three tables and writes it as a text report or a
 * spreadsheet. SoldItems merges the tables by item name, while SoldItemsMatching sums the names
 * one choice covers; both fill SoldItem values with one slot per source. The writers pass these
 * through shared helpers that round, take margins and add the total. A source is known only by its
 * position, 0 to 2, which the SQL parts, the labels and SoldItem::sources share. A failed
 * statement makes each writer return false.
 */
#include "stock/statements/sold_items.h"

#include <QCollator>
#include <QDateTime>
#include <QHash>
#include <algorithm>
#include <cmath>

#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/dialogs/count_dialog.h"
#include "core/output/output_files.h"
#include "core/routines/routines.h"
#include "stock/statements/statement_texts.h"

namespace karmo {

namespace {

// The sums of one source: the drug and material lines carry their line total, a sales-slip line
// its unit price.
struct SoldSource {
    const char* table;
    // An SQL expression that soldSumsColumns inserts as it stands and multiplies by the VAT
    // factor, so it must be a column or a product; a sum would need its own brackets.
    const char* sale;
};
// The order is that of SoldItem::sources and of both label arrays below; a change here must be
// made in all of them and in the loops that run to 3.
constexpr std::array<SoldSource, 3> kSoldSources{{
    {"leky", "celkem"},
    {"pzt", "celkem"},
    {"prodejky", "pocet * cena"},
}};

// Only marked for translation here; SoldItemLines translates them at use, because a constant is
// set before any translator is installed. The leading blanks indent them under the item's name,
// and "  prodejky" just fills the label width of 10.
const char* const kSoldSourceLabels[] = {
    QT_TRANSLATE_NOOP("karmo::StockStatements", "  léky"),
    QT_TRANSLATE_NOOP("karmo::StockStatements", "  pzt"),
    QT_TRANSLATE_NOOP("karmo::StockStatements", "  prodejky"),
};
const char* const kSoldSheetLabels[] = {
    QT_TRANSLATE_NOOP("karmo::StockStatements", "léky"),
    QT_TRANSLATE_NOOP("karmo::StockStatements", "pzt"),
    QT_TRANSLATE_NOOP("karmo::StockStatements", "prodejky"),
};

// The five sums come in the field order of SoldFigures, which soldFigures relies on when it reads
// them by position. The sale expression replaces both places of %1.
QString soldSumsColumns(const SoldSource& source) {
    const QString sale = QLatin1String(source.sale);
    return QStringLiteral("SUM(pocet * nakup), SUM(%1), SUM(pocet * nakup * (1 + dph / 100)), "
                          "SUM(%1 * (1 + dph / 100)), SUM(pocet)")
        .arg(sale);
}

// `first` is the column where the five sums begin: 1 after a name, 0 without one. A SUM over no
// lines is NULL and reads as 0.
SoldFigures soldFigures(const Row& r, int first) {
    return {r.value(first).toDouble(), r.value(first + 1).toDouble(), r.value(first + 2).toDouble(),
            r.value(first + 3).toDouble(), r.value(first + 4).toDouble()};
}

// A quantity as a whole number, halves to the even one.
long long soldWholeQuantity(double quantity) {
    // nearbyint does the rounding in the default rounding mode, so 2.5 gives 2 and 3.5 gives 4;
    // llround alone would make 3 of 2.5 and here only converts the type.
    return std::llround(std::nearbyint(quantity));
}

struct SoldTotals {
    long long quantity = 0;
    double purchase = 0, sale = 0, purchaseVat = 0, saleVat = 0;
};

// Each source is rounded before it is added, so the total is the sum of rounded figures: three
// quantities of 0.4 give 0, not 1, and three amounts of 0.004 give 0.00, not 0.01.
SoldTotals soldTotalsOf(const SoldItem& item) {
    SoldTotals t;
    for (const SoldFigures& f : item.sources) {
        t.quantity += soldWholeQuantity(f.quantity);
        t.purchase += RoundToDecimals(2, f.purchase);
        t.sale += RoundToDecimals(2, f.sale);
        t.purchaseVat += RoundToDecimals(2, f.purchaseVat);
        t.saleVat += RoundToDecimals(2, f.saleVat);
    }
    return t;
}

// The widths 10, 5 and six times 11 must match the header and separator in SoldItemsHead. A longer
// label is cut, but a longer number is kept whole and pushes the rest of its line to the right.
QString soldFiguresLine(const QString& label, long long quantity, const std::array<double, 6>& values) {
    QString line = PadRight(label, 10, u' ') + u' ' + QString::number(quantity).rightJustified(5, u' ');
    for (double v : values)
        line += u' ' + FixedPoint(11, 2, v);
    return line;
}

// The margins are differences of the rounded amounts: 10.004 and 10.006 become 10.00 and 10.01 and
// give 0.01, where the raw difference would show as 0.00. The order of the six values is that of
// the column headings in both outputs.
std::array<double, 6> soldSourceValues(const SoldFigures& f) {
    return {f.purchase,
            f.sale,
            RoundToDecimals(2, f.sale) - RoundToDecimals(2, f.purchase),
            f.purchaseVat,
            f.saleVat,
            RoundToDecimals(2, f.saleVat) - RoundToDecimals(2, f.purchaseVat)};
}

// The totals are sums of already rounded amounts, so their margins need no rounding first. The
// order must stay that of soldSourceValues.
std::array<double, 6> soldTotalValues(const SoldTotals& t) {
    return {t.purchase, t.sale, t.sale - t.purchase, t.purchaseVat, t.saleVat, t.saleVat - t.purchaseVat};
}

QString soldPercentDone(qsizetype index, qsizetype count) {
    // The last item has to show 100: of five items, index 2 gives 2 * 100 / 4 = 50 and index 4
    // gives 100. A single item goes straight to 100, which also avoids a division by zero.
    const qsizetype percent = count <= 1 ? 100 : index * 100 / (count - 1);
    return StockStatements::tr("hotovo: ") + QString::number(percent) + u'%';
}

QString soldItemsMessage(Session& session) {
    return StockStatements::tr("Skladová uzávěrka byla uložena do souboru ") +
           ShownTempPath(session.paths, QStringLiteral("sestava.txt"));
}

}  // namespace

std::optional<QList<SoldItem>> SoldItems(Session& session, const QDate& from, const QDate& to) {
    QList<SoldItem> items;
    // Holds positions instead of pointers, because the list may move its items as it grows. The
    // positions no longer hold once the list is sorted, so the map is not used after that.
    QHash<QString, qsizetype> byName;  // the case-folded name -> its item
    for (int s = 0; s < 3; ++s) {
        // The name columns compare without regard to letter case, so one group holds every form of
        // a name.
        const auto rows = session.db.select(
            Sql(QStringLiteral("SELECT nazev, %1 FROM %2 WHERE datum >= :od AND datum < :do GROUP BY nazev")
                    .arg(soldSumsColumns(kSoldSources[s]), QLatin1String(kSoldSources[s].table)))
                .bind("od", QDateTime(from, QTime(0, 0)))
                .bind("do", QDateTime(to.addDays(1), QTime(0, 0))));
        // One failed source drops what the others gave, since sums without it would look complete.
        if (!rows)
            return std::nullopt;
        for (const Row& r : *rows) {
            const QString name = r.value(0).toString();
            // The database groups within one table only; the folded key joins the same name across
            // the three. The first form met stays as the item's name.
            const QString key = name.toCaseFolded();
            auto it = byName.constFind(key);
            qsizetype index;
            if (it == byName.constEnd()) {
                index = items.size();
                byName.insert(key, index);
                // The figures start at zero for all three sources, so an item found on sales slips
                // only still has its drug and material lines.
                items.append({name, {}});
            } else {
                index = *it;
            }
            // Added rather than assigned, so that two groups of one table whose names fold to the
            // same key both count.
            SoldFigures& f = items[index].sources[s];
            const SoldFigures add = soldFigures(r, 1);
            f.purchase += add.purchase;
            f.sale += add.sale;
            f.purchaseVat += add.purchaseVat;
            f.saleVat += add.saleVat;
            f.quantity += add.quantity;
        }
    }
    QCollator collator{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Names the collator takes as equal keep the order in which they were first read.
    std::stable_sort(items.begin(), items.end(),
                     [&](const SoldItem& a, const SoldItem& b) { return collator.compare(a.name, b.name) < 0; });
    return items;
}

std::optional<SoldItem> SoldItemsMatching(Session& session, const Choice& choice, const QDate& from,
                                          const QDate& to) {
    // A picked name is the name itself; a typed text is the beginning of names, "*" any text.
    const bool picked = choice.index >= 0;
    const QString text = choice.text == QLatin1String("*") ? QString() : choice.text;
    // This name is only shown in the report: a typed "Abc" appears as "Abc%" and "*" as "%". The
    // statement binds the text without the percent sign.
    SoldItem item{picked ? choice.text : text + u'%', {}};
    // An empty text would be bound as NULL, which begins no name: "*" reads every line.
    const QString condition = picked           ? QStringLiteral(" AND nazev = :nazev")
                              : text.isEmpty() ? QString()
                                               : QStringLiteral(" AND nazev STARTING WITH :nazev");
    for (int s = 0; s < 3; ++s) {
        // Only the fixed condition goes into the statement's text; the name itself is bound, so
        // quotes or percent signs in it do no harm to the SQL.
        Sql sql(QStringLiteral("SELECT %1 FROM %2 WHERE datum >= :od AND datum < :do%3")
                    .arg(soldSumsColumns(kSoldSources[s]), QLatin1String(kSoldSources[s].table), condition));
        // The upper bound is midnight after the last day and is excluded: a period of 1.1. to
        // 31.1. ends before 1.2. 0:00, so lines with a time on 31.1. still count.
        sql.bind("od", QDateTime(from, QTime(0, 0))).bind("do", QDateTime(to.addDays(1), QTime(0, 0)));
        // With "*" the statement has no :nazev to bind.
        if (!condition.isEmpty())
            sql.bind("nazev", picked ? choice.text : text);
        const auto row = session.db.selectFirst(sql);
        if (!row)
            return std::nullopt;
        // Sums without GROUP BY give one row even when no line matches, and its NULLs read as
        // zeros. No match is therefore an item of zeros, not a failure.
        if (*row)
            item.sources[s] = soldFigures(**row, 0);
    }
    return item;
}

// Quantities are rounded to whole numbers for each source just as soldTotalsOf rounds them, so the
// total quantity is the sum of the three shown above it.
QStringList SoldItemLines(const SoldItem& item) {
    QStringList lines;
    for (int s = 0; s < 3; ++s)
        lines << soldFiguresLine(StockStatements::tr(kSoldSourceLabels[s]), soldWholeQuantity(item.sources[s].quantity),
                             soldSourceValues(item.sources[s]));
    lines << QString(89, u'-');
    const SoldTotals t = soldTotalsOf(item);
    lines << soldFiguresLine(StockStatements::tr("celkem"), t.quantity, soldTotalValues(t));
    return lines;
}

// The captions and the separator are laid out by hand to the widths of soldFiguresLine, and a
// translation of the captions has to keep those widths.
QStringList SoldItemsHead(Session& session, const QString& title, const QDate& from, const QDate& to) {
    return {session.CurrentUser.PracticeName,
            QString(),
            title,
            PeriodLine(from, to),
            QString(),
            StockStatements::tr("název      pocet  suma nákup suma prodej       marže   nákup+DPH  prodej+DPH   "
                                "marže+DPH"),
            QStringLiteral("----------+-----+-----------+-----------+-----------+-----------+-----------+-------"
                           "----+")};
}

bool WriteSoldItemsText(Session& session, const QDate& from, const QDate& to, const StatusText& status) {
    status(StockStatements::tr("hotovo: 0%"));
    session.ui.setBusy(true);
    const auto items = SoldItems(session, from, to);
    TextReportFile file(session);
    file.addLines(SoldItemsHead(session, StockStatements::tr("V Ý K A Z   L É K Ů"), from, to));
    // After a failed read the file gets its head only; it is still saved, but the check below
    // returns before it is announced.
    if (items) {
        for (qsizetype i = 0; i < items->size(); ++i) {
            file.addLine(items->at(i).name);
            file.addLines(SoldItemLines(items->at(i)));
            status(soldPercentDone(i, items->size()));
        }
    }
    const bool saved = file.save();
    // The busy state and the progress text are cleared before any return and before finish, which
    // talks to the user.
    session.ui.setBusy(false);
    status(QString());
    if (!items || !saved)
        return false;
    return file.finish(soldItemsMessage(session));
}

bool WriteSoldItemsSheet(Session& session, const QDate& from, const QDate& to, const StatusText& status) {
    session.ui.setBusy(true);
    const auto items = SoldItems(session, from, to);
    // Returns before the report file object is made, so a failed read leaves nothing to announce;
    // the busy state has to be ended on this path too.
    if (!items) {
        session.ui.setBusy(false);
        return false;
    }
    SpreadsheetReportFile file(session);
    SpreadsheetWriter& sheet = file.sheet();
    sheet.setReportPage(false);
    const double widths[] = {30, 7, 5, 7, 7, 7, 7, 7, 7};
    for (int column = 0; column < 9; ++column) {
        sheet.setColumnWidth(column, widths[column]);
        sheet.setColumnNumberFormat(column, QStringLiteral("General"));
    }
    const QString format = QStringLiteral("dd.MM.yyyy");
    sheet.writeText(0, 0,
                    StockStatements::tr("Výkaz léků za období ") + from.toString(format) + QStringLiteral(" - ") +
                        to.toString(format),
                    {.fontSize = 9, .bold = true});
    const char* const headings[] = {
        QT_TRANSLATE_NOOP("karmo::StockStatements", "položka"),
        QT_TRANSLATE_NOOP("karmo::StockStatements", "kategorie"),
        QT_TRANSLATE_NOOP("karmo::StockStatements", "počet"),
        QT_TRANSLATE_NOOP("karmo::StockStatements", "suma nákup"),
        QT_TRANSLATE_NOOP("karmo::StockStatements", "suma prodej"),
        QT_TRANSLATE_NOOP("karmo::StockStatements", "marže"),
        QT_TRANSLATE_NOOP("karmo::StockStatements", "nákup+DPH"),
        QT_TRANSLATE_NOOP("karmo::StockStatements", "prodej+DPH"),
        QT_TRANSLATE_NOOP("karmo::StockStatements", "marže+DPH"),
    };
    for (int column = 0; column < 9; ++column)
        sheet.writeText(2, column, StockStatements::tr(headings[column]), {.bottomBorder = true});

    int row = 3;
    // Writes one row at the shared counter and moves it on, so the order of the calls is the order
    // of the rows. Data begins in row 3, below the title in row 0 and the headings in row 2.
    auto writeRow = [&](const QString& name, const QString& kind, long long quantity,
                        const std::array<double, 6>& values, const SheetCellStyle& style) {
        sheet.writeText(row, 0, name, style);
        sheet.writeText(row, 1, kind, style);
        sheet.writeNumber(row, 2, double(quantity), style);
        for (int i = 0; i < 6; ++i)
            sheet.writeNumber(row, 3 + i, values[size_t(i)], style);
        ++row;
    };
    const SheetCellStyle blue{.fontColor = 0x0000FF};
    for (qsizetype i = 0; i < items->size(); ++i) {
        const SoldItem& item = items->at(i);
        // Each row repeats the item's name beside its category. The source amounts go into the
        // cells unrounded, while margins and totals are built from rounded ones.
        for (int s = 0; s < 3; ++s)
            writeRow(item.name, StockStatements::tr(kSoldSheetLabels[s]), soldWholeQuantity(item.sources[s].quantity),
                     soldSourceValues(item.sources[s]), {});
        const SoldTotals t = soldTotalsOf(item);
        writeRow(item.name, StockStatements::tr("celkem"), t.quantity, soldTotalValues(t), blue);
        status(soldPercentDone(i, items->size()));
    }
    session.ui.setBusy(false);
    status(QString());
    return file.finish();
}

bool WriteSoldItemText(Session& session, const QDate& from, const QDate& to) {
    // This first read only supplies the names to choose from. The figures are summed anew below,
    // because a typed text may cover several names.
    const auto items = SoldItems(session, from, to);
    if (!items)
        return false;
    QStringList names;
    for (const SoldItem& item : *items)
        names << item.name;
    const auto choice = AskChoice(session, StockStatements::tr("Seznam aplikovaných přípravků"),
                                  StockStatements::tr("Vyberte/zadejte přípravek"), names);
    if (!choice)
        return false;
    // Busy only around the statements, not while the choice dialog waits for the user.
    session.ui.setBusy(true);
    const auto item = SoldItemsMatching(session, *choice, from, to);
    session.ui.setBusy(false);
    if (!item)
        return false;
    TextReportFile file(session);
    file.addLines(SoldItemsHead(session, StockStatements::tr("V Ý K A Z   L É K Ů"), from, to));
    file.addLine(item->name);
    file.addLines(SoldItemLines(*item));
    return file.finish(soldItemsMessage(session));
}

}  // namespace karmo
