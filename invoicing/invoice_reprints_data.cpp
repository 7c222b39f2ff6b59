/*
 * Rebuilds a StoredInvoice from the database. Both public readers use the same journal select with
 * a different condition and pass each row to rdComplete, which adds payer, item lines, visits,
 * attending users and message. The order of these steps matters: rdVisits sums the items that
 * rdLines loaded, by the rates that rdInvoiceOf copied from the row. A failed statement travels up
 * as false or an empty optional, so a caller receives complete invoices or none.
 */
#include "invoicing/invoice_reprints_data.h"

#include <QTime>

#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/routines.h"
#include "invoicing/document_composer.h"
#include "invoicing/document_posting.h"

namespace karmo {

namespace {

// The journal row with its client (the client's first name under `jmeno`) and the issuing user's
// name under `jmeno_1`.
const QString kRdDocument = QStringLiteral(
    "SELECT u.id, u.doklad, u.forma, u.datum1, u.datum2, u.datum3, u.uhrada, u.kuhrade, u.zaloha, u.halire, "
    "u.DPHL, u.DPHH, u.kurs, u.pid, u.platistat, u.platce, u.zaklad0, u.zaklad5, u.zaklad22, u.dan0, "
    "u.dan5, u.dan22, u.zaklad, u.cdph, m.titul, m.jmeno, m.prijmeni, m.dodatek1, m.dodatek2, m.ulice, "
    "m.cp, m.psc, m.obec, m.ICO, m.DIC, m.tel1, m.tel2, m.fax, us.jmeno AS jmeno_1 "
    "FROM uhrady u JOIN majitel m ON m.id = u.majitel JOIN users us ON us.id = u.userID ");

// The billed lines of each item table by the number. The order is an expression so that the
// engine finds the few lines by the number's index instead of walking the whole key.
const QString kRdServices = QStringLiteral(
    "SELECT cis, navsteva, nazev, pocet, cena, dph, celkem FROM vykony WHERE doklad = :doklad "
    "ORDER BY cis + 0");
// Unlike the other two selects, this one also filters on recept, so rows with another value reach
// neither the printed lines nor itemsTotal. The columns must stay alike in all three, because
// rdLines reads them by name in one loop.
const QString kRdDrugs = QStringLiteral(
    "SELECT cis, navsteva, nazev, pocet, cena, dph, celkem FROM leky WHERE doklad = :doklad "
    "AND recept = 'N' ORDER BY cis + 0");
const QString kRdMaterials = QStringLiteral(
    "SELECT cis, navsteva, nazev, pocet, cena, dph, celkem FROM pzt WHERE doklad = :doklad "
    "ORDER BY cis + 0");

double rdNumber(const Row& r, const char* column) {
    return r.value(QLatin1String(column)).toDouble();
}

QString rdText(const Row& r, const char* column) {
    return r.value(QLatin1String(column)).toString();
}

// Takes over what the joined row itself holds and runs no query. Payer lines, items, visits,
// attending users and message are still empty afterwards.
StoredInvoice rdInvoiceOf(const Row& r) {
    StoredInvoice d;
    d.id = r.value(QStringLiteral("id")).toLongLong();
    d.number = rdText(r, "doklad");
    d.paymentForm = rdText(r, "forma");
    d.issued = r.value(QStringLiteral("datum1")).toDateTime();
    d.due = r.value(QStringLiteral("datum2")).toDateTime();
    d.supply = r.value(QStringLiteral("datum3")).toDateTime();
    d.paid = rdNumber(r, "uhrada");
    d.toPay = rdNumber(r, "kuhrade");
    d.advance = rdNumber(r, "zaloha");
    d.halire = rdNumber(r, "halire");
    d.euroRate = rdNumber(r, "kurs");
    d.reducedRate = rdNumber(r, "DPHL");
    d.standardRate = rdNumber(r, "DPHH");
    // The split is copied as stored and not recalculated from the items, so a later change to a
    // billed line does not alter the recap.
    d.split = {.zaklad0 = rdNumber(r, "zaklad0"),
               .zaklad5 = rdNumber(r, "zaklad5"),
               .zaklad22 = rdNumber(r, "zaklad22"),
               .dan0 = rdNumber(r, "dan0"),
               .dan5 = rdNumber(r, "dan5"),
               .dan22 = rdNumber(r, "dan22"),
               .zaklad = rdNumber(r, "zaklad"),
               .cdph = rdNumber(r, "cdph")};
    d.caseIdent = rdText(r, "pid");
    // The select returns two names, the client's and the user's; the alias jmeno_1 is what keeps
    // the issuer apart from the client.
    d.issuer = rdText(r, "jmeno_1");
    return d;
}

// The client's block, or the paying administration's four lines (a missing one says so).
bool rdPayer(Session& session, const Row& r, StoredInvoice& d) {
    // The flag is compared as text. Only the administration needs another lookup, by platce, so
    // only this branch can fail; the client's lines come from the row already at hand.
    if (rdText(r, "platistat") == QLatin1String("1")) {
        const auto lines = AdministrationPayerLines(session, r.value(QStringLiteral("platce")).toInt());
        if (!lines)
            return false;
        d.payerLines = *lines;
        return true;
    }
    d.payerLines = OwnerPayerLines(PayerOfRow(r));
    return true;
}

bool rdLines(Session& session, StoredInvoice& d) {
    // The order of the tables becomes the order of d.items, and so the printed order within a
    // visit: services, drugs, materials. The pairs refer to the query texts without copying them.
    const std::pair<ItemSource, const QString&> tables[] = {{ItemSource::Services, kRdServices},
                                                            {ItemSource::Drugs, kRdDrugs},
                                                            {ItemSource::Materials, kRdMaterials}};
    for (const auto& [source, select] : tables) {
        const auto rows = session.db.select(Sql(select).bind("doklad", d.number));
        if (!rows)
            return false;
        for (const Row& r : *rows) {
            DraftItem item;
            item.source = source;
            item.rowId = r.value(QStringLiteral("cis")).toInt();
            item.visitId = r.value(QStringLiteral("navsteva")).toInt();
            item.name = rdText(r, "nazev");
            item.count = rdNumber(r, "pocet");
            item.unitPrice = rdNumber(r, "cena");
            item.vatRate = rdNumber(r, "dph");
            item.total = rdNumber(r, "celkem");
            d.items.append(item);
            // Adds to whatever is already there, as does the append above, so this must run once
            // on a freshly made invoice.
            d.itemsTotal += item.total;
        }
    }
    return true;
}

// Needs d.items and the two rates filled in beforehand; with an empty item list both bases of each
// visit would stay 0.
bool rdVisits(Session& session, StoredInvoice& d) {
    const auto rows = session.db.select(
        Sql("SELECT n.id, n.datum, n.dodak, n.c_celkem, p.id AS zvire, p.druh, p.rasa, p.jmeno, p.rfid "
            "FROM navsteva n LEFT JOIN pacient p ON p.id = n.pacient WHERE n.doklad = :doklad "
            "ORDER BY n.datum, n.id + 0")
            .bind("doklad", d.number));
    if (!rows)
        return false;
    for (const Row& r : *rows) {
        StoredInvoiceVisit v;
        v.id = r.value(QStringLiteral("id")).toInt();
        v.at = r.value(QStringLiteral("datum")).toDateTime();
        v.deliveryNote = rdText(r, "dodak");
        v.total = rdNumber(r, "c_celkem");
        // The patient is joined with a LEFT JOIN, so a visit without a matching one is still
        // returned. Its id is null then, and the patient text stays empty instead of consisting of
        // blanks.
        if (!r.isNull(QStringLiteral("zvire"))) {
            v.patientText = rdText(r, "druh") + u' ' + rdText(r, "rasa") + u' ' + rdText(r, "jmeno");
            const QString rfid = rdText(r, "rfid");
            if (!rfid.isEmpty())
                v.patientText += QStringLiteral(", RFID: ") + rfid;
        }
        // Exact comparisons of the stored rates: a line at another rate is in neither sum.
        for (const DraftItem& item : d.items) {
            // With rates of 12 and 21, items of 50 at 12, 100 at 21 and 30 at 0 give a reduced
            // base of 50 and a standard base of 100. The two tests are independent: if both rates
            // are equal, a matching item counts in both sums.
            if (item.visitId != v.id)
                continue;
            if (item.vatRate == d.reducedRate)
                v.reducedBase += item.total;
            if (item.vatRate == d.standardRate)
                v.standardBase += item.total;
        }
        d.visits.append(v);
        // Sums the visits' stored totals, separately from itemsTotal, which comes from the item
        // rows.
        d.visitsTotal += v.total;
    }
    return true;
}

// The users of the visits that charged something, each named once.
bool rdAttending(Session& session, StoredInvoice& d) {
    // Outside mode 0 no query runs and attending stays empty, which still counts as success.
    if (session.Settings.InstitutionMode != 0)
        return true;
    const auto rows =
        session.db.select(Sql("SELECT us.jmeno FROM navsteva n LEFT JOIN users us ON us.id = n.userID "
                              "WHERE n.doklad = :doklad AND n.c_celkem > 0 ORDER BY n.datum, n.id + 0")
                              .bind("doklad", d.number));
    if (!rows)
        return false;
    // The names follow the order of the visits: visits by A, B and A again give "A, B".
    for (qsizetype i = 0; i < rows->size(); ++i) {
        const QString name = rows->at(i).value(0).toString();
        if (i == 0)
            d.attending = name;
        else if (!d.attending.contains(name))
            d.attending += QStringLiteral(", ") + name;
    }
    return true;
}

bool rdMessage(Session& session, StoredInvoice& d) {
    // The message is looked up by the journal row's id, not by the document number, so rdInvoiceOf
    // must have run.
    const auto message = ReadDocumentMessage(session, d.id);
    if (!message)
        return false;
    d.message = *message;
    return true;
}

std::optional<StoredInvoice> rdComplete(Session& session, const Row& r) {
    StoredInvoice d = rdInvoiceOf(r);
    // The chain stops at the first step that fails, so no later query runs and the partly filled
    // invoice is dropped.
    if (rdPayer(session, r, d) && rdLines(session, d) && rdVisits(session, d) && rdAttending(session, d) &&
        rdMessage(session, d))
        return d;
    return std::nullopt;
}

}  // namespace

// The two levels carry three outcomes: an empty outer optional for a failed statement, an empty
// inner one for no such document, otherwise the invoice.
std::optional<std::optional<StoredInvoice>> ReadStoredInvoice(Session& session, const QString& number) {
    const auto row = session.db.selectFirst(
        Sql(kRdDocument + QStringLiteral("WHERE u.doklad = :doklad")).bind("doklad", number));
    if (!row)
        return std::nullopt;
    // Returns a filled outer optional around an empty one; a plain nullopt here would be read as a
    // failed statement. The inner joins mean that a row also needs its client and user to be
    // found.
    if (!*row)
        return std::optional<StoredInvoice>{};
    auto invoice = rdComplete(session, **row);
    if (!invoice)
        return std::nullopt;
    return std::optional<StoredInvoice>{std::move(*invoice)};
}

// Reads the invoices of whole days, ordered by number. Only rows of typ 'F' are taken, a condition
// that the reader for a single number does not have.
std::optional<QList<StoredInvoice>> ReadStoredInvoices(Session& session, const QDate& from, const QDate& to) {
    // The upper limit is midnight after the last day and is itself excluded, so an invoice issued
    // at 23:59 on that day is still found. When both dates are equal, the range covers that one
    // day.
    const auto rows = session.db.select(
        Sql(kRdDocument +
            QStringLiteral("WHERE u.datum1 >= :od AND u.datum1 < :do AND u.typ = 'F' ORDER BY u.doklad"))
            .bind("od", QDateTime(from, QTime(0, 0)))
            .bind("do", QDateTime(to.addDays(1), QTime(0, 0))));
    if (!rows)
        return std::nullopt;
    QList<StoredInvoice> invoices;
    for (const Row& r : *rows) {
        auto invoice = rdComplete(session, r);
        // One invoice that cannot be completed discards the whole list, so a period is not printed
        // with gaps.
        if (!invoice)
            return std::nullopt;
        invoices.append(std::move(*invoice));
    }
    return invoices;
}

}  // namespace karmo
