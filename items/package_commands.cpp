// The procedure package and calculation lists: maintained from the menu, picked from the case card.
#include "core/base/session.h"
#include "core/plugin/commands.h"
#include "core/plugin/openers.h"
#include "core/plugin/window_host.h"
#include "items/procedure_calculation_list.h"
#include "items/procedure_package_list.h"
#include "items/windows.h"

namespace karmo {

namespace {

// The list lives on this function's stack, so its pick is read after the modal run has ended and
// before the list is destroyed. The menu command throws the result away.
std::optional<items::CalculationPick> openCalculationList(CommandContext& c, bool pickMode) {
    TfUkonyE list(c.session, pickMode, c.parent);
    list.host = &c.host;
    list.FormShow();
    ShowCentredModal(c, list);
    return list.calculationPick();
}

std::optional<int> openPackageList(CommandContext& c, bool pickMode, bool applyToVisit) {
    TfUkony list(c.session, pickMode, applyToVisit, c.parent);
    list.host = &c.host;
    list.FormShow();
    ShowCentredModal(c, list);
    return list.PickedId;
}

// The package chosen and handed back packed, nothing booked.
std::optional<QString> pickPackageContents(CommandContext& c) {
    // Pick mode is on and booking on the visit is off, so a choice ends in ContentsText alone.
    // PickedId decides whether that text counts.
    TfUkony list(c.session, true, false, c.parent);
    list.host = &c.host;
    list.FormShow();
    ShowCentredModal(c, list);
    if (!list.PickedId)
        return std::nullopt;
    return list.ContentsText;
}

}  // namespace

KARMO_REGISTER_COMMANDS(Subsystem::Items, [](SubsystemCommands& r) {
    r.add(QStringLiteral("PreddefUkony"), [](CommandContext& c) { openPackageList(c, false, false); });
    r.add(QStringLiteral("KalkulaceUkonu"), [](CommandContext& c) { openCalculationList(c, false); });
});

KARMO_REGISTER_WINDOWS(Subsystem::Items, [](SubsystemWindows& w) {
    // A package booked onto the program's current visit, or only handed back.
    w.add<items::PackageRequest, items::BookingResult>(
        items::PackageList, [](CommandContext& c, const items::PackageRequest& r) {
            if (!r.bookOnVisit) {
                const auto contents = pickPackageContents(c);
                if (!contents)
                    return std::optional<items::BookingResult>();
                // The false tells the caller that nothing was booked and that the packed contents
                // are the result.
                return std::optional<items::BookingResult>(items::BookingResult{false, *contents});
            }
            // openPackageList receives no visit id, so the request may only name the visit the
            // session is on. With visit 15 current, a request for 12 gets nothing back and no list
            // opens.
            if (r.visitId <= 0 || r.visitId != c.session.CurrentVisitId)
                return std::optional<items::BookingResult>();
            // A list closed without a pick still yields a result here, holding false. An empty
            // optional is kept for the refused visit above.
            return std::optional<items::BookingResult>(
                items::BookingResult{openPackageList(c, true, true).has_value()});
        });
    w.add<Nothing, items::CalculationPick>(items::CalculationList, [](CommandContext& c, const Nothing&) {
        return openCalculationList(c, true);
    });
    w.add<items::PackageEditorRequest, int>(
        items::PackageEditor, [](CommandContext& c, const items::PackageEditorRequest& r) {
            return RunPackageEditor(c.session, c.parent, r.packageId, &c.host);
        });
});

}  // namespace karmo
