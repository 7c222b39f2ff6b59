#include "casecard/ready_case_card.h"

#include "casecard/case_card.h"
#include "casecard/case_card_window.h"
#include "core/plugin/built_ahead.h"
#include "core/plugin/commands.h"

namespace karmo {

namespace {

// With the first card built for a user and database, the engine prepares what an opening reads.
const BuiltAhead<TfKartaPripadu>& caseCards() {
    static const BuiltAhead<TfKartaPripadu> cards(
        QStringLiteral("ReadyCaseCard"),
        [](CommandContext& c, QWidget* parent) { return new TfKartaPripadu(c, parent); },
        PrepareCardOpeningReads);
    return cards;
}

}  // namespace

void PrepareCaseCardWhenIdle(CommandContext& c) {
    caseCards().prepareWhenIdle(c);
}

TfKartaPripadu* CaseCardForOpening(CommandContext& c) {
    return caseCards().forOpening(c);
}

void ReleaseCaseCard(CommandContext& c, TfKartaPripadu* card) {
    caseCards().release(c, card);
}

QWidget* ReadyCaseCard(CommandContext& c) {
    return caseCards().ready(c);
}

}  // namespace karmo
