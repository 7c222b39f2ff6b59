/*
 * Builds the four shared dialogs together and hands out references to them. The calendar comes
 * first because fObdobi_ and fObcasi_ are constructed with a reference to it. The accessors need
 * the dialogs alive.
 */
#include "core/dialogs/shared_dialogs.h"

#include "core/dialogs/calendar_dialog.h"
#include "core/dialogs/count_price_vat_dialog.h"
#include "core/dialogs/period_dialog.h"

namespace karmo {

SharedDialogs::SharedDialogs(Session& session, QWidget* owner)
    : fKalendar_(new TfKalendar(session, owner)),
      fObdobi_(new TfObdobi(session, *fKalendar_, owner)),
      fPocet1_(new TfPocet1(session, owner)),
      fObcasi_(new TfObcasi(session, *fKalendar_, owner)) {}

TfKalendar& SharedDialogs::fKalendar() {
    return *fKalendar_;
}

TfObdobi& SharedDialogs::fObdobi() {
    return *fObdobi_;
}

TfPocet1& SharedDialogs::fPocet1() {
    return *fPocet1_;
}

TfObcasi& SharedDialogs::fObcasi() {
    return *fObcasi_;
}

SharedDialogs::~SharedDialogs() {
    // The period dialogs use the calendar, so it goes last.
    delete fObcasi_.data();
    // A dialog that went with its owner window reads as null here, and deleting null does nothing.
    delete fPocet1_.data();
    delete fObdobi_.data();
    delete fKalendar_.data();
}

}  // namespace karmo
