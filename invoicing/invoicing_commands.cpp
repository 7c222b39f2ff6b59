// The settings windows of invoicing as the main menu and the practice registration open them.
#include "core/base/session.h"
#include "core/plugin/openers.h"
#include "core/plugin/provided_windows.h"
#include "invoicing/document_type_dialog.h"
#include "invoicing/settings_right.h"
#include "invoicing/vat_settings_dialog.h"

namespace karmo {

namespace {

// The VAT settings for a user with the right to change the settings; false when refused.
bool ShowVatSettings(CommandContext& c) {
    if (!HasSettingsRight(c.session))
        return false;
    TfDPH window(c.session, c.parent);
    window.FormShow();
    ShowCentredModal(c, window);
    return true;
}

}  // namespace

KARMO_REGISTER_OPENERS(Subsystem::Invoicing,
                       {
                           {"RabataDPH",
                            "TfDPH",
                            Opener::Life::PerUse,
                            {},
                            [](CommandContext& c) {
                                ShowVatSettings(c);
                                return false;
                            },
                            {}},
                           {"TypUctenky",
                            "TfTypUctenky",
                            Opener::Life::PerUse,
                            [](CommandContext& c) { return HasSettingsRight(c.session); },
                            [](CommandContext& c) {
                                return ShowPerUse<TfTypUctenky>(c, [](TfTypUctenky& w) { w.FormShow(); });
                            },
                            {}},
                       });

KARMO_REGISTER_WINDOWS(Subsystem::Invoicing, [](SubsystemWindows& w) {
    w.add(VatSettingsWindow, [](CommandContext& c, const Nothing&) -> std::optional<Nothing> {
        if (!ShowVatSettings(c))
            return std::nullopt;
        return Nothing{};
    });
});

}  // namespace karmo
