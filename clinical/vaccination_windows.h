#pragma once

#include <optional>

#include "clinical/windows.h"

namespace karmo {

struct CommandContext;

// The vaccination packages (TfOckovani), as clinical::Vaccination opens them: booking at the visit
// of the request, which must be the program's current visit, or handing a package over.
std::optional<clinical::VaccinationResult> OpenVaccinationWindow(CommandContext& context,
                                                                 const clinical::VaccinationRequest& request);
// The record of a treatment given elsewhere (TfExVakcinace), as clinical::ExternalTreatment opens it.
std::optional<Nothing> OpenExternalTreatmentWindow(CommandContext& context,
                                                   const clinical::ExternalTreatmentRequest& request);

}  // namespace karmo
