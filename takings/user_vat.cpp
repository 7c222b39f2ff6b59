/*
 * Prints a period's VAT as lines of text, one block per user followed by the totals. UvScope fixes
 * the period and whose documents count, and the statement builders put its condition into grouped
 * queries. UserVatLines runs the queries first, keeps the item and D-series results in hashes by
 * user id, and only then walks the users' rows, looking the rest up by id. A failed query
 * therefore ends the run with no lines at all. The rates in session.VatSettings decide which item
 * lines count.
 */
#include "takings/user_vat.h"

#include <QHash>
#include <QLocale>
#include <cmath>

#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/routines/routines.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"

namespace karmo {

namespace {

// The item kinds of a user's block, in their order: the table, the amount of a line, the label.
struct UvItemKind {
    const char* table;
    const char* amount;
    const char* label;
};
// The order matters beyond printing: index 1 is taken as the services when the D series is split,
// and UserVatLines prints exactly four kinds. Table and amount go into the SQL as raw text, so
// they must stay constants. The labels are only marked for translation here and translated when
// printed.
const UvItemKind kUvItemKinds[] = {
    {"leky", "i.celkem", QT_TRANSLATE_NOOP("karmo", "z toho:   léčiva")},
    {"vykony", "i.celkem", QT_TRANSLATE_NOOP("karmo", "           úkony")},
    {"pzt", "i.celkem", QT_TRANSLATE_NOOP("karmo", "         ostatní")},
    {"prodejky", "i.pocet * i.cena", QT_TRANSLATE_NOOP("karmo", "        prodejky")},
};

// The documents of the period, and of the user alone when he may not see the others'.
struct UvScope {
    QString condition;  // appended to a WHERE on uhrady aliased u
    QDateTime from, to;
    std::optional<int> onlyUser;

