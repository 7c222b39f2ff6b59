// The practice's results list and the in-house laboratory's requests list from the main menu, and
// the analysers' result lists the case card picks a result from.
#include "core/base/session.h"
#include "core/plugin/openers.h"
#include "lab/analyser_results_list.h"
#include "lab/inhouse_orders_list.h"
#include "lab/results_list_window.h"
#include "lab/windows.h"

namespace karmo {

namespace {

// Shows result lists modally, some opened from the menu by name and some opened to pick a result.
// This template serves the picking kind for any list type with FormShow() and picked(): it fills
// the list, waits until it is closed and gives back the choice, or nullopt when there was none.
// The answer is built while the list still exists, as the list is destroyed on return.
template <class List>
std::optional<lab::AnalyserPick> pickAnalyserResult(CommandContext& c, const Nothing&) {
    List list(c.session, c.parent);
    list.FormShow();
    ShowCentredModal(c, list);
    if (!list.picked())
        return std::nullopt;
    return lab::AnalyserPick{*list.picked()};
}

}  // namespace

KARMO_REGISTER_OPENERS(Subsystem::Lab, {
                                           {"SeznamVysledku",
                                            "TfVysledky",
                                            Opener::Life::PerUse,
                                            {},
                                            [](CommandContext& c) {
                                                // These lists take the whole command context, unlike
                                                // the picking ones, which take only its session.
                                                // FormShow comes before the modal call, which
                                                // returns once the window is closed.
                                                TfVysledky list(c, c.parent);
                                                list.FormShow();
                                                ShowCentredModal(c, list);
                                                return false;
                                            },
                                            {}},
                                           {"SeznamvysledkuCKL",
                                            "TfVysledkyCKL",
                                            Opener::Life::PerUse,
                                            {},
                                            [](CommandContext& c) {
                                                TfVysledkyCKL list(c, c.parent);
                                                list.FormShow();
                                                ShowCentredModal(c, list);
                                                return false;
                                            },
                                            {}},
                                       });

// Each window is bound to its own instance of the template. A further analyser list needs only a
// line here, provided its picked() yields something an AnalyserPick can be built from.
KARMO_REGISTER_WINDOWS(Subsystem::Lab, [](SubsystemWindows& w) {
    w.add(lab::VetTestResults, pickAnalyserResult<TfVetLab>);
    w.add(lab::ExigoResults, pickAnalyserResult<TfExigo>);
});

}  // namespace karmo
