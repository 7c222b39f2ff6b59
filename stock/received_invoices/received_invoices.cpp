/*
 * Reads, checks and saves received invoices in the table pfaktury and prepares the query and texts
 * of their list. A year chosen from ReceivedInvoiceYears turns into bounds, and these become the
 * values of the list query. An unpaid invoice has an invalid date in memory but the fixed date
 * kInvoiceNotPaid in the table; saving, loading and the list each translate between the two. The
 * id decides how an invoice is saved: 0 adds a row, another value updates the row with that id.
 */
#include "stock/received_invoices/received_invoices.h"

#include "core/base/session.h"
#include "core/db/database.h"

namespace karmo {

namespace {

// Deliberately not a number: ReceivedInvoiceBounds recognises the choice of all years by the
// failed conversion.
const QString kAllYears = QStringLiteral("vše");
constexpr int kFirstInvoiceYear = 2000;

// A null QString would be bound as SQL NULL, so it is replaced by an empty text.
QVariant invoiceText(const QString& text) {
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

// Shared by the insert and the update, whose placeholders must therefore keep the same names. The
// id is not bound here, as the insert has none. The current user is written each time, so the row
// names whoever saved it last.
Sql& bindInvoice(Sql& sql, Session& session, const ReceivedInvoice& invoice) {
    return sql.bind("vystaveno", invoice.issued)
        .bind("splatno", invoice.due)
        .bind("zdaneno", invoice.taxable)
        .bind("uhrazeno", invoice.paid.isValid() ? invoice.paid : kInvoiceNotPaid)
        .bind("dodavatel", invoice.supplier)
        .bind("cfaktury", invoiceText(invoice.number))
        .bind("text", invoiceText(invoice.text))
        .bind("uhrada", invoice.amount)
        .bind("zaklad5", invoice.base5)
        .bind("zaklad22", invoice.base22)
        .bind("dan5", invoice.vat5)
        .bind("dan22", invoice.vat22)
        .bind("pozn", invoiceText(invoice.note))
        .bind("userid", session.CurrentUser.UserId);
}

}  // namespace

// The years rise from 2000 to the current one and the choice of all comes last: in 2026 that is 27
// years and "vše". The last entry is there even when no year fits.
QStringList ReceivedInvoiceYears(const QDate& today) {
    QStringList years;
    for (int year = kFirstInvoiceYear; year <= today.year(); ++year)
        years << QString::number(year);
    return years << kAllYears;
}

// "2026" gives 01.01.2026 to 31.12.2026. A text that is not a number, such as "vše", gives
// 01.01.2000 to 31.12.2100, so an invoice issued outside these years is not in the list even then.
QPair<QDate, QDate> ReceivedInvoiceBounds(const QString& choice) {
    bool isYear = false;
    const int year = choice.toInt(&isYear);
    if (!isYear)
        return {QDate(kFirstInvoiceYear, 1, 1), QDate(2100, 12, 31)};
    return {QDate(year, 1, 1), QDate(year, 12, 31)};
}

// The left joins keep an invoice in the list when its supplier or user no longer exists; the name
// is then empty.
ReceivedInvoicesQuery ReceivedInvoicesListQuery(const QDate& from, const QDate& to) {
    ReceivedInvoicesQuery q;
    q.paging = ListPaging{
        .columns = QStringLiteral("pfaktury.id, pfaktury.vystaveno, pfaktury.splatno, pfaktury.zdaneno, "
                                  "pfaktury.uhrazeno, pfaktury.uhrada, pfaktury.text, pfaktury.cfaktury, "
                                  "pfaktury.pozn, dodavatele.nazev, users.jmeno"),
        .from = QStringLiteral("pfaktury LEFT JOIN dodavatele ON dodavatele.ID = pfaktury.dodavatel "
                               "LEFT JOIN users ON users.id = pfaktury.userid"),
        .id = QStringLiteral("pfaktury.id")};
    // Both limits belong to the period, so invoices issued on its first and last day are listed.
    // The placeholders must match the names in `values`.
    q.condition = QStringLiteral("pfaktury.vystaveno >= :pfod AND pfaktury.vystaveno <= :pfdo");
    q.values = {{QStringLiteral("pfod"), from}, {QStringLiteral("pfdo"), to}};
    q.order = {QStringLiteral("pfaktury.vystaveno")};
    return q;
}

// A missing value converts to an invalid date, which prints as an empty text.
QString ReceivedInvoiceDateText(const QVariant& value) {
    return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
}

QString ReceivedInvoicePaidText(const QSqlRecord& row) {
    const QDate paid = row.value(QStringLiteral("uhrazeno")).toDate();
    // The fixed date of an unpaid invoice must not reach the list as if it were a real payment.
    return paid == kInvoiceNotPaid ? QString() : ReceivedInvoiceDateText(paid);
}

// Due in a week, also across the end of a year: 28.12.2026 gives 04.01.2027. The payment date is
// not set, so the invoice starts as unpaid.
ReceivedInvoice NewReceivedInvoice(const QDate& today) {
    ReceivedInvoice invoice;
    invoice.issued = today;
    invoice.due = today.addDays(7);
    invoice.taxable = today;
    return invoice;
}

// Two levels tell two results apart: no outer value means that the statement failed, an empty
// inner one that it ran but found no such invoice.
std::optional<std::optional<ReceivedInvoice>> LoadReceivedInvoice(Database& db, int id) {
    const auto row = db.selectFirst(
        Sql(QStringLiteral(
                "SELECT id, vystaveno, splatno, zdaneno, uhrazeno, dodavatel, cfaktury, text, uhrada, "
                "zaklad5, zaklad22, dan5, dan22, pozn FROM pfaktury WHERE id = :id"))
            .bind("id", id));
    if (!row)
        return std::nullopt;
    // The inner type has to be written out: returning std::nullopt here would report a missing
    // invoice as a failed statement.
    if (!*row)
        return std::optional<ReceivedInvoice>();
    const Row& r = **row;
    ReceivedInvoice invoice;
    invoice.id = r.value(QStringLiteral("id")).toInt();
    invoice.issued = r.value(QStringLiteral("vystaveno")).toDate();
    invoice.due = r.value(QStringLiteral("splatno")).toDate();
    invoice.taxable = r.value(QStringLiteral("zdaneno")).toDate();
    const QDate paid = r.value(QStringLiteral("uhrazeno")).toDate();
    invoice.paid = paid == kInvoiceNotPaid ? QDate() : paid;
    invoice.supplier = r.value(QStringLiteral("dodavatel")).toInt();
    invoice.number = r.value(QStringLiteral("cfaktury")).toString();
    invoice.text = r.value(QStringLiteral("text")).toString();
    invoice.amount = r.value(QStringLiteral("uhrada")).toDouble();
    invoice.base5 = r.value(QStringLiteral("zaklad5")).toDouble();
    invoice.base22 = r.value(QStringLiteral("zaklad22")).toDouble();
    invoice.vat5 = r.value(QStringLiteral("dan5")).toDouble();
    invoice.vat22 = r.value(QStringLiteral("dan22")).toDouble();
    invoice.note = r.value(QStringLiteral("pozn")).toString();
    return std::optional<ReceivedInvoice>(invoice);
}

// The text is tested first, so an empty invoice reports the text and not the amount. A text of
// blanks counts as empty.
ReceivedInvoiceProblem CheckReceivedInvoice(const ReceivedInvoice& invoice) {
    if (invoice.text.trimmed().isEmpty())
        return ReceivedInvoiceProblem::NoText;
    // Just zero is refused; a negative amount passes.
    if (invoice.amount == 0)
        return ReceivedInvoiceProblem::NoAmount;
    return ReceivedInvoiceProblem::None;
}

ReceivedInvoiceSaved SaveReceivedInvoice(Session& session, const ReceivedInvoice& invoice) {
    using Outcome = ReceivedInvoiceSaved::Outcome;
    if (invoice.id == 0) {
        Sql insert(QStringLiteral(
            "INSERT INTO pfaktury (vystaveno, splatno, zdaneno, uhrazeno, dodavatel, cfaktury, text, uhrada, "
            "zaklad5, zaklad22, dan5, dan22, pozn, userid) VALUES (:vystaveno, :splatno, :zdaneno, "
            ":uhrazeno, "
            ":dodavatel, :cfaktury, :text, :uhrada, :zaklad5, :zaklad22, :dan5, :dan22, :pozn, :userid) "
            "RETURNING id"));
        // The new id comes back from the same statement, so no second query is needed to find the
        // added row.
        const auto id = session.db.insertReturningId(bindInvoice(insert, session, invoice));
        if (!id)
            return {Outcome::Failed, 0};
        return {Outcome::Saved, int(*id)};
    }
    Sql update(QStringLiteral(
        "UPDATE pfaktury SET vystaveno = :vystaveno, splatno = :splatno, zdaneno = :zdaneno, uhrazeno = "
        ":uhrazeno, "
        "dodavatel = :dodavatel, cfaktury = :cfaktury, text = :text, uhrada = :uhrada, zaklad5 = :zaklad5, "
        "zaklad22 = :zaklad22, dan5 = :dan5, dan22 = :dan22, pozn = :pozn, userid = :userid WHERE id = :id"));
    // The id goes into the WHERE clause and is bound apart from the columns that both statements
    // share.
    update.bind("id", invoice.id);
    const auto changed = session.db.execute(bindInvoice(update, session, invoice));
    if (!changed)
        return {Outcome::Failed, invoice.id};
    // The count of changed rows tells whether the invoice still exists: 0 means that no row has
    // this id any more, which is reported as Gone and not as a failure.
    return {*changed > 0 ? Outcome::Saved : Outcome::Gone, invoice.id};
}

}  // namespace karmo
