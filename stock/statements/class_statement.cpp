/*
 * Builds a text report of stock consumption by class and writes it to a report file. The classes
 * are read first, then one grouped query per source table adds its sums to the matching class, and
 * each class is laid out by the shared sold-items routines. A failed query ends the calculation
 * with no result. The writer then still saves a file with only the head and the closing lines, and
 * returns false.
 */
#include "stock/statements/class_statement.h"

#include <QHash>

#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/output/output_files.h"
#include "stock/statements/sold_items.h"
#include "stock/statements/statement_texts.h"

namespace karmo {

namespace {

// The sale member is an SQL expression, not necessarily a column: it is pasted into the query text
// and summed there.
struct ClassSource {
    const char* table;
    const char* sale;
};
constexpr ClassSource kClassSources[] = {{"leky", "celkem"}, {"pzt", "celkem"}, {"prodejky", "pocet * cena"}};

QStringList classClosingLines() {
    return {StockStatements::tr(
                "Jedná se o statistiku vykázané spotřeby dle nastavených skupin na skladových kartách."),
            StockStatements::tr(
                "Tj. v rámci zaúčtování do všech návštěv (s dokladem i bez dokladu) a všech prodejek.")};
}

// Relies on the layout SoldItemsHead returns: the title at index 2 and a separate period line at
// index 3. A change in that head must be followed here.
QStringList classHead(Session& session, const QDate& from, const QDate& to) {
    const QString format = QStringLiteral("dd.MM.yyyy");
    QStringList lines = SoldItemsHead(session, QString(), from, to);
    // The class statement has its period in its title line.
    lines[2] = StockStatements::tr("Výkaz skupin skladových položek za období: ") + from.toString(format) +
               QStringLiteral(" - ") + to.toString(format);
    lines.removeAt(3);
    return lines;
}

// The classes with the figures of each source in the period: one grouped statement per source.
std::optional<QList<SoldItem>> classFigures(Session& session, const QDate& from, const QDate& to) {
    const auto classes = session.db.select(Sql("SELECT id, trida FROM skladklas ORDER BY trida, id"));
    if (!classes)
        return std::nullopt;
    QList<SoldItem> items;
    // Maps a class id to its position in items, so figures can arrive in any order while the list
    // keeps the order by name and id.
    QHash<int, qsizetype> byId;
    for (const Row& r : *classes) {
        byId.insert(r.value(0).toInt(), items.size());
        items.append({r.value(1).toString(), {}});
    }
    // The source index also picks the slot in SoldItem's sources, so the order of kClassSources
    // decides which figures appear as which source.
    for (int s = 0; s < 3; ++s) {
        const QString sale = QLatin1String(kClassSources[s].sale);
        // The sale expression stands before a multiplication without brackets, which holds for
        // products: the slips give pocet * cena * (1 + dph / 100). An expression with a plus or
        // minus would need brackets. The end is exclusive, so a period of 1 to 31 March runs up to
        // 1 April 00:00 and takes in the whole last day.
        const auto rows = session.db.select(
            Sql(QStringLiteral("SELECT klasid, SUM(pocet * nakup), SUM(%1), SUM(pocet * nakup * (1 + dph / 100)), "
                               "SUM(%1 * (1 + dph / 100)), SUM(pocet) FROM %2 "
                               "WHERE datum >= :od AND datum < :do AND klasid IS NOT NULL GROUP BY klasid")
                    .arg(sale, QLatin1String(kClassSources[s].table)))
                .bind("od", QDateTime(from, QTime(0, 0)))
                .bind("do", QDateTime(to.addDays(1), QTime(0, 0))));
        if (!rows)
            return std::nullopt;
        for (const Row& r : *rows) {
            const auto it = byId.constFind(r.value(0).toInt());
            if (it == byId.constEnd())
                continue;
            items[*it].sources[size_t(s)] = {r.value(1).toDouble(), r.value(2).toDouble(), r.value(3).toDouble(),
                                             r.value(4).toDouble(), r.value(5).toDouble()};
        }
    }
    return items;
}

}  // namespace

std::optional<QStringList> ClassStatementLines(Session& session, const QDate& from, const QDate& to,
                                               const std::function<void(int)>& progress) {
    const auto classes = classFigures(session, from, to);
    if (!classes)
        return std::nullopt;
    QStringList lines = classHead(session, from, to);
    for (qsizetype i = 0; i < classes->size(); ++i) {
        lines << classes->at(i).name;
        lines << SoldItemLines(classes->at(i));
        lines << QString();
        // With three classes this reports 33, 66 and 100. An empty class list skips the loop, so
        // there is no division by zero.
        if (progress)
            progress(int((i + 1) * 100 / classes->size()));
    }
    lines << classClosingLines();
    return lines;
}

// Unlike the optional progress of ClassStatementLines, the gauge is called here without a test, so
// it must hold a callable function.
bool WriteClassStatement(Session& session, const QDate& from, const QDate& to, const std::function<void(int)>& gauge) {
    session.ui.setBusy(true);
    gauge(0);
    const auto lines = ClassStatementLines(session, from, to, gauge);
    TextReportFile file(session);
    file.addLines(lines ? *lines : classHead(session, from, to) + classClosingLines());
    const bool saved = file.save();
    gauge(-1);
    session.ui.setBusy(false);
    if (!lines || !saved)
        return false;
    return file.finish(StockStatements::tr("Výkaz skupin skladových položek byl uložen do souboru ") +
                       ShownTempPath(session.paths, QStringLiteral("sestava.txt")));
}

}  // namespace karmo
