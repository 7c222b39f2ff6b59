// The commands of the settings menus: the practice's switches (stored in `config`), the
// workstation's (Karmo.ini), the copy counts and the label template.
#include "core/base/session.h"
#include "core/plugin/commands.h"
#include "core/settings/option_toggles.h"

namespace karmo {

namespace {

// Items whose switch changes what the menus enable or show.
bool governsMenus(const QString& item) {
    return item == QLatin1String("UzivSklad") || item == QLatin1String("miLogPolozek");
}

void registerSettingsCommands(SubsystemCommands& r) {
    for (const ColumnToggle& toggle : ColumnToggles()) {
        const QString item = QLatin1String(toggle.item);
        r.addCheck(
            item,
            [&toggle, item](CommandContext& c) {
                if (FlipColumnOption(c.session, toggle) && governsMenus(item))
                    c.main.applyUserRights();
            },
            toggle.get);
    }
    for (const BitToggle& toggle : BitToggles()) {
        const QString item = QLatin1String(toggle.item);
        const int bit = toggle.bit;
        r.addCheck(
            item,
            [bit, item](CommandContext& c) {
                const bool on = !c.session.Settings.configBit(bit);
                // Turning off the column order option stores the card index's layout as it is now:
                // from then on the closing stores none, and this one stays in force.
                std::function<void()> beforeApplied;
                if (item == QLatin1String("miRazeni") && !on)
                    beforeApplied = [&c] { c.main.storePanelLayouts(); };
                if (SetConfigBit(c.session, bit, on, beforeApplied) && governsMenus(item))
                    c.main.applyUserRights();
            },
            [bit](const Session& s) { return s.Settings.configBit(bit); });
    }
    r.addCheck(
        "TiskPozvanky",
        [](CommandContext& c) { SetInvitationsBit(c.session, !c.session.Settings.invitationsOn()); },
        [](const Session& s) { return s.Settings.invitationsOn(); });
    r.addCheck(
        "TiskTiraz",
        [](CommandContext& c) {
            bool& field = c.session.Workstation.PrintImprintOnReceipt;
            SetIniSwitch(c.session, QStringLiteral("TiskTiraze"), field, !field);
        },
        [](const Session& s) { return s.Workstation.PrintImprintOnReceipt; });
    r.addCheck(
        "VyzvaArchivace",
        [](CommandContext& c) {
            bool& field = c.session.Workstation.ArchiveReminder;
            SetIniSwitch(c.session, QStringLiteral("Archivovat"), field, !field);
        },
        [](const Session& s) { return s.Workstation.ArchiveReminder; });
    r.add("miKopieDL", [](CommandContext& c) { AskDeliveryNoteCopies(c.session); });
    r.add("miKopieFA", [](CommandContext& c) { AskInvoiceCopies(c.session); });
    r.add("SablonaStitku", [](CommandContext& c) { ChooseLabelTemplate(c.session); });
}

}  // namespace

KARMO_REGISTER_COMMANDS(Subsystem::Core, registerSettingsCommands);

}  // namespace karmo
