#pragma once

// What other parts of the program call of the case logic: the case commands of the card index
// (new case, new visit, the case marks, deletion), the creation of a case with its first visit,
// the presets of a new record's headings, a patient's weighings and the medical documentation of
// a patient. No widget header here; everything else in this folder is private to it.

#include "casecard/case_commands.h"
#include "casecard/case_documentation.h"
#include "casecard/new_case.h"
#include "casecard/record_presets.h"
#include "casecard/weights.h"
