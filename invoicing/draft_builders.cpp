/*
 * Turns stored visits and their booked lines into a composed draft. Each builder starts from an
 * empty draft with the practice defaults, selects its visits, reads their lines from three tables,
 * places them with their visit and in the grid, and then sums. Documents of several visits also
 * get captions, a date range and a grouping of the grid before the sums. A failed read ends the
 * build with nullopt, so callers must test the result before using it.
 */
#include "invoicing/draft_builders.h"

#include "core/base/session.h"
#include "core/db/database.h"
#include "core/grid/rows_model.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// The columns the builders read of a visit, its attending user and its patient.
const QString kVisitColumns = QStringLiteral(
    "SELECT n.id, n.datum, n.dodak, n.doklad, n.userID, u.jmeno AS lekar, p.id AS pacient_id, p.druh, "
    "p.rasa, p.jmeno AS zvire, p.rfid FROM navsteva n LEFT JOIN users u ON u.id = n.userID ");

// The condition on `doklad` of the rows of one document: the empty number stands for the rows not
// yet billed, which may hold NULL as well as the empty text.
QString documentCondition(const QString& alias, const QString& number) {
    // The alias comes with its dot, as "n.", or empty for a query on one table. The second form
    // leaves a :doklad placeholder that withNumber must bind.
    return number.isEmpty() ? QStringLiteral(" AND COALESCE(%1doklad, '') = ''").arg(alias)
                            : QStringLiteral(" AND %1doklad = :doklad").arg(alias);
}

// Binds under the same test by which documentCondition chose its text, so placeholder and value
// appear together or not at all. Keep the two tests alike.
Sql withNumber(Sql sql, const QString& number) {
    if (!number.isEmpty())
        sql.bind("doklad", number);
    return sql;
}

// Selects the separator before the chip number, " RFID:" or " ,RFID:"; the rest of the patient
// text is the same in both styles.
enum class PatientTextStyle { Case, Owner };

// Species, breed and name are joined by single spaces, and an empty field still leaves its space.
// With a chip number 123 the Owner style ends in " ,RFID:123"; without one nothing is added.
QString patientText(const Row& r, PatientTextStyle style) {
    QString text =
        r.value("druh").toString() + u' ' + r.value("rasa").toString() + u' ' + r.value("zvire").toString();
    const QString rfid = r.value("rfid").toString();
    if (!rfid.isEmpty())
        text +=
            (style == PatientTextStyle::Owner ? QStringLiteral(" ,RFID:") : QStringLiteral(" RFID:")) + rfid;
    return text;
}

// Leaves `lines` empty; placeLines fills it once the visit's lines have been read.
DraftVisit visitOf(const Row& r, PatientTextStyle style) {
    DraftVisit v;
    v.id = r.value("id").toInt();
    v.at = r.value("datum").toDateTime();
    v.deliveryNote = r.value("dodak").toString();
    v.userId = r.value("userID").toInt();
    v.userName = r.value("lekar").toString();
    v.patientId = r.value("pacient_id").toInt();
    v.patientText = patientText(r, style);
    return v;
}

// Fills what the three tables have in common. Kind, unit price and total are left to the caller,
// because each table derives them differently.
DraftItem lineOf(const Row& r, ItemSource source) {
    DraftItem item;
    item.source = source;
    item.rowId = r.value("cis").toInt();
    item.visitId = r.value("navsteva").toInt();
    item.name = r.value("nazev").toString();
    item.count = r.value("pocet").toDouble();
    item.vatRate = r.value("dph").toDouble();
    item.unit = r.value("kus").toString();
    item.at = r.value("datum").toDateTime();
    return item;
}

