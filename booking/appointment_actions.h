#pragma once

// The actions of the appointment book's popup that act on the selected row: cancel, find or
// create the owner, turn the row into a case or visit, reopen a waiting visit, close a cash-desk
// row. Each returns the id of the row the book then stands on (0: its first row) when the book is
// to be read again, nothing when nothing changed. No widgets here.

#include <QList>
#include <optional>

#include "booking/appointment_book.h"

namespace karmo {

struct CommandContext;

// Moves the card index to the row's owner, patient and case; false after "Majitel v kartotéce
// nenalezen!", "Pacient v kartotéce nenalezen!" or "Případ v kartotéce nenalezen!".
bool LocateAppointmentInCardIndex(CommandContext& c, const AppointmentRow& row);

// "Zrušit objednávku", after the question.
std::optional<int> CancelAppointment(CommandContext& c, const QList<AppointmentRow>& rows, int index);
// "Založit kartu majitele" for a row without patient; "Najít pacienta"/"Najít případ" otherwise.
std::optional<int> FindAppointmentOwner(CommandContext& c, const QList<AppointmentRow>& rows, int index);
// "Vytvořit …" on an appointment: a new case or visit from it; "Otevřít návštěvu" on a waiting row.
std::optional<int> CreateVisitFromAppointment(CommandContext& c, const QList<AppointmentRow>& rows,
                                              int index);
// "Zaplaceno": deletes the cash-desk row without a question.
std::optional<int> MarkAppointmentPaid(CommandContext& c, const QList<AppointmentRow>& rows, int index);
// "Sběrná faktura": the collective invoice of the row's owner from 1 January to today.
std::optional<int> CollectiveInvoiceFromAppointment(CommandContext& c, const QList<AppointmentRow>& rows,
                                                    int index);

}  // namespace karmo
