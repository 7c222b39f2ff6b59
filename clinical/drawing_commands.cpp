// The drawings of a case that the case card opens, and the main menu's catalogue of drawing
// templates.
#include "clinical/drawing_records_window.h"
#include "clinical/drawing_templates_dialog.h"
#include "clinical/windows.h"
#include "core/plugin/commands.h"
#include "core/plugin/openers.h"
#include "core/plugin/windows.h"

namespace karmo {

// Ties the case's drawings window to the clinical window key. The handler answers with an engaged
// Nothing once TfKresby::run has come back, whether or not a drawing was changed, so a caller
// learns only that the window was shown.
KARMO_REGISTER_WINDOWS(Subsystem::Clinical, [](SubsystemWindows& w) {
    w.add(clinical::Drawings, [](CommandContext& c, const Nothing&) -> std::optional<Nothing> {
        TfKresby::run(c.session, c.parent);
        return Nothing{};
    });
});

KARMO_REGISTER_OPENERS(Subsystem::Clinical, {
                                                {QStringLiteral("CiselnikKreseb"),
                                                 QStringLiteral("TfCisKreseb"),
                                                 Opener::Life::PerUse,
                                                 {},
                                                 [](CommandContext& c) {
                                                     // The catalogue is a local of the handler and lives
                                                     // for one opening, so no selection or mode carries
                                                     // over to the next.
                                                     TfCisKreseb catalogue(c.session, c.parent);
                                                     // Set before FormShow, so that the window is
                                                     // prepared for upkeep and not for picking a
                                                     // template.
                                                     catalogue.PickMode = false;
                                                     catalogue.FormShow();
                                                     ShowCentredModal(c, catalogue);
                                                     return false;
                                                 },
                                                 {}},
                                            });

}  // namespace karmo
