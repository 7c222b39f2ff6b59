// "Dia&gnóza": the case is named after a diagnosis picked from the clinical records' list.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "casecard/card_extensions.h"
#include "clinical/windows.h"
#include "core/base/session.h"
#include "core/plugin/commands.h"

namespace karmo {

namespace {

void pickCaseDiagnosis(CommandContext& c, CaseCardView& card) {
    auto* name = card.widget()->findChild<QLineEdit*>(QStringLiteral("Lpripad"));
    const QString current = name ? name->text() : c.session.CurrentCase.Name;
    if (const auto pick = c.windows.open(clinical::DiagnosisPick, c, {.current = current}))
        card.diagnosisPicked(pick->name);
    // The user goes on writing the visit's record, picked or not.
    auto* pages = card.widget()->findChild<QTabWidget*>(QStringLiteral("PageControl"));
    auto* record = card.widget()->findChild<QPlainTextEdit*>(QStringLiteral("MemoZaznam"));
    if (record && pages && pages->currentIndex() == 0 && record->isEnabled())
        record->setFocus();
}

}  // namespace

KARMO_REGISTER_CASE_CARD_EXTENSIONS([](CaseCardExtensions& r) {
    r.setButtonAction(QStringLiteral("DGBtn"), pickCaseDiagnosis,
                      [](CommandContext& c) { return c.windows.has(clinical::DiagnosisPick); });
});

}  // namespace karmo
