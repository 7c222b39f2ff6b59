/*
 * Reads and writes the entries of the cash book and reckons its balance. An entry has one signed
 * amount in the program but separate income and expense columns in the table: CashEntryOfRow joins
 * them and SaveCashEntry splits them again. SaveCashEntry does not check the entry itself, so
 * RefuseCashEntry has to be asked beforehand. The reading functions keep a failed statement
 * (nullopt) apart from an empty result, which is a zero balance or an invalid id.
 */
#include "sales/cash_book.h"

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/routines.h"

// The cash book has Czech texts only, also under the English interface: its texts are not
// translated.
namespace karmo {

// `users` is joined twice, for the recorder and for the user whose takings were handed in. The
// test fromid > 0 belongs to the join: in a WHERE it would drop every entry that is not takings
// instead of leaving `trzbaod` empty.
ListRowsQuery CashBookRowsQuery() {
    ListRowsQuery q;
    q.list = QStringLiteral("fPokladna");
    // Rows of a recorder who is gone count in the balance, so they are listed too.
    q.paging = ListPaging{
        .columns = QStringLiteral("p.id, p.datum, p.polozka, p.prijem, p.vydaj, p.trzba, p.fromid, "
                                  "p.userid, u.jmeno AS jmeno, f.jmeno AS trzbaod"),
        .from = QStringLiteral("pokladna p LEFT JOIN users u ON u.id = p.userid "
                               "LEFT JOIN users f ON f.id = p.fromid AND p.fromid > 0"),
        .id = QStringLiteral("p.id")};
    // Read by the index pokladna_poradi in this order.
    q.order = {QStringLiteral("p.datum")};
    return q;
}

std::optional<double> ShowCashBalance(Database& db) {
    const auto row =
        db.selectFirst(Sql("SELECT SUM(COALESCE(prijem, 0)) - SUM(COALESCE(vydaj, 0)) FROM pokladna"));
    if (!row)
        return std::nullopt;
    return *row ? (*row)->value(0).toDouble() : 0.0;
}

QString CashBalanceText(double balance) {
    return TakingsAmountText(balance, 12);
}

std::optional<QVariant> LastCashEntryId(Database& db) {
    // The reverse of the list's order by time and id, so among entries of the same time the
    // highest id is the last.
    const auto row = db.selectFirst(Sql("SELECT FIRST 1 id FROM pokladna ORDER BY datum DESC, id DESC"));
    if (!row)
        return std::nullopt;
    return *row ? (*row)->value(0) : QVariant();
}

std::optional<QVariant> FirstCashEntryAt(Database& db, const QDateTime& at) {
    // Only an exactly equal time matches; among several such entries the lowest id is taken, the
    // one the list shows first.
    const auto row = db.selectFirst(
        Sql("SELECT FIRST 1 id FROM pokladna WHERE datum = :datum ORDER BY datum, id").bind("datum", at));
    if (!row)
        return std::nullopt;
    return *row ? (*row)->value(0) : QVariant();
}

CashEntry CashEntryOfRow(const Row& row) {
    CashEntry entry;
    entry.id = row.value(QStringLiteral("id")).toInt();
    entry.at = row.value(QStringLiteral("datum")).toDateTime();
    entry.text = row.value(QStringLiteral("polozka")).toString();
    const double income = row.value(QStringLiteral("prijem")).toDouble();
    // An expense of 250 becomes -250. Adding 0.0 turns the negative zero of a row with neither
    // income nor expense into a plain 0.
    entry.amount = income > 0 ? income : -row.value(QStringLiteral("vydaj")).toDouble() + 0.0;
    entry.takings = row.value(QStringLiteral("trzba")).toInt() == 1;
    entry.fromId = row.value(QStringLiteral("fromid")).toInt();
    return entry;
}

// Only the first failing check is reported, in the order text, amount, user. A text of spaces
// counts as blank, but trimming is for the test alone and the text is saved as typed.
std::optional<CashEntryRefusal> RefuseCashEntry(const CashEntry& entry) {
    if (entry.text.trimmed().isEmpty())
        return CashEntryRefusal{CashEntryField::Text, QStringLiteral("Zadejte název položky!")};
    if (entry.amount == 0)
        return CashEntryRefusal{CashEntryField::Amount, QStringLiteral("Zadejte obnos!")};
    // Takings are always somebody's: a row of nobody's takings would count for nobody.
    if (entry.takings && entry.fromId <= 0)
        return CashEntryRefusal{CashEntryField::User,
                                QStringLiteral("Vyberte uživatele, od kterého je tržba přijata!")};
    return std::nullopt;
}

std::optional<int> SaveCashEntry(Session& session, const CashEntry& entry) {
    // At least one of the two is 0: an amount of 300 gives income 300 and expense 0, and -250
    // gives income 0 and expense 250.
    const double income = entry.amount > 0 ? entry.amount : 0.0;
    const double expense = entry.amount > 0 ? 0.0 : -entry.amount + 0.0;
    const QString values = QStringLiteral(":datum, :polozka, :prijem, :vydaj, :trzba, :fromid, :userid");
    // Both statements use the same seven names, so one chain of binds serves them. RETURNING on
    // the update shows whether the row was still there.
    Sql sql(
        entry.id == 0
            ? QStringLiteral("INSERT INTO pokladna (datum, polozka, prijem, vydaj, trzba, fromid, userid) "
                             "VALUES (") +
                  values + QStringLiteral(") RETURNING id")
            : QStringLiteral("UPDATE pokladna SET datum = :datum, polozka = :polozka, prijem = :prijem, "
                             "vydaj = :vydaj, trzba = :trzba, fromid = :fromid, userid = :userid "
                             "WHERE id = :id RETURNING id"));
    // An entry that is not takings is stored with fromid 0, even if a user was chosen before. An
    // edit also records the current user in place of the earlier recorder.
    sql.bind("datum", entry.at)
        .bind("polozka", entry.text)
        .bind("prijem", income)
        .bind("vydaj", expense)
        .bind("trzba", entry.takings ? 1 : 0)
        .bind("fromid", entry.takings ? entry.fromId : 0)
        .bind("userid", session.CurrentUser.UserId);
    // Only the UPDATE has the parameter :id.
    if (entry.id != 0)
        sql.bind("id", entry.id);
    const auto row = session.db.executeReturning(sql);
    if (!row)
        return std::nullopt;
    if (row->isEmpty() || row->value(0).isNull()) {
        // Deleted on another workstation while it was being edited.
        session.ui.message(Severity::Warning, QStringLiteral("Záznam mezitím někdo smazal."));
        return std::nullopt;
    }
    return row->value(0).toInt();
}

bool DeleteCashEntry(Session& session, const QVariant& id) {
    return DeleteListRow(session.db, QStringLiteral("pokladna"), QStringLiteral("id"), id);
}

// The second condition keeps the user of an older entry selectable when he is no longer active.
// Ordering by id as well gives users of the same name a fixed order.
std::optional<QList<TakingsUser>> CashEntryUsers(Database& db, int fromId) {
    return ReadTakingsUsers(
        db, Sql("SELECT id, jmeno FROM users WHERE aktivni = 1 OR id = :fromid ORDER BY jmeno, id")
                .bind("fromid", fromId));
}

}  // namespace karmo
