#pragma once

#include <QString>
#include <optional>

// The collective invoice ("Sběrná faktura"): all unbilled visits of one owner over a period on one
// document, for a farm or a regular client who pays monthly or yearly. The handler checks that no
// workstation has a case card of the owner open, that the user may bill, and the period; the
// document composer then composes, prints and posts the document, and the variant's follow-up
// report shows what it billed.
namespace karmo {

struct CommandContext;

// The ten items of the submenu, in menu order: the even ones ask for the period, the odd ones bill
// the current year up to today.
enum CollectiveInvoiceVariant : int {
    CollectivePeriod = 0,                        // "za období"
    CollectiveYear = 1,                          // "souhrnná za rok"
    CollectivePeriodNoteOverview = 2,            // "... s přehledem dodacích listů"
    CollectiveYearNoteOverview = 3,
    CollectivePeriodNotes = 4,                   // "... s dodacími listy"
    CollectiveYearNotes = 5,
    CollectivePeriodPerAnimal = 6,               // "... s rozpisem položek na zvířata"
    CollectiveYearPerAnimal = 7,
    CollectivePeriodPerHerdHead = 8,             // "... s rozpisem položek na kusy chovu"
    CollectiveYearPerHerdHead = 9,
    CollectiveFromAppointmentBook = -1,          // the cash-desk row: the year, no follow-up report
};

// Runs the collective invoice of the owner `ownerId` in the variant. The number of the document
// posted, empty when nothing was posted (refused, cancelled, or the composer closed without
// posting).
QString SFakturaClick(CommandContext& c, int variant, int ownerId);

}  // namespace karmo
