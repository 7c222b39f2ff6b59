/*
 * Describes the read of a period's notes, turns its rows into texts and flags, and cancels a note
 * by its number. The row functions look columns up by the names the query selects, such as the
 * alias pjmeno, so the two must change together. Only the cancelling runs a statement; the query
 * goes back to the caller.
 */
#include "sales/delivery_notes.h"

#include "core/base/session.h"
#include "core/db/database.h"
#include "sales/report_texts.h"

namespace karmo {

namespace {

struct DeliveryNotesTexts {
    Q_DECLARE_TR_FUNCTIONS(karmo::DeliveryNotesTexts)
};

// A NULL, or a name the record lacks, gives an empty string and no error.
QString dnField(const QSqlRecord& row, const char* field) {
    return row.value(QString::fromLatin1(field)).toString();
}

}  // namespace

DeliveryNotesQuery DeliveryNotesListQuery(const QDate& from, const QDate& to) {
    DeliveryNotesQuery q;
    // The owner or patient of a visit may be gone: the visit is listed with empty texts.
    q.paging = ListPaging{
        .columns =
            QStringLiteral("navsteva.id, navsteva.datum, navsteva.dodak, navsteva.doklad, navsteva.C_dph, "
                           "navsteva.C_celkem, majitel.prijmeni, majitel.jmeno, pacient.druh, "
                           "pacient.rasa, pacient.jmeno AS pjmeno"),
        .from = QStringLiteral("navsteva LEFT JOIN majitel ON majitel.id = navsteva.Majitel "
                               "LEFT JOIN pacient ON pacient.id = navsteva.Pacient"),
        .id = QStringLiteral("navsteva.id")};
    // The upper bound is exclusive, so dluntil has to lie past every time of the last day. A NULL
    // dodak fails the comparison too and stays out.
    q.condition =
        QStringLiteral("navsteva.datum >= :dlfrom AND navsteva.datum < :dluntil AND navsteva.dodak <> ''");
    q.values = {{QStringLiteral("dlfrom"), PeriodStart(from)}, {QStringLiteral("dluntil"), PeriodUntil(to)}};
    q.order = {QStringLiteral("navsteva.datum"), QStringLiteral("navsteva.dodak")};
    return q;
}

QString DeliveryNotePayerText(const QSqlRecord& row) {
    return dnField(row, "prijmeni") + u' ' + dnField(row, "jmeno");
}

// A herd keeps its farm in rasa and its stable in pjmeno, the fields that hold breed and name for
// a single animal.
QString DeliveryNotePatientText(const QSqlRecord& row) {
    if (IsHerdPatient(dnField(row, "druh")))
        return DeliveryNotesTexts::tr("Farma: ") + dnField(row, "rasa") + DeliveryNotesTexts::tr("  Stáj: ") +
               dnField(row, "pjmeno");
    return dnField(row, "druh") + u' ' + dnField(row, "rasa") + u' ' + dnField(row, "pjmeno");
}

QString DeliveryNoteTimeText(const QSqlRecord& row) {
    return row.value(QStringLiteral("datum")).toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
}

bool DeliveryNoteBilled(const QSqlRecord& row) {
    return !dnField(row, "doklad").isEmpty();
}

bool DeliveryNoteWithVat(const QSqlRecord& row) {
    return row.value(QStringLiteral("C_dph")).toDouble() > 0;
}

DeliveryNoteCancel CancelDeliveryNote(Session& session, const QString& number) {
    // The test of billing and the clearing are one statement, so a visit billed on another
    // workstation since the list was read keeps its number.
    const auto cleared = session.db.execute(
        Sql(QStringLiteral("UPDATE navsteva SET dodak = '' WHERE dodak = :number AND NOT EXISTS "
                           "(SELECT 1 FROM navsteva b WHERE b.dodak = :billed AND b.doklad <> '')"))
            .bind("number", number)
            .bind("billed", number));
    if (!cleared)
        return DeliveryNoteCancel::Failed;
    // With three visits on the note and one of them billed, NOT EXISTS fails for all three and the
    // count 0 gives Billed; with none billed the count is 3.
    return *cleared > 0 ? DeliveryNoteCancel::Cancelled : DeliveryNoteCancel::Billed;
}

}  // namespace karmo