// The lines of a visit that carry the number (without one: all of them), procedures, drugs
// (prescribed ones flagged), materials, each table in the order its lines were booked. The order
// is an expression so that the engine finds the few lines by the visit's index instead of walking
// the whole key.
std::optional<QList<DraftItem>> readLines(Session& session, int visitId, const std::optional<QString>& number,
                                          double coefficient) {
    // No number at all and an empty number mean different things here: nullopt adds no condition
    // and reads every line of the visit, while an empty string limits the lines to the unbilled
    // ones.
    const QString where = QStringLiteral(" WHERE navsteva = :id") +
                          (number ? documentCondition(QString(), *number) : QString()) +
                          QStringLiteral(" ORDER BY cis + 0");
    // Runs one table's select with the shared condition, so the three reads cannot differ in which
    // lines they take. The :doklad value is bound only when a number was passed in, as otherwise
    // the text has no such placeholder.
    auto read = [&](const QString& select) -> std::optional<Rows> {
        Sql sql(select + where);
        sql.bind("id", visitId);
        return session.db.select(number ? withNumber(sql, *number) : sql);
    };
    QList<DraftItem> lines;

    const auto services =
        read(QStringLiteral("SELECT cis, navsteva, datum, nazev, pocet, cena, dph, celkem, kus FROM vykony"));
    if (!services)
        return std::nullopt;
    for (const Row& r : *services) {
        DraftItem item = lineOf(r, ItemSource::Services);
        // The kind is told from the line's name alone, and the match is case-sensitive. It also
        // decides the price, since travel is not subject to the coefficient.
        const bool travel = item.name.contains(QStringLiteral("cestovné"));
        item.kind = travel ? u'C' : u'U';
        const double price = r.value("cena").toDouble();
        // The unit price is rounded before it is multiplied, so that the printed price times the
        // count gives the total. At 33.33 and coefficient 0.9 the product 29.997 becomes 30.00,
        // and three pieces come to 90.00 rather than 89.99. The stored `celkem` is not used for
        // procedures.
        item.unitPrice = RoundToHundredth(travel ? price : price * coefficient);
        item.total = item.count * item.unitPrice;
        lines.append(item);
    }

    const auto drugs = read(QStringLiteral(
        "SELECT cis, navsteva, datum, nazev, pocet, cena, dph, celkem, kus, sarze, recept FROM leky"));
    if (!drugs)
        return std::nullopt;
    for (const Row& r : *drugs) {
        const QString recept = r.value("recept").toString();
        // Rows marked with anything but "N" or "A", an empty or NULL mark included, are left out
        // of the draft altogether, both from the grid and from the visit's own lines.
        if (recept != QLatin1String("N") && recept != QLatin1String("A"))
            continue;
        DraftItem item = lineOf(r, ItemSource::Drugs);
        item.kind = u'L';
        item.unitPrice = r.value("cena").toDouble();
        item.total = r.value("celkem").toDouble();
        item.batch = r.value("sarze").toString();
        // The flag keeps the line out of the grid in placeLines, and UpdateVatSummary skips it
        // too.
        item.prescription = recept == QLatin1String("A");
        lines.append(item);
    }

    const auto materials =
        read(QStringLiteral("SELECT cis, navsteva, datum, nazev, pocet, cena, dph, celkem, kus FROM pzt"));
    if (!materials)
        return std::nullopt;
    for (const Row& r : *materials) {
        DraftItem item = lineOf(r, ItemSource::Materials);
        // Either word in the name makes the line "H" instead of "M". Only the kind changes, and
        // with it the place in the grouped grid; price and total stay as stored.
        const bool stay = item.name.contains(QStringLiteral("hospitalizace")) ||
                          item.name.contains(QStringLiteral("ustájení"));
        item.kind = stay ? u'H' : u'M';
        item.unitPrice = r.value("cena").toDouble();
        item.total = r.value("celkem").toDouble();
        lines.append(item);
    }
    return lines;
}

// Payment form and rounding have to be in the header before the draft is finished, because
// UpdateDraftAmounts reads them to round the amount to pay.
InvoiceDraft newDraft(Session& session, DraftMode mode, double coefficient, const VatRegime& regime) {
    InvoiceDraft d;
    d.mode = mode;
    d.regime = regime;
    d.header.coefficient = coefficient;
    d.header.paymentForm = session.Settings.DefaultPaymentForm;
    d.header.roundToCrowns = session.Settings.RoundBillToCrowns;
    return d;
}

// The visit dates and attending users of several visits: the first visit's date and user, every
// later user not yet named, and the last visit's date after " - " unless it is there already.
void nameVisits(InvoiceDraft& d) {
    // first() and last() need a non-empty list, and a selection may match no visit; both texts
    // then stay empty.
    if (d.visits.isEmpty())
        return;
    const QString dateFormat = QStringLiteral("dd.MM.yyyy");
    d.visitsText = d.visits.first().at.toString(dateFormat);
    d.attendingText = d.visits.first().userName;
    for (qsizetype i = 1; i < d.visits.size(); ++i) {
        if (!d.attendingText.contains(d.visits.at(i).userName))
            d.attendingText += QStringLiteral(", ") + d.visits.at(i).userName;
    }
    // Relies on the visits being in date order, which the queries of both callers ensure. Visits
    // all on one day show that date once, without a dash.
    const QString last = d.visits.last().at.toString(dateFormat);
    if (!d.visitsText.contains(last))
        d.visitsText += QStringLiteral(" - ") + last;
}

