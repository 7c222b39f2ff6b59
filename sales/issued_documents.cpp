/*
 * Turns the journal `uhrady` into list queries, cell texts, sums, reprints and a spreadsheet, and
 * writes back the paid flag and the case identifier. An opening plan yields a scope, the scope
 * becomes a paged query, and the functions taking a record read its rows by the column names that
 * query selects. The prefix search and the direct print take the same query again, so a change to
 * its columns, aliases or order reaches them too. The period statements share one date condition
 * and its two parameters. Failure of a read travels as nullopt or false, kept apart from an empty
 * result.
 */
#include "sales/issued_documents.h"

#include <QHash>
#include <memory>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/output/output_files.h"
#include "core/routines/routines.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"
#include "sales/report_texts.h"
#include "sales/slip_reprints.h"

namespace karmo {

namespace {

// The payment form whose documents are paid when issued.
const QString kIdCashForm = QStringLiteral("hotově");

// A NULL value, or a column the record does not have, reads as an empty text, so a mistyped column
// name shows up as a blank and not as an error.
QString idField(const QSqlRecord& row, const char* field) {
    return row.value(QString::fromLatin1(field)).toString();
}

// The period condition of the journal's issue date, with its values.
QString idPeriodCondition() {
    // The end is exclusive, so the bound must lie after the last wanted day. The text fixes the
    // alias `u` for `uhrady`; a statement that includes it has to use that alias and bind both
    // parameters.
    return QStringLiteral("u.datum1 >= :dfrom AND u.datum1 < :duntil");
}

// Fills the two parameters of the period condition. The names must match those in its text, and
// LastDocumentsThreshold, which spells the condition out itself, relies on them as well.
Sql& idBindPeriod(Sql& sql, const QDate& from, const QDate& to) {
    return sql.bind("dfrom", PeriodStart(from)).bind("duntil", PeriodUntil(to));
}

// For a document other than a receipt: 1 when a VAT payer issued it (a reduced or standard rate
// not 0), else 0; the same expression as the index `uhrady_doklad_platce` is computed by.
const QString kPayerDocumentExpression = QStringLiteral(
    "IIF(u.typ = 'S', NULL, IIF(COALESCE(u.DPHL, 0) <> 0 OR COALESCE(u.DPHH, 0) <> 0, 1, 0))");

}  // namespace

// The positions are a contract with the kind choice: PlanIssuedDocumentsOpening sets position 3
// and takes its kind from here, so both change together.
QString IssuedDocumentKindOfFilter(int index) {
    switch (index) {
        case 1:
            return QStringLiteral("F");
        case 2:
            return QStringLiteral("S");
        case 3:
            return QStringLiteral("P");
        default:
            return {};
    }
}

// Each optional part of the scope adds its condition and its value side by side, so the text and
// the bound values stay in step. The conditions name columns of `u` alone, which
// FirstIssuedDocumentWithPrefix needs, because it runs them without the joins.
ListRowsQuery IssuedDocumentsQuery(const IssuedDocumentsScope& scope) {
    ListRowsQuery q;
    q.list = QStringLiteral("fDoklady");
    q.paging = ListPaging{
        .columns = QStringLiteral(
            "u.id, u.doklad, u.typ, u.forma, u.datum1, u.datum2, u.datum3, u.zaloha, u.zaklad, u.cdph, "
            "u.kuhrade, u.uhrada, u.kurs, u.platistat, u.pid, u.uhrazeno, u.DPHL, u.DPHH, u.majitel, "
            "u.pacient, u.pozn, m.prijmeni, m.jmeno, m.titul, m.ulice, m.cp, m.psc, m.obec, m.ICO, m.DIC, "
            "us.jmeno AS ujmeno, o.id AS ovsid, o.a1, o.a2, p.id AS pacid, p.druh, p.rasa, "
            "p.jmeno AS pjmeno"),
        // The administration is joined only to a state-paid document.
        .from = QStringLiteral(
            "uhrady u LEFT JOIN majitel m ON m.id = u.majitel LEFT JOIN users us ON us.id = u.userID "
            "LEFT JOIN ovs o ON u.platistat = '1' AND o.id = u.platce "
            "LEFT JOIN pacient p ON p.id = u.pacient"),
        .id = QStringLiteral("u.id")};
    // The period applies to every scope, also to a user's last documents, where it runs from 1
    // January to today.
    QStringList conditions{idPeriodCondition()};
    q.values = {{QStringLiteral("dfrom"), PeriodStart(scope.from)},
                {QStringLiteral("duntil"), PeriodUntil(scope.to)}};
    if (!scope.kind.isEmpty()) {
        conditions << QStringLiteral("u.typ = :dtyp");
        q.values.append({QStringLiteral("dtyp"), scope.kind});
    }
    // User 0 means no restriction, which is how the opening asks for the documents of all users.
    if (scope.userId > 0) {
        conditions << QStringLiteral("u.userID = :duser");
        q.values.append({QStringLiteral("duser"), scope.userId});
    }
    // A threshold of 0 is still a set value and adds the condition; only an unset one leaves it
    // out.
    if (scope.fromId) {
        conditions << QStringLiteral("u.id >= :dfromid");
        q.values.append({QStringLiteral("dfromid"), *scope.fromId});
    }
    // A false condition keeps the statement complete, with its values still bound, while no row
    // can match. The list then opens empty through the same path as any other.
    if (scope.none)
        conditions << QStringLiteral("1 = 0");
    q.condition = conditions.join(QStringLiteral(" AND "));
    // FirstIssuedDocumentWithPrefix writes this order out again, with the id as the last key. If
    // the two differ, its first match is no longer the first one in the list.
    q.order = {QStringLiteral("u.datum1"), QStringLiteral("u.doklad")};
    q.idField = QStringLiteral("id");
    return q;
}

// The result is meant as the lowest id to list, compared with `>=`. With ids 10, 20, 30 and 40 and
// a count of 3, the rows come as 40, 30, 20 and the threshold is 20, which lists three documents.
std::optional<qint64> LastDocumentsThreshold(Session& session, int userId, int count, const QDate& today) {
    const QDate yearStart(today.year(), 1, 1);
    if (count <= 0) {
        Sql sql("SELECT MAX(u.id) FROM uhrady u WHERE u.userID = :user AND u.datum1 >= :dfrom AND "
                "u.datum1 < :duntil");
        sql.bind("user", userId);
        idBindPeriod(sql, yearStart, today);
        const auto row = session.db.selectFirst(sql);
        if (!row)
            return std::nullopt;
        // MAX over no rows still gives one row, holding NULL, so a missing row and a NULL value
        // both have to be tested. Without the NULL test a user with no documents would get 1 in
        // place of 0.
        if (!*row || (*row)->value(0).isNull())
            return 0;
        // With a highest id of 500 the threshold is 501, and `u.id >= 501` leaves nothing of what
        // he has issued so far.
        return (*row)->value(0).toLongLong() + 1;
    }
    // The count becomes part of the statement's text; it is an int and above 0 here. The
    // descending id makes the last row read the oldest of the wanted ones.
    Sql sql(QStringLiteral("SELECT FIRST %1 u.id FROM uhrady u WHERE u.userID = :user AND u.datum1 >= :dfrom "
                           "AND u.datum1 < :duntil ORDER BY u.id DESC")
                .arg(count));
    sql.bind("user", userId);
    idBindPeriod(sql, yearStart, today);
    const auto rows = session.db.select(sql);
    if (!rows)
        return std::nullopt;
    if (rows->isEmpty())
        return 0;
    // With fewer documents than the count, the last row is his lowest id of the year, so all of
    // them are listed.
    return std::max<qint64>(0, rows->last().value(0).toLongLong());
}

// Asks two separate yes or no questions, because a period can hold documents of both regimes. If
// either probe fails the whole answer is nullopt, so half a result is not taken for a regime.
std::optional<PeriodVatMix> ReadPeriodVatMix(Session& session, const QDate& from, const QDate& to) {
    // Two probes that stop at their first document, not a read of the period.
    auto exists = [&](const QString& test) -> std::optional<bool> {
        Sql sql(QStringLiteral("SELECT FIRST 1 u.id FROM uhrady u WHERE ") + idPeriodCondition() +
                QStringLiteral(" AND ") + test);
        idBindPeriod(sql, from, to);
        const auto row = session.db.selectFirst(sql);
        if (!row)
            return std::nullopt;
        // The outer optional told whether the statement ran; the inner one tells whether a
        // document was found.
        return row->has_value();
    };
    // A payer's document is found early through the period's index. The non-payer's probe states
    // the payer index's expression, so that a payer's period, which lacks them, is not read through.
    const auto payer =
        exists(QStringLiteral("u.typ <> 'S' AND (COALESCE(u.DPHL, 0) <> 0 OR COALESCE(u.DPHH, 0) <> 0)"));
    if (!payer)
        return std::nullopt;
    // For a receipt the expression is NULL, and NULL = 0 is not true, so receipts drop out here
    // without a condition of their own.
    const auto nonPayer = exists(kPayerDocumentExpression + QStringLiteral(" = 0"));
    if (!nonPayer)
        return std::nullopt;
    return PeriodVatMix{*payer, *nonPayer};
}

// Chooses the scope in two steps: first by the accounting right and the menu's mode, then the
// narrower rule for users who may neither account nor bill, which overrides the first.
IssuedDocumentsOpening PlanIssuedDocumentsOpening(Session& session, const QDate& from, const QDate& to,
                                                  bool periodMode) {
    const bool accounting = HasRight(session, RightAccounting);
    const int user = session.CurrentUser.UserId;
    IssuedDocumentsOpening o;
    if (accounting || periodMode) {
        o.byPeriod = true;
        o.scope = {from, to, {}, accounting ? 0 : user, std::nullopt, false};
        // The regimes are read over all users' documents, even when the scope holds just the
        // user's own. If the read fails the list opens empty, and `mix` keeps its defaults, for
        // which allPayer() is true.
        const auto mix = ReadPeriodVatMix(session, from, to);
        if (mix)
            o.mix = *mix;
        else
            o.scope.none = true;
    } else {
        // The period passed in is not used on this path; the year to date replaces it.
        const QDate today = session.clock.today();
        // A negative limit is raised to 0, which LastDocumentsThreshold answers with an id above
        // the highest, so no document is listed.
        const auto threshold =
            LastDocumentsThreshold(session, user, std::max(0, session.CurrentUser.DocListLimit), today);
        // A failed threshold must not fall back to 0 alone, since that would list the user's whole
        // year; `none` is therefore set from the same failure.
        o.scope = {QDate(today.year(), 1, 1), today, {}, user, threshold.value_or(0), !threshold};
    }
    // Has to come after both branches, because it replaces the scope as a whole: the given period,
    // slips only, and user 0 for all users. The kind position and the scope's kind are set
    // together so that the choice shows what is listed.
    if (!accounting && !HasRight(session, RightBilling)) {
        o.kindFilter = 3;
        o.scope = {from, to, IssuedDocumentKindOfFilter(3), 0, std::nullopt, false};
    }
    return o;
}

// The query joins the administration only where `platistat` is '1', so the same test decides here
// which of the two payers the row can hold.
QString IssuedDocumentPayer(const QSqlRecord& row) {
    if (idField(row, "platistat") == QStringLiteral("1")) {
        // A NULL joined id means that the document names an administration which no longer has a
        // row.
        if (row.value(QStringLiteral("ovsid")).isNull())
            return IssuedDocumentTexts::tr("adresa vet.správy nenalezena");
        return idField(row, "a1") + u' ' + idField(row, "a2");
    }
    return idField(row, "prijmeni") + u' ' + idField(row, "jmeno");
}

// Tests the id from the joined patient row, not the one stored in the document, so a document
// whose patient is gone gives an empty text and not two blanks.
QString IssuedDocumentPatient(const QSqlRecord& row) {
    if (row.value(QStringLiteral("pacid")).isNull())
        return {};
    // For a herd the breed column carries the farm and the name column the stable.
    if (IsHerdPatient(idField(row, "druh")))
        return IssuedDocumentTexts::tr("Farma: ") + idField(row, "rasa") +
               IssuedDocumentTexts::tr("  Stáj: ") + idField(row, "pjmeno");
    return idField(row, "druh") + u' ' + idField(row, "rasa") + u' ' + idField(row, "pjmeno");
}

QString IssuedDocumentAmount(const QSqlRecord& row, const char* field) {
    return AmountText(row.value(QString::fromLatin1(field)).toDouble(), 9);
}

// A NULL rate reads as 0 and so counts as crowns.
QString IssuedDocumentCurrency(const QSqlRecord& row) {
    return row.value(QStringLiteral("kurs")).toDouble() != 0 ? QStringLiteral("E")
                                                             : IssuedDocumentTexts::tr("Kč");
}

// The row-side counterpart of the payer test in ReadPeriodVatMix, with NULL rates taken as 0 in
// both. It does not look at the kind, whereas the period test leaves receipts out.
bool IssuedDocumentOfPayer(const QSqlRecord& row) {
    return row.value(QStringLiteral("DPHL")).toDouble() != 0 || row.value(QStringLiteral("DPHH")).toDouble() != 0;
}

// The stored form must equal the constant exactly, including case and accents.
bool IssuedDocumentPaidInCash(const QSqlRecord& row) {
    return idField(row, "forma") == kIdCashForm;
}

// A NULL flag reads as 0, so such a document counts as unpaid.
bool IssuedDocumentPaid(const QSqlRecord& row) {
    return row.value(QStringLiteral("uhrazeno")).toInt() != 0;
}

qint64 IssuedDocumentId(const QSqlRecord& row) {
    return row.value(QStringLiteral("id")).toLongLong();
}

QString IssuedDocumentNumber(const QSqlRecord& row) {
    return idField(row, "doklad");
}

QString IssuedDocumentKind(const QSqlRecord& row) {
    return idField(row, "typ");
}

// Rebuilds the receipt from the listed row alone, without another read; the row must therefore
// come from IssuedDocumentsQuery or carry the same columns.
ReceiptPrint StoredReceiptPrintOf(const QSqlRecord& row) {
    ReceiptPrint p;
    const QString title = idField(row, "titul");
    // Without a title the name may begin with the blank that follows an empty first name, and that
    // blank is cut. With a title the text starts with the title, so nothing needs cutting.
    const QString name = title.isEmpty()
                             ? WithoutLeadingBlanks(idField(row, "jmeno") + u' ' + idField(row, "prijmeni"))
                             : title + u' ' + idField(row, "jmeno") + u' ' + idField(row, "prijmeni");
    const QString postCode = idField(row, "psc");
    QString identity =
        idField(row, "ICO").isEmpty() ? QString() : IssuedDocumentTexts::tr("IČ: ") + idField(row, "ICO");
    // The blanks at the start of the label separate it from the company number; when that number
    // is empty they stay at the start of the line.
    if (!idField(row, "DIC").isEmpty())
        identity += IssuedDocumentTexts::tr("   DIČ: ") + idField(row, "DIC");
    // The owner block has six entries, and unused ones are filled with empty texts, so each text
    // keeps its position.
    p.Lmajitel = {name,
                  idField(row, "ulice") + u' ' + idField(row, "cp"),
                  postCode.isEmpty() ? idField(row, "obec") : postCode + QStringLiteral("  ") + idField(row, "obec"),
                  identity,
                  QString(),
                  QString()};
    p.Lforma = idField(row, "forma");
    p.Lcislo = IssuedDocumentNumber(row);
    p.ucel = idField(row, "pozn");
    p.Ldatum = row.value(QStringLiteral("datum1")).toDate().toString(QStringLiteral("dd.MM.yyyy"));
    p.Lcastka = IssuedDocumentAmount(row, "uhrada");
    p.prijal = idField(row, "ujmeno");
    p.EuroRate = row.value(QStringLiteral("kurs")).toDouble();
    // The test also keeps a crowns receipt from dividing by 0. The payment is held in crowns: 250
    // at a rate of 25 becomes 10 euros, rounded to hundredths before it is formatted.
    if (p.EuroRate != 0)
        p.QRLte1 =
            AmountText(RoundToHundredth(row.value(QStringLiteral("uhrada")).toDouble() / p.EuroRate), 9) + u' ';
    return p;
}

// Builds the text from two statements: one row per payment form, which follows the chosen kind,
// and the closing totals, which do not. With a kind chosen, the totals therefore need not equal
// the sum of the rows above them.
std::optional<QString> PaymentFormSumsText(Session& session, const QDate& from, const QDate& to,
                                           const QString& kind) {
    const QString eol = QStringLiteral("\r\n");
    // The columns take 15, 12 and 12 characters with a blank after each of the first two, 41 in
    // all, the length of the dashed line below. A change of width has to be made in both places.
    auto line = [&eol](const QString& label, double toPay, double paid) {
        return PadRight(label, 15, u' ') + PadLeft(MoneyText(toPay), 12, u' ') + PadLeft(MoneyText(paid), 12, u' ') +
               eol;
    };
    Sql byForm(QStringLiteral("SELECT u.forma, SUM(u.kuhrade), SUM(u.uhrada) FROM uhrady u WHERE ") +
               idPeriodCondition() + (kind.isEmpty() ? QString() : QStringLiteral(" AND u.typ = :dtyp")) +
               QStringLiteral(" GROUP BY u.forma ORDER BY u.forma"));
    idBindPeriod(byForm, from, to);
    // The parameter exists in the text only when a kind was given, so it is bound under the same
    // test.
    if (!kind.isEmpty())
        byForm.bind("dtyp", kind);
    const auto forms = session.db.select(byForm);
    if (!forms)
        return std::nullopt;
    QString text = IssuedDocumentTexts::tr("Forma úhrady       k úhradě      úhrada") + eol;
    for (const Row& r : *forms)
        text += line(r.value(0).toString(), r.value(1).toDouble(), r.value(2).toDouble());
    text += QString(41, u'-') + eol;
    // Every kind: the crowns documents and the euro documents, both summed in crowns.
    Sql byCurrency(QStringLiteral("SELECT SUM(CASE WHEN COALESCE(u.kurs, 0) = 0 THEN u.kuhrade END), "
                                  "SUM(CASE WHEN COALESCE(u.kurs, 0) = 0 THEN u.uhrada END), "
                                  "SUM(CASE WHEN u.kurs > 0 THEN u.kuhrade END), "
                                  "SUM(CASE WHEN u.kurs > 0 THEN u.uhrada END) FROM uhrady u WHERE ") +
                   idPeriodCondition());
    idBindPeriod(byCurrency, from, to);
    const auto totals = session.db.selectFirst(byCurrency);
    if (!totals)
        return std::nullopt;
    // Sums without GROUP BY give one row even for an empty period. Where no document meets a CASE
    // its sum is NULL, which reads as 0.
    const Row r = totals->value_or(Row());
    text += line(IssuedDocumentTexts::tr("celkem Kč"), r.value(0).toDouble(), r.value(1).toDouble());
    text += line(IssuedDocumentTexts::tr("celkem Euro"), r.value(2).toDouble(), r.value(3).toDouble());
    return text;
}

// The result tells whether the statement ran, not whether a document with this id was found.
bool SetIssuedDocumentPaid(Session& session, qint64 id, bool paid) {
    return session.db
        .execute(Sql("UPDATE uhrady SET uhrazeno = :paid WHERE id = :id").bind("paid", paid ? 1 : 0).bind("id", id))
        .has_value();
}

// Documents already marked are written again, and nothing records which ones were unpaid before,
// so the step cannot be reversed from the data.
bool MarkPeriodDocumentsPaid(Session& session, const QDate& from, const QDate& to) {
    Sql sql(QStringLiteral("UPDATE uhrady u SET u.uhrazeno = 1 WHERE ") + idPeriodCondition());
    idBindPeriod(sql, from, to);
    return session.db.execute(sql).has_value();
}

bool SetIssuedDocumentCaseIdent(Session& session, qint64 id, const QString& ident) {
    return session.db
        .execute(Sql("UPDATE uhrady SET pid = :pid WHERE id = :id").bind("pid", TruncateText(ident, 12)).bind("id", id))
        .has_value();
}

// Three answers must be told apart: nullopt for a failed statement, an invalid value for no match
// or an empty text, and otherwise the id.
std::optional<QVariant> FirstIssuedDocumentWithPrefix(Database& db, const ListRowsQuery& list, const QString& text) {
    if (text.isEmpty())
        return QVariant();
    // The first match in the list's order: the engine walks the list's index and tests each entry
    // against the numbers that begin so (found through the index of the numbers), so a typed number
    // far down a year's list reads no document before it.
    ListRowsQuery q = list;
    // Numbers are stored in capitals: the typed text is compared in capitals, so that the index of
    // the numbers serves.
    const QString test = QStringLiteral("u.doklad STARTING WITH :dprefix");
    // The brackets hold the list's own condition together; an OR inside it would otherwise let
    // documents through without the prefix test.
    q.condition = q.condition.isEmpty() ? test : u'(' + q.condition + QStringLiteral(") AND ") + test;
    q.values.append({QStringLiteral("dprefix"), UpperCaseCzech(text)});
    // Reads `uhrady` without the list's joins, which works as long as the conditions name just its
    // columns. The id as last key settles equal dates and numbers.
    Sql sql(QStringLiteral("SELECT FIRST 1 u.id FROM uhrady u") + q.where() +
            QStringLiteral(" ORDER BY u.datum1, u.doklad, u.id"));
    // Binds the list's own values together with the prefix appended above.
    q.bindValues(sql);
    const auto row = db.selectFirst(sql);
    if (!row)
        return std::nullopt;
    return *row ? (*row)->value(0) : QVariant();
}

// Goes through the whole list, not just the window on screen, and gathers the pages of the
// separate layouts into one document in list order.
std::optional<ListDirectPrint> ReceiptsAndSlipsOfList(Session& session, const ListRowsQuery& list, bool allPayer) {
    ListDirectPrint print;
    // The rows are copied out of the reading before a slip reads its own rows.
    QList<QSqlRecord> rows;
    if (!session.db.forEachRow(list.whole(), [&rows](const Row& r) {
            rows.append(QSqlRecord(r));
            return true;
        }))
        return std::nullopt;
    for (const QSqlRecord& row : rows) {
        const QString kind = IssuedDocumentKind(row);
        ReportDocument one;
        if (kind == QStringLiteral("S")) {
            one = TfrepStvrzenka(session, StoredReceiptPrintOf(row)).document();
        } else if (kind == QStringLiteral("P")) {
            // One layout serves all slips of the run, chosen by `allPayer` and not by the rates of
            // the single slip.
            std::unique_ptr<SlipReprint> slip;
            if (allPayer)
                slip = std::make_unique<TfrepProdejkaDPHc>(session);
            else
                slip = std::make_unique<TfrepProdejkaC>(session);
            // The number tells the slip which document to reprint, so it must be set before
            // document() builds the pages.
            slip->DocNumber = IssuedDocumentNumber(row);
            one = slip->document();
        } else {
            // Whatever is neither "S" nor "P" lands here: it adds no pages and just raises the
            // flag for the caller.
            print.invoices = true;
            continue;
        }
        // One document has one page setup, so that of the first printed item holds for all pages
        // after it.
        if (print.document.pages.isEmpty())
            print.document.setup = one.setup;
        print.document.pages.append(one.pages);
    }
    return print;
}

// Works in two passes: the line sums are gathered by document number first, then the documents are
// read once and each looks up its sums. This avoids a statement per document.
bool ExportIssuedDocuments(Session& session, const QDate& from, const QDate& to) {
    // The sums of the documents' lines, one grouped statement per table over the whole period.
    struct LineSums {
        // The zeros matter: a document found in one table only keeps 0 for the others.
        double drugs = 0, services = 0, other = 0;
    };
    QHash<QString, LineSums> sums;
    // Pairs a statement with the member its sums go to, so that one loop can fill three different
    // columns.
    struct Source {
        const char* select;
        double LineSums::*field;
    };
    const Source sources[] = {
        {"SELECT l.doklad, SUM(l.celkem) FROM uhrady u JOIN leky l ON l.doklad = u.doklad", &LineSums::drugs},
        {"SELECT l.doklad, SUM(l.celkem) FROM uhrady u JOIN vykony l ON l.doklad = u.doklad", &LineSums::services},
        {"SELECT l.doklad, SUM(l.celkem) FROM uhrady u JOIN pzt l ON l.doklad = u.doklad", &LineSums::other},
    };
    // Every way out from here on has to clear the busy state again, including the early return in
    // the loop.
    session.ui.setBusy(true);
    for (const Source& source : sources) {
        Sql sql(QString::fromLatin1(source.select) + QStringLiteral(" WHERE ") + idPeriodCondition() +
                QStringLiteral(" AND u.typ <> 'P' GROUP BY l.doklad"));
        idBindPeriod(sql, from, to);
        const bool read = session.db.forEachRow(sql, [&](const Row& r) {
            // The first table that mentions a number creates its entry with zeros; later tables
            // fill another member of the same entry.
            sums[r.value(0).toString()].*source.field = r.value(1).toDouble();
            return true;
        });
        if (!read) {
            session.ui.setBusy(false);
            return false;
        }
    }
    // Slip lines are summed as quantity times price. They go into `other`, which the `pzt` sums
    // also use; excluding 'P' above and asking for it here keeps one from overwriting the other.
    Sql slips(QStringLiteral("SELECT l.doklad, SUM(l.pocet * l.cena) FROM uhrady u JOIN prodejky l "
                             "ON l.doklad = u.doklad WHERE ") +
              idPeriodCondition() + QStringLiteral(" AND u.typ = 'P' GROUP BY l.doklad"));
    idBindPeriod(slips, from, to);
    const bool slipsRead = session.db.forEachRow(slips, [&](const Row& r) {
        sums[r.value(0).toString()].other = r.value(1).toDouble();
        return true;
    });
    session.ui.setBusy(false);
    if (!slipsRead)
        return false;

    // Created after the sums have been read, so a failure up to this point leaves before the
    // spreadsheet is begun.
    SpreadsheetReportFile file(session);
    SpreadsheetWriter& sheet = file.sheet();
    sheet.setReportPage(false);
    const double widths[] = {8, 10, 2, 30, 30, 8, 8, 8, 8, 15};
    for (int column = 0; column < int(std::size(widths)); ++column)
        sheet.setColumnWidth(column, widths[column]);
    for (int column = 4; column <= 8; ++column)
        sheet.setColumnNumberFormat(column, QStringLiteral("0.00"));
    const QString dateFormat = QStringLiteral("dd.MM.yyyy");
    sheet.writeText(0, 0,
                    IssuedDocumentTexts::tr("Přehled vystavených dokladů za období ") +
                        from.toString(dateFormat) + QStringLiteral(" - ") + to.toString(dateFormat),
                    {.fontSize = 9, .bold = true});
    // The macro only marks the texts for translation; the tr() call in the loop below translates
    // them. Their order must match the column numbers used for the widths, the formats and the
    // rows.
    const char* const titles[] = {
        QT_TRANSLATE_NOOP("karmo::IssuedDocumentTexts", "datum"),
        QT_TRANSLATE_NOOP("karmo::IssuedDocumentTexts", "doklad"),
        QT_TRANSLATE_NOOP("karmo::IssuedDocumentTexts", "typ"),
        QT_TRANSLATE_NOOP("karmo::IssuedDocumentTexts", "majitel"),
        QT_TRANSLATE_NOOP("karmo::IssuedDocumentTexts", "pacient"),
        QT_TRANSLATE_NOOP("karmo::IssuedDocumentTexts", "léky"),
        QT_TRANSLATE_NOOP("karmo::IssuedDocumentTexts", "úkony"),
        QT_TRANSLATE_NOOP("karmo::IssuedDocumentTexts", "ostatní"),
        QT_TRANSLATE_NOOP("karmo::IssuedDocumentTexts", "celkem"),
        QT_TRANSLATE_NOOP("karmo::IssuedDocumentTexts", "vystavil")};
    for (int column = 0; column < int(std::size(titles)); ++column) {
        const bool amount = column >= 5 && column <= 8;
        sheet.writeText(1, column, IssuedDocumentTexts::tr(titles[column]),
                        {.align = amount ? SheetAlign::Right : SheetAlign::General, .bottomBorder = true});
    }

    // The left joins keep a document in the export even when its owner, user or patient is gone.
    Sql documents(QStringLiteral(
                      "SELECT u.doklad, u.typ, u.datum1, u.pacient, m.prijmeni, m.jmeno, m.titul, m.ulice, m.cp, "
                      "m.obec, us.jmeno AS doktor, p.id AS pacid, p.druh, p.rasa, p.jmeno AS pjmeno, p.pohlavi "
                      "FROM uhrady u LEFT JOIN majitel m ON m.id = u.majitel LEFT JOIN users us ON us.id = "
                      "u.userID LEFT JOIN pacient p ON p.id = u.pacient WHERE ") +
                  idPeriodCondition() + QStringLiteral(" ORDER BY u.datum1, u.doklad"));
    idBindPeriod(documents, from, to);
    // Row 0 holds the title and row 1 the headings, so the documents start at row 2.
    int line = 2;
    session.ui.setBusy(true);
    const bool listed = session.db.forEachRow(documents, [&](const Row& r) {
        auto text = [&r](const char* field) { return r.value(QString::fromLatin1(field)).toString(); };
        const QString number = text("doklad");
        sheet.writeText(line, 0, r.value(QStringLiteral("datum1")).toDate().toString(dateFormat));
        sheet.writeText(line, 1, number);
        sheet.writeText(line, 2, text("typ"), {.align = SheetAlign::Center});
        // An empty title or first name leaves blanks at the end, which are cut so that the comma
        // follows the name directly.
        QString owner = text("prijmeni") + u' ' + text("jmeno") + u' ' + text("titul");
        while (owner.endsWith(u' '))
            owner.chop(1);
        sheet.writeText(line, 3,
                        owner + QStringLiteral(", ") + text("ulice") + u' ' + text("cp") + QStringLiteral(", ") +
                            text("obec"));
        QString patient;
        // A stored patient of 0 or NULL means several patients. A number whose patient row is gone
        // meets neither branch, and its cell stays unwritten.
        if (r.value(QStringLiteral("pacient")).toInt() == 0)
            patient = IssuedDocumentTexts::tr("více pacientů");
        else if (!r.value(QStringLiteral("pacid")).isNull())
            patient = text("druh") + u' ' + text("rasa") + QStringLiteral(", ") + text("pjmeno") +
                      QStringLiteral(", ") + text("pohlavi") + IssuedDocumentTexts::tr(", ID:") +
                      text("pacid");
        if (!patient.isEmpty())
            sheet.writeText(line, 4, patient);
        // A document without lines has no entry and gets zeros.
        const LineSums s = sums.value(number);
        // Each part is rounded before the total is formed, so the total agrees with the cells
        // beside it. Parts of 10.004 and 5.004 show as 10.00 and 5.00 with 15.00 as total, where
        // rounding the raw sum would give 15.01.
        const double drugs = RoundToHundredth(s.drugs);
        const double services = RoundToHundredth(s.services);
        const double other = RoundToHundredth(s.other);
        sheet.writeNumber(line, 5, drugs);
        sheet.writeNumber(line, 6, services);
        sheet.writeNumber(line, 7, other);
        sheet.writeNumber(line, 8, drugs + services + other);
        sheet.writeText(line, 9, text("doktor"));
        ++line;
        return true;
    });
    session.ui.setBusy(false);
    // Returns without finish(), so a partly read list is not completed as a report.
    if (!listed)
        return false;
    // `line` already points past the last document, so one more leaves an empty row: three
    // documents fill rows 2 to 4 and the note stands in row 6. It depends on the current practice,
    // not on the regimes of the listed documents.
    if (session.CurrentUser.PracticeVatPayer)
        sheet.writeText(line + 1, 0, IssuedDocumentTexts::tr("Veškeré kalkulace jsou v cenách bez DPH."));
    return file.finish();
}

}  // namespace karmo
