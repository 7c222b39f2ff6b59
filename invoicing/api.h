#pragma once

// What other parts of the program call of the invoicing logic. No widget header here; everything
// else in this folder is private to it.
//
// The delivery-note numbers: the one routine through which the case card, the composer and the
// accounting menu propose, check and store the numbers of delivery notes and set the series.
//
// The posting of a composed document into the journal, the stored message of a document and the
// word the journal stores for a payment form.

#include "invoicing/delivery_note_numbers.h"
#include "invoicing/document_posting.h"
