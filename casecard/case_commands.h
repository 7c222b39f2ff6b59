#pragma once

namespace karmo {

class Session;
struct CommandContext;

// The case commands of the card index: its buttons beside the case grid and the items of the case
// grid's popup menu. They act on the selection of the card index (CurrentOwner, CurrentPatient,
// CurrentCase), so a window that calls them (the appointment book, the case card, the visit lists)
// first lets the card index locate the owner, patient and case. Each checks, when it runs, the
// rights that enable its button or item, and does nothing without them. After a change the card
// index is read again (MainWindowServices::refreshCardIndex); the case card opens by its window
// name "TfKartaPripadu" with CurrentVisitId set (0: the case's first visit).

// "Nový případ": a new case with its first visit for the selected patient, then the case card.
// `appointmentId` > 0: the case is started from that appointment of the appointment book (which
// sets StartedFromAppointment around the call); the appointment goes with the new case. True when
// the case card was shown.
bool NovyPripBtnClick(CommandContext& c, int appointmentId = 0);
// "Nová návštěva": a new visit in the selected case, then the case card; `appointmentId` and the
// result as above.
bool NavstevaBtnClick(CommandContext& c, int appointmentId = 0);
// "Nová st.zak.": a new state-order case with its first visit, then the case card.
void NovaStZakBtnClick(CommandContext& c);
// "Karta případu", a double click or Enter on the case grid: the case card on the selected case.
// True when the case card was shown.
bool KartaPripBtnClick(CommandContext& c);

// "Změnit datum otevření případu".
void ChDatumPripaduClick(CommandContext& c);
// "Vakcinace", "Hospitalizace", "Hotel": mark the selected case with its kind, or take the mark off.
void VakcinaceSignClick(CommandContext& c);
void HospitalizaceClick(CommandContext& c);
void miHotelClick(CommandContext& c);
// "Smazat případ": deletes the selected case after the question; `ask` false when the case card
// calls it, having asked its own question.
void SmazatPripadClick(CommandContext& c, bool ask = true);

// Which items of the case popup menu are enabled when it opens.
struct CasePopupItems {
    bool changeOpening = false;  // "Změnit datum otevření případu"
    bool vaccination = false;    // "Vakcinace"
    bool hospital = false;       // "Hospitalizace"
    bool deleteCase = false;     // "Smazat případ"
    bool mergeCases = false;     // "Sloučit případy"
    bool hotel = true;           // "Hotel" (and the order item) stay enabled
};
// `caseCount`: the cases of the selected patient; a case is selected when CurrentCase has an id.
CasePopupItems PopupMenu1Popup(const Session& session, int caseCount);

}  // namespace karmo
