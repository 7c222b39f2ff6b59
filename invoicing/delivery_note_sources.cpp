/*
 * Fills the delivery note model from two sources: visits read from the database, and a document
 * draft held in memory. Both paths start from DeliveryNoteSetOf for what all notes of a print
 * share, then append notes whose lines and totals are already computed, so the layouts only format
 * them. The report classes and DraftDeliveryNoteReport wrap these functions in readers that run
 * when a document is built, not when the report is created. The readers hold the session by
 * reference, so it must outlive the report.
 */
#include "invoicing/delivery_note_sources.h"

#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// The lines of one item table of a visit; nullopt on failure (reported). The table comes from
// the fixed list of the caller.
std::optional<QList<DeliveryNoteLine>> dsLines(Session& session, const char* table, int visitId,
                                               DeliveryNoteLayout layout) {
    // Only "leky" is asked for the column sarze, so the batch may be read from a row only under
    // this flag.
    const bool drugs = QLatin1String(table) == QLatin1String("leky");
    const QString order =
        layout == DeliveryNoteLayout::VatPayer ? QStringLiteral("dph, cis") : QStringLiteral("cis");
    const auto rows = session.db.select(
        Sql(QStringLiteral("SELECT nazev, pocet, cena, dph, celkem, kus%1 FROM %2 "
                           "WHERE navsteva = :v ORDER BY %3")
                .arg(drugs ? QStringLiteral(", sarze") : QString(), QLatin1String(table), order))
            .bind("v", visitId));
    if (!rows)
        return std::nullopt;
    QList<DeliveryNoteLine> lines;
    for (const Row& row : *rows) {
        DeliveryNoteLine l;
        l.name = row.value("nazev").toString();
        if (drugs) {
            const QString batch = row.value("sarze").toString();
            // A name "X" with batch "123" becomes "X č.š.:123"; a name that already contains the
            // mark stays as it is, so the batch is not printed twice.
            if (!batch.isEmpty() && !l.name.contains(QStringLiteral("č.š.:")))
                l.name += QStringLiteral(" č.š.:") + batch;
        }
        l.count = row.value("pocet").toDouble();
        l.unitPrice = row.value("cena").toDouble();
        l.vatRate = row.value("dph").toDouble();
        l.total = row.value("celkem").toDouble();
        // Each line is rounded by itself and the note later sums the rounded values: 10.05 at 21 %
        // is 12.1605 and counts as 12.16.
        l.totalWithVat = RoundToHundredth((1 + l.vatRate / 100) * l.total);
        l.herdAnimal = row.value("kus").toString();
        lines.append(l);
    }
    return lines;
}

// The value of a grid cell as the composer shows it.
double dsCell(const QString& text) {
    return text.trimmed().replace(u',', u'.').toDouble();
}

}  // namespace

std::optional<DeliveryNoteSet> ReadVisitDeliveryNotes(Session& session,
                                                      const invoicing::DeliveryNotesRequest& request,
                                                      DeliveryNoteLayout layout) {
    const bool oneVisit = request.visitId != 0;
    // COALESCE lets a NULL count as empty, so both forms mean "not on a note or document yet". The
    // order decides which visit gets which number; id + 0 compares ids as numbers, so at an equal
    // datum 9 comes before 10 even if the column holds text.
    const auto visits = session.db.select(
        Sql(QStringLiteral("SELECT navsteva.id, navsteva.datum, users.jmeno FROM navsteva "
                           "JOIN users ON users.id = navsteva.userID WHERE %1 = :which "
                           "AND COALESCE(navsteva.dodak, '') = '' AND COALESCE(navsteva.doklad, '') = '' "
                           "ORDER BY navsteva.datum, navsteva.id + 0")
                .arg(oneVisit ? QStringLiteral("navsteva.id") : QStringLiteral("navsteva.pripad")))
            .bind("which", oneVisit ? request.visitId : request.caseId));
    if (!visits)
        return std::nullopt;

    DeliveryNoteSet set = DeliveryNoteSetOf(session, request.caseIdent);
    set.vatStatusLine = layout == DeliveryNoteLayout::NonPayer;
    // With firstNumber 41, three visits get 41, 42 and 43. A visit without any lines still makes a
    // note and uses up a number.
    int number = request.firstNumber;
    for (const Row& row : *visits) {
        DeliveryNote note;
        note.visitId = row.value("id").toInt();
        note.number = number++;
        note.visitAt = row.value("datum").toDateTime();
        note.dateText = note.visitAt->toString(QStringLiteral("dd.MM.yyyy"));
        note.vet = row.value("jmeno").toString();
        // The order of the tables is the order of the printed lines. One failed table gives up the
        // whole set, so no note is printed with a part of its lines.
        for (const char* table : {"vykony", "leky", "pzt"}) {
            const auto lines = dsLines(session, table, note.visitId, layout);
            if (!lines)
                return std::nullopt;
            note.lines += *lines;
        }
        for (const DeliveryNoteLine& l : note.lines) {
            note.totalWithoutVat += l.total;
            note.totalWithVat += l.totalWithVat;
        }
        note.total = note.totalWithoutVat;
        set.notes.append(note);
    }
    return set;
}

