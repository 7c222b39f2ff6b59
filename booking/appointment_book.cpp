/*
 * Reads one day of `schedule` into rows and derives from them what the book shows and offers.
 * Records become AppointmentRow values in one place, and the look of a cell and the popup's items
 * are then computed from such a row without touching the database. RowOfAppointment and
 * IdAfterDelete work as a pair: one names the row to stand on by id, the other finds that id again
 * after the day has been reread. Failed day reads are kept apart from empty days.
 */
#include "booking/appointment_book.h"

#include "core/base/colours.h"
#include "core/base/session.h"
#include "core/base/texts.h"

namespace karmo {

QString AppointmentRow::cas1() const {
    return nacas ? datum.toString(QStringLiteral("hh:mm")) : QString();
}

// Fetches by column name, so the order in a query is free, but each query feeding this must select
// all ten columns.
AppointmentRow AppointmentFromRecord(const Row& r) {
    AppointmentRow row;
    row.id = r.value(QStringLiteral("id")).toInt();
    row.datum = r.value(QStringLiteral("datum")).toDateTime();
    // Only exactly 1 means booked for a time, while any nonzero ceka below marks a waiting row.
    row.nacas = r.value(QStringLiteral("nacas")).toInt() == 1;
    row.pracoviste = r.value(QStringLiteral("pracoviste")).toInt();
    row.text = r.value(QStringLiteral("text")).toString();
    row.majitel = r.value(QStringLiteral("majitel")).toInt();
    row.pacient = r.value(QStringLiteral("pacient")).toInt();
    row.pripad = r.value(QStringLiteral("pripad")).toInt();
    row.navsteva = r.value(QStringLiteral("navsteva")).toInt();
    row.ceka = r.value(QStringLiteral("ceka")).toInt() != 0;
    return row;
}

Sql AppointmentDayQuery(const QDate& day) {
    // The upper bound is excluded, so 23:59:59 still belongs to the day and the next midnight does
    // not. nacas DESC puts 1 before 0.
    return Sql("SELECT id, datum, nacas, pracoviste, text, majitel, pacient, pripad, navsteva, ceka "
               "FROM schedule WHERE datum >= :den AND datum < :den1 ORDER BY nacas DESC, datum, id")
        .bind("den", QDateTime(day, QTime(0, 0)))
        .bind("den1", QDateTime(day.addDays(1), QTime(0, 0)));
}

std::optional<QList<AppointmentRow>> ReadAppointmentDay(Database& db, const QDate& day) {
    QList<AppointmentRow> rows;
    // Rows already collected are dropped if the read fails, so the caller does not show half a
    // day.
    if (!db.forEachRow(AppointmentDayQuery(day), [&](const Row& r) {
            rows << AppointmentFromRecord(r);
            return true;
        }))
        return std::nullopt;
    return rows;
}

int RowOfAppointment(const QList<AppointmentRow>& rows, int id) {
    if (rows.isEmpty())
        return -1;
    // With the ids 7, 9, 12, looking for 9 gives 1 and looking for 99 gives 0.
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].id == id)
            return i;
    return 0;
}

int IdAfterDelete(const QList<AppointmentRow>& rows, int index) {
    // With the ids 7, 9, 12, deleting index 1 gives 12. Deleting index 2 gives 0, which
    // RowOfAppointment then turns into the first row.
    return index >= 0 && index + 1 < rows.size() ? rows[index + 1].id : 0;
}

bool DeleteAppointment(Database& db, int id) {
    return db.execute(Sql("DELETE FROM schedule WHERE id = :id").bind("id", id)).has_value();
}

// Selection wins over the workplace's colour. The colour array ends at index 10, so the cash
// desk's 11 must not be used as an index and gets its own red; any other number leaves the colour
// unset.
AppointmentCellLook OrderGridCellLook(const AppointmentRow& row, const std::array<int, 11>& colours,
                                      bool selected) {
    AppointmentCellLook look;
    if (selected)
        look.colour = QColor(Qt::white);
    else if (row.pracoviste >= 1 && row.pracoviste <= 10)
        look.colour = NoteColour(colours[row.pracoviste]);
    else if (row.pracoviste == kCashDeskWorkplace)
        look.colour = QColor(Qt::red);
    // Italic marks a booking made outside the card index.
    look.italic = row.majitel <= 0;
    // A waiting row is bold only.
    if (row.ceka) {
        // Clears the italic set above, so a waiting row without an owner is not drawn in both
        // styles.
        look.italic = false;
        look.bold = true;
    }
    return look;
}

CardIndexSelection ReadCardIndexSelection(Session& s) {
    CardIndexSelection selection;
    selection.ownerId = s.CurrentOwner.Id;
    selection.patientId = s.CurrentPatient.Id;
    // Without a patient there is nothing to look up, and both marks stay false. They stay false
    // after a failed read as well.
    if (selection.patientId <= 0)
        return selection;
    const auto patient = s.db.selectFirst(Sql("SELECT dead, (SELECT COUNT(*) FROM pripady WHERE pacient = "
                                              "p.id) FROM pacient p WHERE p.id = :id")
                                              .bind("id", selection.patientId));
    if (patient && *patient) {
        selection.patientDead = (*patient)->value(0).toInt() != 0;
        selection.patientHasCases = (*patient)->value(1).toInt() > 0;
    }
    return selection;
}

std::array<OrderItemState, kOrderItemCount> PopupMenu2Items(const AppointmentRow* row,
                                                            const CardIndexSelection& sel, bool mayTreat,
                                                            bool invoiceThere) {
    std::array<OrderItemState, kOrderItemCount> items;
    // The two card-index bookings depend on what the card index has selected, not on the book's
    // row, so they work on an empty day too.
    const bool patientChosen = sel.ownerId > 0 && sel.patientId > 0 && !sel.patientDead;
    items[miOrder0] = {tr("Objednat nový případ"), patientChosen};
    items[miOrder1] = {tr("Objednat další návštěvu v případu"), patientChosen && sel.patientHasCases};
    items[miOrder2] = {tr("Nová objednávka mimo kartotéku"), true};
    // False for a null row, so the tests below ask for the row as well as for !cashDesk.
    const bool cashDesk = row && row->pracoviste == kCashDeskWorkplace;
    items[miOrder3] = {tr("Změna objednávky"), row && !cashDesk};
    items[miOrder4] = {tr("Zrušit objednávku"), row && !cashDesk};

    QString find = tr("Založit kartu majitele");
    QString create = tr("Vytvořit případ/návštěvu ");
    if (row && row->pacient > 0) {
        find = tr("Najít pacienta");
        create = tr("Vytvořit pripad a návštěvu");
    }
    // Comes second on purpose: a row with a case normally has a patient too, and the case captions
    // must replace the patient's. With pacient 5 and pripad 0 the captions speak of the patient,
    // with pripad 8 of the case.
    if (row && row->pripad > 0) {
        find = tr("Najít případ");
        create = row->ceka ? tr("Otevřít návštěvu") : tr("Vytvořit návštěvu");
    }
    items[miOrder5] = {find, row != nullptr};
    // Needs a patient, so the general caption set first for this item appears only while it is
    // disabled.
    items[miOrder6] = {create, mayTreat && row && row->pacient > 0 && !cashDesk};
    items[miOrder7] = {tr("Zaplaceno"), cashDesk};
    items[miOrder8] = {tr("Sběrná faktura"), cashDesk && invoiceThere};
    return items;
}

}  // namespace karmo
