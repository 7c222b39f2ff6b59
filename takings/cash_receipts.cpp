/*
 * Reads the journal's cash documents of a period and sums them, in detail by user and document or
 * as one line per user. Both statements bind the payment form and the period through
 * bindCashPeriod, so they select by the same moments. ReadCashReceipts walks the ordered rows
 * once, starting a group whenever the user changes, and adds the groups up at the end.
 * ReadUserCash leaves the summing to the database, and CashSummaryLines lays its result out as
 * fixed-width text.
 */
#include "takings/cash_receipts.h"

#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// The payment form counted, as the journal stores it whatever the interface language.
const char* const kCashForm = "hotově";

// Positions in the SELECT list of CashReceiptsStatement, counted from 0: d.userID is 0, p.id is 6,
// d.kurs is 13. A column added or moved there must be added or moved here in the same place.
enum CashReceiptColumn {
    CrUser,
    CrUserName,
    CrPosted,
    CrSurname,
    CrFirstName,
    CrPatient,
    CrPatientFound,
    CrSpecies,
    CrBreed,
    CrAnimalName,
    CrAdvance,
    CrToPay,
    CrPaid,
    CrRate,
};

// The period as a condition "cas >= :od AND cas < :do": the end moment counts to its last
// fraction of a second.
void bindCashPeriod(Sql& sql, const QDateTime& from, const QDateTime& until) {
    // With an end of 18:00:00 the bound value is 18:00:01, so a document posted at 18:00:00.700
    // counts and one at 18:00:01 does not.
    sql.bind("forma", QString::fromUtf8(kCashForm)).bind("od", from).bind("do", until.addSecs(1));
}

QString cashAmount(double x, int width) {
    return PadLeft(FormatFixed(10, 2, x).trimmed(), width, u' ');
}

QString cashMoment(const QDateTime& moment) {
    return moment.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

}  // namespace

// Works on the totals, so an overpaid document offsets an underpaid one: due 500, from advances
// 100, paid 350 gives 50, and a second document overpaid by 20 lowers it to 30. Rounding first
// keeps a tiny floating-point remainder from being reported as a debt.
double CashReceipts::debts() const {
    const double owed = RoundToHundredth(toPay - advance - paid);
    return owed > 0 ? owed : 0;
}

Sql CashReceiptsStatement(const Session& session, const QDateTime& from, const QDateTime& until, bool ownOnly) {
    // The owner and the animal come with the document: one whose record is gone is still
    // counted, with its texts empty.
    QString text = QStringLiteral(
        "SELECT d.userID, u.jmeno AS uzivatel, d.cas, m.prijmeni, m.jmeno AS mjmeno, d.pacient, p.id AS pacid, "
        "p.druh, p.rasa, p.jmeno AS pjmeno, d.zaloha, d.kuhrade, d.uhrada, d.kurs "
        "FROM uhrady d JOIN users u ON u.id = d.userID "
        "LEFT JOIN majitel m ON m.id = d.majitel LEFT JOIN pacient p ON p.id = d.pacient "
        "WHERE d.forma = :forma AND d.cas >= :od AND d.cas < :do");
    if (ownOnly)
        text += QStringLiteral(" AND d.userID = :uzivatel");
    // The user must come first in the order, because ReadCashReceipts recognises a new group only
    // by a change from the row before. The id settles documents posted at the same moment.
    text += QStringLiteral(" ORDER BY d.userID, d.cas, d.id");
    Sql sql(text);
    bindCashPeriod(sql, from, until);
    // The placeholder exists only when the condition was added above, so both tests have to stay
    // alike.
    if (ownOnly)
        sql.bind("uzivatel", session.CurrentUser.UserId);
    return sql;
}

