#pragma once

// What other parts of the program call of the case logic: the case commands of the card index
// (new case, new visit, the case marks, deletion), the medical documentation of a patient, and the
// visit record's texts (its line ends, where an X-ray text goes into it). No widget header here;
// everything else in this folder is private to it.

#include "casecard/case_card.h"
#include "casecard/case_commands.h"
#include "casecard/case_documentation.h"
#include "casecard/case_images.h"
