// The admission form as the card index and the patient card open it: for a new animal of the
// selected owner, or for the selected animal's details.
#include "clinical/admission_form.h"
#include "clinical/windows.h"
#include "core/plugin/commands.h"

namespace karmo {

KARMO_REGISTER_WINDOWS(Subsystem::Clinical, [](SubsystemWindows& w) {
    w.add<clinical::AdmissionRequest, int>(
        clinical::Admission,
        [](CommandContext& c, const clinical::AdmissionRequest& r) -> std::optional<int> {
            const auto saved = TfZvPrijem::run(c, r);
            if (!saved)
                return std::nullopt;
            return saved->patientId;
        });
});

}  // namespace karmo
