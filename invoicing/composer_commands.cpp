#include "invoicing/composer_commands.h"

#include <QPrinterInfo>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/routines/numbering.h"
#include "invoicing/delivery_note_numbers.h"
#include "invoicing/document_composer.h"

namespace karmo {

namespace {

// The options every printed invoice of the composition shares.
InvoiceLayoutOptions ccOptions(const DocumentComposition& composition) {
    InvoiceLayoutOptions options;
    options.nextVisit = composition.draft().header.nextVisit;
    // The case card opens the composer for a visit or a case; the accounting menu for a period.
    options.caseCardShown = composition.request().mode != invoicing::ComposeMode::OwnerPeriod;
    return options;
}

}  // namespace

ComposerLayout ChooseComposerLayout(int typUctuGroup, const InvoiceDraft& draft) {
    InvoiceLayoutKind kind = InvoiceLayoutKind::Simple;
    if (typUctuGroup == 1)
        kind = InvoiceLayoutKind::Breakdown;
    else if (typUctuGroup == 2)
        kind = InvoiceLayoutKind::Detailed;
    return {kind, InvoiceLayoutVariantOf(kind, draft)};
}

std::unique_ptr<InvoiceLayout> ComposerInvoice(const Session& session, const DocumentComposition& composition,
                                               int typUctuGroup, bool stamp, const QString& number) {
    InvoiceDraft draft = composition.draft();
    if (!number.isEmpty())
        draft.header.number = number;
    const ComposerLayout layout = ChooseComposerLayout(typUctuGroup, draft);
    InvoiceLayoutOptions options = ccOptions(composition);
    options.PrintBicIban = draft.header.foreignClient;
    options.StampOnPrint = stamp;
    options.FullDocument = true;
    return MakeInvoiceLayout(session, std::move(draft), layout.kind, layout.variant, std::move(options));
}

std::unique_ptr<InvoiceLayout> ComposerItemList(const Session& session,
                                                const DocumentComposition& composition) {
    const ComposerLayout layout = ChooseComposerLayout(2, composition.draft());
    InvoiceLayoutOptions options = ccOptions(composition);
    options.FullDocument = false;
    return MakeInvoiceLayout(session, composition.draft(), layout.kind, layout.variant, std::move(options));
}

int InvoiceCopies(const Session& session) {
    return qMax(1, session.Workstation.PrintCopies / 100);
}

int DeliveryNoteCopies(const Session& session) {
    return qMax(1, session.Workstation.PrintCopies % 100);
}

ComposerCheck CheckBeforePrinting(Session& session, const DocumentComposition& composition) {
    if (!composition.isNew())
        return ComposerCheck::Passed;
    const InvoiceDraft& d = composition.draft();
    if (IsDocumentNumberUsed(session, d.header.number))
        return ComposerCheck::NumberUsed;
    if (RefuseRateOutsideRegime(session, d))
        return ComposerCheck::RateRefused;
    return ComposerCheck::Passed;
}

DocumentPostingResult PostComposition(Session& session, const DocumentComposition& composition) {
    const DocumentPostingRequest request = composition.postingRequest();
    switch (request.draft.mode) {
        case DraftMode::Visit:
            return PostVisitDocument(session, request);
        case DraftMode::Case:
            return PostCaseDocument(session, request);
        case DraftMode::OwnerPeriod:
            return PostOwnerPeriodDocument(session, request);
    }
    return PostDocument(session, request);
}

std::optional<QString> PostedUnderOtherNumber(const QString& shown, const QString& posted) {
    if (posted.isEmpty() || posted == shown)
        return std::nullopt;
    return tr("Navržené číslo mezitím použila jiná stanice, doklad byl zaúčtován pod číslem ") + posted +
           QStringLiteral(".");
}

std::optional<ComposerDeliveryNote> AskDeliveryNoteNumber(Session& session, const InvoiceDraft& draft) {
    ComposerDeliveryNote note;
    note.visitId = draft.visitId;
    for (const DraftVisit& v : draft.visits) {
        if (v.id == draft.visitId)
            note.text = v.deliveryNote.trimmed();
    }
    if (!note.text.isEmpty()) {
        note.visitHadIt = true;
        note.number = note.text.toInt();
        return note;
    }
    const auto proposed = ProposeDeliveryNoteNumber(session);
    if (!proposed)
        return std::nullopt;
    const auto typed = session.ui.inputText(tr("Nastavení čísla dodacího listu"), QString(), *proposed);
    if (!typed)
        return std::nullopt;
    const auto number = CheckDeliveryNoteNumber(session, *typed);
    if (!number)
        return std::nullopt;
    note.number = *number;
    note.text = DeliveryNoteNumberText(*number);
    return note;
}

DeliveryNoteStore OfferToStoreDeliveryNote(Session& session, const ComposerDeliveryNote& note) {
    if (session.ui.ask(tr("Uložit číslo dodacího listu?"), {Answer::Yes, Answer::No}) != Answer::Yes)
        return DeliveryNoteStore::Declined;
    return StoreDeliveryNotes(session, {{note.visitId, note.number}}) ? DeliveryNoteStore::Stored
                                                                      : DeliveryNoteStore::Failed;
}

ComposerPrinting SystemPrinting() {
    return {.installed = [] { return QPrinterInfo::availablePrinterNames(); },
            .print = [](const ReportDocument& document, const QString& printer,
                        const PrintChoice& choice) { return PrintReport(document, printer, choice); }};
}

}  // namespace karmo
