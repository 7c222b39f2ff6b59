#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "invoicing/windows.h"

// The number series of delivery notes, one routine for every opener of a note (the case card's
// note of a visit and notes of a case, the composer's note) and for the accounting menu's setting.
//
// A note's number is eight digits without a series letter. The series row "CDodak" of `rady` holds the last
// number issued; `navsteva.dodak` the number of the note that covers the visit (empty: none). An opener
// proposes the next number, lets the user change it, refuses a number that is not a whole number
// or that a visit already holds, prints, and on the user's word stores what it printed: the
// numbers on exactly the visits printed, and the series raised to the last of them, in one unit of
// work. Nothing else writes that row.
namespace karmo {

class Session;

// The number as printed and stored: eight digits ("%.8d").
QString DeliveryNoteNumberText(int number);

// The number an opener proposes: the last number issued + 1, as printed. Nothing after a failed
// statement (reported).
std::optional<QString> ProposeDeliveryNoteNumber(Session& session);

// The typed number of the first of `count` notes, when it is a whole number and no visit holds any
// of the numbers from it to the last note's. A text that is not a whole number is refused with
// "Číslo dodacího listu musí být celé čislo", a number a visit holds with a message naming it;
// nothing after a refusal or a failed statement (reported).
std::optional<int> CheckDeliveryNoteNumber(Session& session, const QString& typed, int count = 1);

// The notes of `visitIds` in their order, numbered from `first` up by one per visit.
QList<invoicing::PrintedDeliveryNote> NumberDeliveryNotes(int first, const QList<int>& visitIds);

// Stores the printed notes in one unit of work: each visit gets its note's number, and the series
// is raised to the highest number stored when that is above it (it never goes back). A number
// that another visit holds meanwhile (another workstation stored it since the check), or a visit
// that meanwhile got another note or is gone, refuses the whole store with a message naming the
// number: nothing is stored then. A visit stored again with the number it holds keeps it, and the
// series is raised as for a new one. True when stored; true and nothing written for no notes.
bool StoreDeliveryNotes(Session& session, const QList<invoicing::PrintedDeliveryNote>& printed);

// The accounting menu's setting of the series: the last number issued (nothing after a failed
// statement, reported), and the last number set as the user typed it.
std::optional<int> ReadLastDeliveryNoteNumber(Session& session);
bool SetLastDeliveryNoteNumber(Session& session, int number);

}  // namespace karmo