std::optional<CashReceipts> ReadCashReceipts(Session& session, const QDateTime& from, const QDateTime& until,
                                             bool ownOnly) {
    CashReceipts receipts;
    const bool ok = session.db.forEachRow(
        CashReceiptsStatement(session, from, until, ownOnly), [&receipts](const Row& r) {
            const int user = r.value(CrUser).toInt();
            // The empty test must come first, as last() needs an element. Users arrive in blocks,
            // so comparing with the last group is enough.
            if (receipts.users.isEmpty() || receipts.users.last().userId != user)
                receipts.users.append({user, r.value(CrUserName).toString(), {}, 0, 0, 0, 0, 0});
            // Taken after the append, which may move the list's elements and would leave an
            // earlier reference dangling.
            CashReceiptGroup& group = receipts.users.last();
            CashReceiptRow row;
            row.posted = r.value(CrPosted).toDateTime();
            // If both names are NULL the owner stays empty instead of becoming a lone space.
            if (!r.isNull(CrSurname) || !r.isNull(CrFirstName))
                row.owner = r.value(CrSurname).toString() + u' ' + r.value(CrFirstName).toString();
            // Three cases: a NULL or 0 patient means a document for several animals; a patient
            // whose record was joined gives species, breed and name; a patient number without a
            // record leaves the text empty.
            if (r.isNull(CrPatient) || r.value(CrPatient).toInt() == 0)
                row.animal = tr("více pacientů");
            else if (!r.isNull(CrPatientFound))
                row.animal = r.value(CrSpecies).toString() + u' ' + r.value(CrBreed).toString() + u' ' +
                             r.value(CrAnimalName).toString();
            row.advance = r.value(CrAdvance).toDouble();
            row.toPay = r.value(CrToPay).toDouble();
            row.paid = r.value(CrPaid).toDouble();
            row.rate = r.value(CrRate).toDouble();
            group.advance += row.advance;
            group.toPay += row.toPay;
            group.paid += row.paid;
            // `paid` is held in crowns even for euro documents, so group.paid covers both kinds
            // while crowns and euros split them. At a rate of 25, 1250 paid adds 50 euros and
            // nothing to crowns. Each document is rounded before adding, so the sum matches the
            // single converted amounts.
            if (row.rate > 0)
                group.euros += RoundToHundredth(row.paid / row.rate);
            else
                group.crowns += row.paid;
            group.rows.append(row);
            ++receipts.rowCount;
            return true;
        });
    if (!ok)
        return std::nullopt;
    for (const CashReceiptGroup& g : receipts.users) {
        receipts.advance += g.advance;
        receipts.toPay += g.toPay;
        receipts.paid += g.paid;
        receipts.crowns += g.crowns;
        receipts.euros += g.euros;
    }
    return receipts;
}

// Grouping by the user id as well as the name keeps two users of the same name on separate lines.
// COALESCE turns a sum over nothing but NULLs into 0.
Sql UserCashStatement(const QDateTime& from, const QDateTime& until) {
    Sql sql(QStringLiteral(
        "SELECT u.jmeno, COALESCE(SUM(d.zaloha), 0) AS s1, COALESCE(SUM(d.kuhrade), 0) AS s2, "
        "COALESCE(SUM(d.uhrada), 0) AS s3 FROM uhrady d JOIN users u ON u.id = d.userID "
        "WHERE d.forma = :forma AND d.cas >= :od AND d.cas < :do GROUP BY u.jmeno, d.userID "
        "ORDER BY u.jmeno, d.userID"));
    bindCashPeriod(sql, from, until);
    return sql;
}

std::optional<QList<UserCash>> ReadUserCash(Session& session, const QDateTime& from, const QDateTime& until) {
    const auto rows = session.db.select(UserCashStatement(from, until));
    if (!rows)
        return std::nullopt;
    QList<UserCash> users;
    for (const Row& r : *rows)
        users.append({r.value(0).toString(), r.value(1).toDouble(), r.value(2).toDouble(), r.value(3).toDouble()});
    return users;
}

// The columns are 33, 12, 12, 14 and 12 characters wide, 83 together, which is also the length of
// the rule. A changed width must be changed in the heading, the lines, the totals and the rule.
QStringList CashSummaryLines(const QDateTime& from, const QDateTime& until, const QList<UserCash>& users) {
    QStringList lines;
    lines << tr("Přehled kalkulace přijaté hotovosti ") + tr("od ") + cashMoment(from) + tr(" do ") +
                 cashMoment(until)
          << QString()
          << PadRight(tr("Uživatel"), 33, u' ') + PadLeft(tr("ze zálohy"), 12, u' ') +
                 PadLeft(tr("k úhradě"), 12, u' ') + PadLeft(tr("zálohy-dluhy"), 14, u' ') +
                 PadLeft(tr("úhrada"), 12, u' ');
    double sums[4] = {};
    for (const UserCash& u : users) {
        // The third value is paid less due: 400 paid on 500 due gives -100. It has index 2, hence
        // the wider column of 14 in both loops.
        const double values[4] = {u.advance, u.toPay, u.paid - u.toPay, u.paid};
        QString line = PadRight(u.name, 33, u' ');
        for (int i = 0; i < 4; ++i) {
            line += cashAmount(values[i], i == 2 ? 14 : 12);
            sums[i] += values[i];
        }
        lines << line;
    }
    lines << QString(83, u'-');
    QString total = PadRight(tr("celkem"), 33, u' ');
    for (int i = 0; i < 4; ++i)
        total += cashAmount(sums[i], i == 2 ? 14 : 12);
    lines << total;
    return lines;
}

}  // namespace karmo
