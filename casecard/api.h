#pragma once

// What other parts of the program call of the case logic: the case commands of the card index
// (new case, new visit, the case marks, deletion), the creation of a case with its first visit,
// the presets of a new record's headings, a patient's weighings, the medical documentation of a
// patient, the totals of a visit's lines (StoreVisitTotals), the count words of a prescription, the
// patient and owner lines of the case's printed records, which the clinical prints share, its
// practice options (IdentNaDokladu: documents show their case identifier), the hand-offs to
// outside programs (the DICOM viewer's start of a study), and the visit record's texts (its line
// ends, where an X-ray text goes into it), the reader of the laboratory station's results file,
// and the case card built ahead once the card index is up. No widget header here; everything else
// in this folder is private to it.

#include "casecard/analyser_results.h"
#include "casecard/case_card.h"
#include "casecard/case_commands.h"
#include "casecard/case_documentation.h"
#include "casecard/case_documents.h"
#include "casecard/case_images.h"
#include "casecard/ecg_handoff.h"
#include "casecard/new_case.h"
#include "casecard/options.h"
#include "casecard/ready_case_card.h"
#include "casecard/record_presets.h"
#include "casecard/visit_items.h"
#include "casecard/vital_signs.h"
#include "casecard/weights.h"
