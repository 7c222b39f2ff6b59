// The accounting menu's cash desk: the cash book behind the practice's access password, and the
// client advances.
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/plugin/commands.h"
#include "core/plugin/openers.h"
#include "core/settings/registration_data.h"
#include "sales/advances_list.h"
#include "sales/cash_book_list.h"

namespace karmo {

namespace {

// "Pokladna" opens only for the access password (the empty one while none is set).
bool cdAskCashBookPassword(CommandContext& c) {
    return AskAccessPassword(c.session, QStringLiteral("Heslo pro přístup k pokladně"));
}

bool cdCashBook(CommandContext& c) {
    TfPokladna book(c);
    book.FormShow();
    ShowCentredModal(c, book);
    return false;
}

bool cdAdvances(CommandContext& c) {
    TfZalohy advances(c);
    advances.FormShow();
    ShowCentredModal(c, advances);
    return false;
}

}  // namespace

KARMO_REGISTER_OPENERS(
    Subsystem::Takings,
    {
        {QStringLiteral("Pokladna"),
         QStringLiteral("TfPokladna"),
         Opener::Life::PerUse,
         cdAskCashBookPassword,
         cdCashBook,
         {}},
        {QStringLiteral("Zalohy"), QStringLiteral("TfZalohy"), Opener::Life::PerUse, {}, cdAdvances, {}},
    });

}  // namespace karmo