// Puts each line with its visit, and the lines that are not prescriptions into the grid.
void placeLines(InvoiceDraft& d, const QList<DraftItem>& lines) {
    // Lines are copied by value into the visit and into the grid, so captions and dates must be
    // set on them beforehand; a later change to one copy does not reach the other.
    for (const DraftItem& line : lines) {
        for (DraftVisit& v : d.visits) {
            if (v.id == line.visitId)
                v.lines.append(line);
        }
        if (!line.prescription)
            d.items.append(line);
    }
}

// The order matters: the amounts are derived from the total that the summary has just computed.
void finish(InvoiceDraft& d) {
    UpdateVatSummary(d);
    UpdateDraftAmounts(d);
}

void finishSeveral(InvoiceDraft& d) {
    nameVisits(d);
    // Grouping only reorders the grid, so the sums do not depend on it. The lines held by each
    // visit keep the order in which they were read.
    GroupItemsByVisit(d.items);
    finish(d);
}

}  // namespace

// Reads one visit with all its lines and takes the document number from the visit row instead of
// from the caller. The grid keeps the reading order, procedures, drugs, materials, because a
// single visit is not grouped, and its lines get no patient or date text.
std::optional<InvoiceDraft> BuildVisitItems(Session& session, int visitId, double coefficient,
                                            const VatRegime& regime) {
    InvoiceDraft d = newDraft(session, DraftMode::Visit, coefficient, regime);
    d.visitId = visitId;
    const auto visit = session.db.selectFirst(
        Sql(kVisitColumns + QStringLiteral("LEFT JOIN pacient p ON p.id = n.pacient WHERE n.id = :id"))
            .bind("id", visitId));
    // Two levels are tested: an empty outer optional is a failed read and ends the build, while an
    // empty inner one means that no such visit exists and the build goes on without visit data.
    if (!visit)
        return std::nullopt;
    if (*visit) {
        const Row& r = **visit;
        d.visits.append(visitOf(r, PatientTextStyle::Case));
        d.documentNumber = r.value("doklad").toString();
        d.billed = !d.documentNumber.isEmpty();
        d.visitsText = d.visits.first().at.toString(QStringLiteral("dd.MM.yyyy"));
        d.attendingText = d.visits.first().userName;
    }
    // Passing nullopt, not the visit's number, is what brings in lines whatever number they carry.
    const auto lines = readLines(session, visitId, std::nullopt, coefficient);
    if (!lines)
        return std::nullopt;
    placeLines(d, *lines);
    finish(d);
    return d;
}

namespace {

// The visits read with their lines placed, each line captioned with its visit's animal and dated by
// its own date or, with `visitDates`, by its visit's; then the draft is finished. Nothing when the
// lines of a visit could not be read.
std::optional<InvoiceDraft> withVisitLines(Session& session, InvoiceDraft d, const Rows& visits,
                                           PatientTextStyle style, double coefficient, bool visitDates) {
    for (const Row& r : visits) {
        d.visits.append(visitOf(r, style));
        // The reference stays valid through this pass, because placeLines adds to the visit's
        // lines and not to d.visits. It must not be kept across the next append, which may move
        // the list's elements.
        const DraftVisit& visit = d.visits.last();
        // The document number is passed even when empty, so an unbilled draft takes only the
        // unbilled lines of each visit.
        auto lines = readLines(session, visit.id, d.documentNumber, coefficient);
        if (!lines)
            return std::nullopt;
        for (DraftItem& line : *lines) {
            // GroupItemsByVisit recognises a run of rows by equal patient and date texts, so both
            // must be set before the lines are placed.
            line.patientText = visit.patientText;
            if (visitDates)
                line.at = visit.at;
            line.dateText = ListFieldText(line.at);
        }
        placeLines(d, *lines);
    }
    finishSeveral(d);
    return d;
}

}  // namespace

