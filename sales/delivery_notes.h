#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "core/grid/list_rows.h"

// The delivery notes issued in a period: a note is the number a visit carries (navsteva.dodak);
// every visit that carries the number is on the note. A note counts as billed once one of its visits
// carries a document number, and cannot be cancelled then.
namespace karmo {

class Session;

// What the list of a period reads, a window at a time: the visits from..to (both days whole) that
// carry a number, with their owner and patient, in the order of their time, number and id (read by
// the index navsteva_dodaky in that order).
struct DeliveryNotesQuery {
    ListPaging paging;
    QString condition;
    QList<QPair<QString, QVariant>> values;
    QStringList order;  // the id follows
};
DeliveryNotesQuery DeliveryNotesListQuery(const QDate& from, const QDate& to);

// The texts of a listed visit: the payer (surname and first name), the patient (species, breed and
// name, or the farm and stable of a herd) and the visit's time ("dd.mm.yyyy hh:mm").
QString DeliveryNotePayerText(const QSqlRecord& row);
QString DeliveryNotePatientText(const QSqlRecord& row);
QString DeliveryNoteTimeText(const QSqlRecord& row);
// The visit is billed: it carries a document number.
bool DeliveryNoteBilled(const QSqlRecord& row);
// The visit was created while the practice was a VAT payer: its notes print with VAT.
bool DeliveryNoteWithVat(const QSqlRecord& row);

enum class DeliveryNoteCancel { Cancelled, Billed, Failed };

// Cancels the note `number`: the number is cleared on every visit that carries it, in one
// statement that clears nothing when any of them is billed (Billed). The number is not given back
// to the series: the next note still gets the number after the last one issued. Failed after a
// failed statement (reported).
DeliveryNoteCancel CancelDeliveryNote(Session& session, const QString& number);

}  // namespace karmo
