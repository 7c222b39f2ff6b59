#pragma once

// What other parts of the program call of the case logic: the case commands of the card index
// (new case, new visit, the case marks, deletion) and the medical documentation of a patient. No
// widget header here; everything else in this folder is private to it.

#include "casecard/case_commands.h"
#include "casecard/case_documentation.h"
// The visits of a case with their totals and documents as the case card lists them.
#include "casecard/case_card.h"