std::optional<InvoiceDraft> BuildCaseItems(Session& session, int caseId, const QString& documentNumber,
                                           double coefficient, const VatRegime& regime) {
    InvoiceDraft d = newDraft(session, DraftMode::Case, coefficient, regime);
    d.caseId = caseId;
    d.documentNumber = documentNumber;
    d.billed = !documentNumber.isEmpty();
    // The number condition is applied to the visits here and once more to their lines in
    // readLines. Visits of the same time are ordered by id, which keeps the result repeatable.
    const auto visits = session.db.select(
        withNumber(Sql(kVisitColumns +
                       QStringLiteral("LEFT JOIN pacient p ON p.id = n.pacient WHERE n.pripad = :pripad") +
                       documentCondition(QStringLiteral("n."), documentNumber) +
                       QStringLiteral(" AND n.c_celkem > 0 ORDER BY n.datum, n.id + 0"))
                       .bind("pripad", caseId),
                   documentNumber));
    if (!visits)
        return std::nullopt;
    // The lines of a case are dated by their own dates.
    return withVisitLines(session, std::move(d), *visits, PatientTextStyle::Case, coefficient, false);
}

std::optional<InvoiceDraft> BuildOwnerPeriodItems(Session& session, int ownerId,
                                                  const QString& documentNumber,
                                                  const std::optional<QDateTime>& periodFrom,
                                                  const std::optional<QDateTime>& periodTo,
                                                  double coefficient, const VatRegime& regime) {
    InvoiceDraft d = newDraft(session, DraftMode::OwnerPeriod, coefficient, regime);
    d.ownerId = ownerId;
    d.documentNumber = documentNumber;
    d.periodFrom = periodFrom;
    d.periodTo = periodTo;
    d.billed = !documentNumber.isEmpty();
    // The inner join leaves out visits without a patient record, unlike the left join of the other
    // two builders. Each end of the period is optional, and its condition is added here and bound
    // below under the same test.
    QString text =
        kVisitColumns + QStringLiteral("JOIN pacient p ON p.id = n.pacient WHERE n.majitel = :majitel") +
        documentCondition(QStringLiteral("n."), documentNumber) + QStringLiteral(" AND n.c_celkem > 0");
    if (periodFrom)
        text += QStringLiteral(" AND n.datum >= :od");
    if (periodTo)
        text += QStringLiteral(" AND n.datum <= :az");
    // Visits of the same time are ordered by patient and then by id. The date must stay the first
    // key, since the visit text is made from the first and last visit.
    Sql sql = withNumber(Sql(text + QStringLiteral(" ORDER BY n.datum, p.id, n.id")), documentNumber);
    sql.bind("majitel", ownerId);
    if (periodFrom)
        sql.bind("od", *periodFrom);
    if (periodTo)
        sql.bind("az", *periodTo);
    const auto visits = session.db.select(sql);
    if (!visits)
        return std::nullopt;
    // The lines of a visit are dated by their visit.
    return withVisitLines(session, std::move(d), *visits, PatientTextStyle::Owner, coefficient, true);
}

// Reads everything from the database again instead of scaling the draft's prices, which are
// already rounded and may carry an earlier coefficient. Case and owner drafts are rebuilt from
// unbilled work, as they pass an empty number. What the user had set in the old draft is then
// carried over.
std::optional<InvoiceDraft> RebuildWithCoefficient(Session& session, const InvoiceDraft& draft,
                                                   double coefficient) {
    std::optional<InvoiceDraft> rebuilt;
    switch (draft.mode) {
        case DraftMode::Visit:
            rebuilt = BuildVisitItems(session, draft.visitId, coefficient, draft.regime);
            break;
        case DraftMode::Case:
            rebuilt = BuildCaseItems(session, draft.caseId, QString(), coefficient, draft.regime);
            break;
        case DraftMode::OwnerPeriod:
            rebuilt = BuildOwnerPeriodItems(session, draft.ownerId, QString(), draft.periodFrom,
                                            draft.periodTo, coefficient, draft.regime);
            break;
    }
    if (!rebuilt)
        return std::nullopt;
    rebuilt->header = draft.header;
    // The copied header brings the old coefficient with it, so the new one has to be set after the
    // copy.
    rebuilt->header.coefficient = coefficient;
    rebuilt->currentVisitId = draft.currentVisitId;
    rebuilt->payerLines = draft.payerLines;
    rebuilt->patientLine = draft.patientLine;
    rebuilt->amounts.fromAdvance = draft.amounts.fromAdvance;
    if (const auto line = ServiceDiscountLine(coefficient))
        rebuilt->header.message.append(*line);
    // The builder computed the amounts with the practice's default payment form and no advance.
    // They are computed again now that the draft's own header and advance are in place; the VAT
    // summary does not depend on either.
    UpdateDraftAmounts(*rebuilt);
    return rebuilt;
}

}  // namespace karmo