    // Without the accounting right the condition gains :me, and onlyUser is set with it; bind
    // relies on the two going together. Both ends of the period belong to it, so the same date
    // twice covers that one day.
    UvScope(const Session& session, const QDate& fromDate, const QDate& toDate)
        : from(fromDate.startOfDay()), to(EndOfDay(toDate)) {
        condition = QStringLiteral("u.datum3 >= :od AND u.datum3 <= :do");
        if (!HasRight(session, RightAccounting)) {
            onlyUser = session.CurrentUser.UserId;
            condition += QStringLiteral(" AND u.userID = :me");
        }
    }
    Sql bind(Sql sql) const {
        sql.bind("od", from).bind("do", to);
        if (onlyUser)
            sql.bind("me", *onlyUser);
        return sql;
    }
};

// The bases come before the taxes: sum0 and sum1 are the reduced and standard bases, sum2 and sum3
// their taxes. UserVatLines reads them by these names, so the aliases must stay numbered 0 to 6.
// Grouping by id as well as name keeps namesakes apart, and the inner join leaves out documents
// whose user has no row in users.
Sql uvUsersStatement(const UvScope& scope) {
    return scope.bind(
        Sql(QStringLiteral("SELECT us.jmeno, us.id, COALESCE(SUM(u.zaklad5), 0) AS sum0, "
                           "COALESCE(SUM(u.zaklad22), 0) AS sum1, "
                           "COALESCE(SUM(u.dan5), 0) AS sum2, COALESCE(SUM(u.dan22), 0) AS sum3, "
                           "COALESCE(SUM(u.kuhrade), 0) AS sum4, "
                           "COALESCE(SUM(u.zaklad0), 0) AS sum5, COALESCE(SUM(u.halire), 0) AS sum6 "
                           "FROM uhrady u JOIN users us ON us.id = u.userID WHERE %1 GROUP BY us.jmeno, "
                           "us.id ORDER BY us.jmeno")
                .arg(scope.condition)));
}

// The bases of one item kind per user and rate; with `dSeriesOnly`, of the D series' documents.
Sql uvItemsStatement(const UvScope& scope, const UvItemKind& kind, bool dSeriesOnly) {
    return scope.bind(
        Sql(QStringLiteral("SELECT u.userID, i.dph, COALESCE(SUM(%2), 0) FROM %1 i "
                           "JOIN uhrady u ON u.doklad = i.doklad WHERE %3%4 GROUP BY u.userID, i.dph")
                .arg(QLatin1String(kind.table), QLatin1String(kind.amount), scope.condition,
                     dSeriesOnly ? QStringLiteral(" AND u.GE = 1") : QString())));
}

// The columns already stand in print order, base and tax by turns, unlike sum0 to sum3 of the
// users' statement; UserVatLines reads them by position.
Sql uvDSeriesStatement(const UvScope& scope) {
    return scope.bind(
        Sql(QStringLiteral(
                "SELECT u.userID, COALESCE(SUM(u.zaklad5), 0), COALESCE(SUM(u.dan5), 0), "
                "COALESCE(SUM(u.zaklad22), 0), "
                "COALESCE(SUM(u.dan22), 0), COALESCE(SUM(u.kuhrade), 0) FROM uhrady u WHERE %1 AND u.GE = 1 "
                "GROUP BY u.userID")
                .arg(scope.condition)));
}

// The reduced and standard bases of the lines of one user and item kind.
struct UvBases {
    double reduced = 0;
    double standard = 0;
};
using UvBasesByUser = QHash<int, UvBases>;

// Rates are compared as floating-point numbers, so a tiny difference of representation must not
// drop a line.
bool uvSameRate(double a, double b) {
    return std::abs(a - b) < 1e-9;
}

// Only the lines at the period's two rates count; the zero rate and any other rate show nowhere.
std::optional<UvBasesByUser> uvReadBases(Session& session, const Sql& sql) {
    const auto rows = session.db.select(sql);
    if (!rows)
        return std::nullopt;
    UvBasesByUser bases;
    const VatSettingsRecord& vat = session.VatSettings;
    for (const Row& r : *rows) {
        const double rate = r.value(1).toDouble();
        UvBases& b = bases[r.value(0).toInt()];
        if (uvSameRate(rate, vat.ReducedRate))
            b.reduced += r.value(2).toDouble();
        else if (uvSameRate(rate, vat.StandardRate))
            b.standard += r.value(2).toDouble();
    }
    return bases;
}

QString uvAmount(double x, int width = 10) {
    return FormatRoundedTenthWidth(width, x);
}

QString uvRateText(double rate) {
    return QLocale().toString(rate, 'g', 15);
}

// A user's line and the totals' line: the name, the reduced base and tax, the standard base and
// tax, what was to pay, the zero-rate base and the rounding.
QString uvSumsLine(const QString& name, const double sums[7]) {
    // The indexes go 0, 2, 1, 3 because the statement lists both bases before both taxes, while
    // the line pairs each base with its tax.
    return PadRight(name, 30, u' ') + u' ' + uvAmount(sums[0]) + u' ' + uvAmount(sums[2]) + u' ' +
           uvAmount(sums[1]) + u' ' + uvAmount(sums[3]) + u' ' + uvAmount(sums[4], 15) + u' ' +
           uvAmount(sums[5]) + u' ' + FormatRoundedHundredth(sums[6]);
}

// The tax here is computed from the base, not read from the documents: a base of 200 at 12 percent
// shows 24. It can thus differ slightly from the tax summed on the user's own line.
QString uvItemLine(const QString& label, const UvBases& b, const VatSettingsRecord& vat) {
    return PadLeft(label, 30, u' ') + u' ' + uvAmount(b.reduced) + u' ' +
           uvAmount(b.reduced * vat.ReducedRate / 100) + u' ' + uvAmount(b.standard) + u' ' +
           uvAmount(b.standard * vat.StandardRate / 100);
}

}  // namespace

// Gives seven statements in the order in which UserVatLines runs them; a change to one sequence
// belongs in the other too.
QList<Sql> UserVatStatements(const Session& session, const QDate& from, const QDate& to) {
    const UvScope scope(session, from, to);
    QList<Sql> statements{uvUsersStatement(scope)};
    for (const UvItemKind& kind : kUvItemKinds)
        statements << uvItemsStatement(scope, kind, false);
    statements << uvDSeriesStatement(scope) << uvItemsStatement(scope, kUvItemKinds[1], true);
    return statements;
}

std::optional<QStringList> UserVatLines(Session& session, const QDate& from, const QDate& to,
                                        const std::function<void(int)>& gauge) {
    const VatSettingsRecord& vat = session.VatSettings;
    const UvScope scope(session, from, to);
    const QString dateFormat = QStringLiteral("dd.MM.yyyy");
    QStringList lines;
    lines << session.CurrentUser.PracticeName + tr(" IČ:") + session.CurrentUser.PracticeCompanyId
          << tr("Rozúčtování DPH za období ") + from.toString(dateFormat) + QStringLiteral(" - ") +
                 to.toString(dateFormat)
          << QString(53, u'-') << QString()
          << QString(30, u' ') +
                 tr("    snížená sazba daně   základní sazba daně                 nulová daň   halíře")
          << PadRight(tr("uzivatel"), 30, u' ') + u' ' + PadLeft(tr("základ"), 10, u' ') + u' ' +
                 PadLeft(tr("daň ") + uvRateText(vat.ReducedRate) + u'%', 10, u' ') + u' ' +
                 PadLeft(tr("základ"), 10, u' ') + u' ' +
                 PadLeft(tr("daň ") + uvRateText(vat.StandardRate) + u'%', 10, u' ') + u' ' +
                 PadLeft(tr("celkem k úhradě"), 15, u' ')
          << QString(110, u'-');

    const auto users = session.db.select(uvUsersStatement(scope));
    if (!users)
        return std::nullopt;
    QList<UvBasesByUser> items;
    for (const UvItemKind& kind : kUvItemKinds) {
        auto bases = uvReadBases(session, uvItemsStatement(scope, kind, false));
        if (!bases)
            return std::nullopt;
        items << *bases;
    }
    const auto dSeries = session.db.select(uvDSeriesStatement(scope));
    if (!dSeries)
        return std::nullopt;
    QHash<int, Row> dSeriesByUser;
    for (const Row& r : *dSeries)
        dSeriesByUser.insert(r.value(0).toInt(), r);
    const auto dServices = uvReadBases(session, uvItemsStatement(scope, kUvItemKinds[1], true));
    if (!dServices)
        return std::nullopt;

    // The gauge moves five steps per user, so that it ends near the right when there are at most
    // twenty users; with more the step is nothing.
    const int step = users->isEmpty() ? 0 : 20 / int(users->size());
    int percent = 0;
    // Each user takes five steps, one for each item kind and one for the D series, printed or not.
    // Three users give a step of 20 / 3 = 6 and an end at 90. An empty gauge must be tested for,
    // since calling an empty std::function throws.
    const auto advance = [&] {
        percent += step;
        if (gauge)
            gauge(percent);
    };
    double totals[7] = {};
    for (const Row& r : *users) {
        const int user = r.value(1).toInt();
        double sums[7];
        for (int k = 0; k < 7; ++k) {
            sums[k] = r.value(QStringLiteral("sum%1").arg(k)).toDouble();
            totals[k] += sums[k];
        }
        lines << uvSumsLine(r.value(0).toString(), sums);
        for (int k = 0; k < 4; ++k) {
            // A user without lines of this kind has no entry, and value then gives zero bases, so
            // all four lines are printed for everyone.
            lines << uvItemLine(tr(kUvItemKinds[k].label), items[k].value(user), vat);
            advance();
        }
        const auto d = dSeriesByUser.constFind(user);
        // The D part appears only when the user has such documents and their sum to pay is above
        // zero.
        if (d != dSeriesByUser.constEnd() && d->value(5).toDouble() > 0) {
            lines << QString()
                  << PadLeft(tr("z toho D-řada celkem"), 30, u' ') + u' ' + uvAmount(d->value(1).toDouble()) +
                         u' ' + uvAmount(d->value(2).toDouble()) + u' ' + uvAmount(d->value(3).toDouble()) +
                         u' ' + uvAmount(d->value(4).toDouble()) + u' ' +
                         uvAmount(d->value(5).toDouble(), 15);
            const UvBases services = dServices->value(user);
            lines << PadLeft(tr("       D-řada úkony "), 30, u' ') + u' ' + uvAmount(services.reduced) +
                         u' ' + uvAmount(services.reduced * vat.ReducedRate / 100) + u' ' +
                         uvAmount(services.standard) + u' ' +
                         uvAmount(services.standard * vat.StandardRate / 100);
        }
        advance();
        lines << QString();
    }
    // The two taxes are rounded separately before they are added. With rounding to the nearest
    // tenth, 10.04 and 20.04 give 30.0, where rounding their sum 30.08 would give 30.1.
    lines << QString(110, u'-') << uvSumsLine(tr("Uživatelé celkem"), totals) << QString()
          << tr("Daňová povinnost celkem: ") + uvAmount(RoundToTenth(totals[2]) + RoundToTenth(totals[3]));
    return lines;
}

}  // namespace karmo