// Works from memory alone, without a statement that could fail. visitAt stays unset, so no date
// row is printed above the lines, and the empty identifier keeps the PID out of the patient line.
DeliveryNoteSet DraftDeliveryNote(const Session& session, const InvoiceDraft& draft, int number) {
    DeliveryNoteSet set = DeliveryNoteSetOf(session, QString());
    // The notes of a state-order case print the drugs without their batches.
    const bool stateOrder = session.CurrentCase.Kind == QStringLiteral("S");
    DeliveryNote note;
    note.visitId = draft.visitId;
    note.number = number;
    note.dateText = draft.visitsText;
    note.vet = session.CurrentUser.UserName;
    note.message = draft.header.message.join(u'\n');
    for (const DraftItem& item : draft.items) {
        DeliveryNoteLine l;
        l.name = item.name;
        if (item.kind == u'L' && !item.batch.isEmpty() && !stateOrder)
            l.name += QStringLiteral(" č.š.:") + item.batch;
        // The numbers are taken back from the cell texts, not from the item's own values, so the
        // note repeats what the grid shows, with its rounding.
        l.count = dsCell(ItemColumnText(item, 1));
        l.unitPrice = dsCell(ItemColumnText(item, 2));
        l.vatRate = dsCell(ItemColumnText(item, 3));
        l.total = dsCell(ItemColumnText(item, 4));
        // As printed, so that the note's total is the sum of what its lines show.
        l.totalWithVat = dsCell(FormatTwoDecimals(l.total * (1 + l.vatRate / 100)));
        l.herdAnimal = ItemColumnText(item, 9);
        note.totalWithVat += l.totalWithVat;
        note.lines.append(l);
    }
    // Comes from the summary instead of adding up the lines; formatting and parsing it back cuts
    // it to the two decimals that are printed.
    note.totalWithoutVat = dsCell(FormatTwoDecimals(draft.summary.total.base));
    // With 1235 to pay and halire of 0.40 the note shows 1234.60.
    note.total = draft.amounts.toPay - draft.amounts.halire;
    set.notes.append(note);
    return set;
}

std::unique_ptr<DeliveryNoteReport> DraftDeliveryNoteReport(const Session& session, const InvoiceDraft& draft,
                                                            int number) {
    // The draft is copied because the reader runs later, when the caller's draft may have changed
    // or gone. The layout argument is ignored: the lines keep the grid's order in both layouts.
    auto read = [&session, draft, number](DeliveryNoteLayout) -> std::optional<DeliveryNoteSet> {
        return DraftDeliveryNote(session, draft, number);
    };
    if (draft.regime.VatPayer)
        return std::make_unique<TfrepDodaciList>(read);
    return std::make_unique<TfrepDodList>(read);
}

// The request is copied into the reader, while the visits are queried anew for each document. A
// visit that got a note number in between is therefore missing from the next one.
TfrepDodaciListy::TfrepDodaciListy(Session& session, const invoicing::DeliveryNotesRequest& request)
    : TfrepDodaciList([&session, request](DeliveryNoteLayout layout) {
          return ReadVisitDeliveryNotes(session, request, layout);
      }) {}

TfrepDodListy::TfrepDodListy(Session& session, const invoicing::DeliveryNotesRequest& request)
    : TfrepDodList([&session, request](DeliveryNoteLayout layout) {
          return ReadVisitDeliveryNotes(session, request, layout);
      }) {}

}  // namespace karmo
