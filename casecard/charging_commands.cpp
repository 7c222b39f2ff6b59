// The case card's buttons that move a visit on: charging it through the document composer, the
// cash desk's queue, the delivery notes, the state-order statement, and the herd's description
// and withdrawal periods. Each checks again when it runs what enabled it.
#include <QComboBox>
#include <QPlainTextEdit>

#include "casecard/card_extensions.h"
#include "casecard/case_card.h"
#include "casecard/charging.h"
#include "casecard/visit_items.h"
#include "certificates/windows.h"
#include "clients/windows.h"
#include "core/base/session.h"
#include "core/dialogs/period_dialog.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/plugin/commands.h"
#include "core/plugin/window_host.h"
#include "invoicing/windows.h"

namespace karmo {

namespace {

// Returns a pointer into the card's own visit list, so it should not be kept across a reload. The
// test for a positive id keeps a card without a selected visit from matching anything.
const CardVisit* chShownVisit(CaseCardView& card) {
    const int id = card.currentVisitId();
    for (const CardVisit& v : card.visits()) {
        if (v.id == id && id > 0)
            return &v;
    }
    return nullptr;
}

// Serves both charge buttons; only the mode differs. It gathers what ChargeRequest needs, opens
// the composer and, after a posting, brings the stored totals and the card up to date.
void chCharge(CommandContext& c, CaseCardView& card, invoicing::ComposeMode mode) {
    Session& s = c.session;
    const CardVisit* v = chShownVisit(card);
    if (!v || !c.windows.has(invoicing::DocumentComposer))
        return;
    // An empty optional means the read failed and ends the charge. A value of false does not: it
    // only rules out charging the whole case, and the single visit can still go on.
    const auto noUncharged = NoUnchargedVisitInCase(s, s.CurrentCase.Id);
    if (!noUncharged)
        return;
    // The index of the box is the payer itself, 0 for the state and 1 for the keeper. Where the
    // card has no such box, 1 is passed, so the state is not made to pay by default.
    const auto* payer = card.widget()->findChild<QComboBox*>(QStringLiteral("cmbPlaceno"));
    const auto request = ChargeRequest(s, v, mode, payer ? payer->currentIndex() : 1, *noUncharged);
    if (!request)
        return;
    // Copied before the composer opens, so that the code after it does not depend on the pointer
    // into the card's list.
    const int visitId = v->id;
    const auto result = c.windows.open(invoicing::DocumentComposer, c, *request);
    if (!result)
        return;
    if (result->postedNumber.isEmpty()) {
        // The composer may have given the visit its delivery note.
        card.reloadVisits();
        return;
    }
    // The posting numbered the visit and its lines: the card shows them billed, with their totals.
    StoreVisitTotals(s, visitId);
    // Has to follow StoreVisitTotals, or the card would read the visit without its new totals.
    card.reloadVisits();
    c.main.refreshCardIndex();
}

// The appointment book is refreshed only after the insert succeeded, since the queue is kept as
// rows of that book.
void chCashDesk(CommandContext& c, CaseCardView& card) {
    const CardVisit* v = chShownVisit(card);
    if (v && QueueForCashDesk(c.session, v->id))
        c.main.refreshAppointments();
}

void chDeliveryNote(CommandContext& c, CaseCardView& card) {
    Session& s = c.session;
    const CardVisit* v = chShownVisit(card);
    // Passing true spares a query: that argument affects only caseCharge, which is not read here.
    if (!v || !PriceRules(s, v, true).deliveryNote || !c.windows.has(invoicing::VisitDeliveryNotes))
        return;
    if (PrintDeliveryNotes(c, s.CurrentCase.Id, v->id))
        card.reloadVisits();
}

// Visit id 0 makes PrintDeliveryNotes work on the whole case, so the selected visit plays no part.
// A card without visits returns before any dialog appears.
void chDeliveryNotes(CommandContext& c, CaseCardView& card) {
    if (card.visits().isEmpty() || !c.windows.has(invoicing::VisitDeliveryNotes))
        return;
    if (PrintDeliveryNotes(c, c.session.CurrentCase.Id, 0))
        card.reloadVisits();
}

void chStateOrderStatement(CommandContext& c, CaseCardView&) {
    Session& s = c.session;
    if (!c.windows.has(invoicing::StateOrderStatement))
        return;
    TfObdobi& period = c.host.dialogs(s).fObdobi();
    if (!period.run())
        return;
    // Has to match the text the period dialog returns: "05.03.2024" becomes 5 March. Text in
    // another form would give an invalid date.
    const QString format = QStringLiteral("dd.MM.yyyy");
    c.windows.open(invoicing::StateOrderStatement, c,
                   {.caseId = s.CurrentCase.Id,
                    .from = QDate::fromString(period.edit1(), format),
                    .to = QDate::fromString(period.edit2(), format)});
}

void chHerdDescription(CommandContext& c, CaseCardView&) {
    c.windows.open(clients::HerdDescription, c, {.pick = false});
}

// The chosen lines are appended to the visit's record in the card and saved from there. The record
// field is looked up, and its enabled state tested, after the window has closed.
void chWithdrawalPeriods(CommandContext& c, CaseCardView& card) {
    const CardVisit* v = chShownVisit(card);
    if (!v)
        return;
    const auto result =
        c.windows.open(certificates::WithdrawalPeriods, c, {.visitId = v->id, .showVisitDrugs = true});
    auto* record = card.widget()->findChild<QPlainTextEdit*>(QStringLiteral("MemoZaznam"));
    // Nothing goes into the record of a visit another workstation holds.
    if (!result || result->recordLines.isEmpty() || !record || !record->isEnabled())
        return;
    QString text = record->toPlainText();
    // Adds a line break only where one is needed. "Text" with the lines A and B becomes three
    // lines, an empty record gets no blank line at the top, and a record already ending in a break
    // gets no second one.
    for (const QString& line : result->recordLines) {
        if (!text.isEmpty() && !text.endsWith(u'\n'))
            text += u'\n';
        text += line;
    }
    // The text must be in the field before saveRecord, which is given no text of its own. Setting
    // it this way also clears the field's undo history.
    record->setPlainText(text);
    card.saveRecord();
}

// The returned function keeps a reference to the window id, not a copy. Pass only ids that live as
// long as the button registration, never a temporary.
template <typename Request, typename Result>
CaseCardExtensions::ButtonAvailable chRegistered(const WindowId<Request, Result>& id) {
    return [&id](CommandContext& c) { return c.windows.has(id); };
}

}  // namespace

KARMO_REGISTER_CASE_CARD_EXTENSIONS([](CaseCardExtensions& r) {
    r.setButtonAction(
        QStringLiteral("UctenkaBtn"),
        [](CommandContext& c, CaseCardView& card) { chCharge(c, card, invoicing::ComposeMode::Visit); },
        chRegistered(invoicing::DocumentComposer));
    r.setButtonAction(
        QStringLiteral("DouctovaniBtn"),
        [](CommandContext& c, CaseCardView& card) { chCharge(c, card, invoicing::ComposeMode::Case); },
        chRegistered(invoicing::DocumentComposer));
    // Registered without an availability test, because queueing opens no window that might not be
    // registered.
    r.setButtonAction(QStringLiteral("PokladnaBtn"), chCashDesk);
    r.setButtonAction(QStringLiteral("DodakBtn"), chDeliveryNote,
                      chRegistered(invoicing::VisitDeliveryNotes));
    r.setButtonAction(QStringLiteral("DodListyBtn"), chDeliveryNotes,
                      chRegistered(invoicing::VisitDeliveryNotes));
    r.setButtonAction(QStringLiteral("StZakazkaBtn"), chStateOrderStatement,
                      chRegistered(invoicing::StateOrderStatement));
    r.setButtonAction(QStringLiteral("ChovBtn"), chHerdDescription, chRegistered(clients::HerdDescription));
    r.setButtonAction(QStringLiteral("OchranaBtn"), chWithdrawalPeriods,
                      chRegistered(certificates::WithdrawalPeriods));
});

}  // namespace karmo
