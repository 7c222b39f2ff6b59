#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "invoicing/invoice_draft.h"

// The builders of a document's draft: the lines of a visit, of a case's unbilled visits or of an
// owner's visits of a period, read from the database, priced with the coefficient, summed under the
// given VAT regime and with the amounts the practice's default payment form and rounding give.
//
// Procedures come first, then drugs given or sold (`recept` "N"), then materials; prescribed drugs
// stay with their visit but out of the grid and the sums. A procedure's unit price is
// RoundToHundredth(price × coefficient), a travel line's ("cestovné") RoundToHundredth(price), and
// their totals count × unit price; drugs and materials keep their stored price and total.
//
// Each gives nullopt when a read failed (reported through ReportSqlError): a draft is never made
// from part of the lines.
namespace karmo {

class Session;

// Every line of the visit, whatever its document number. The draft is billed when the visit
// carries a number. A visit that does not exist gives a draft without lines.
std::optional<InvoiceDraft> BuildVisitItems(Session& session, int visitId, double coefficient,
                                            const VatRegime& regime);

// The case's visits with a total above 0 that carry the document number (the empty number: the
// unbilled ones), and their lines carrying it, grouped by visit.
std::optional<InvoiceDraft> BuildCaseItems(Session& session, int caseId, const QString& documentNumber,
                                           double coefficient, const VatRegime& regime);

// The owner's visits with a total above 0 that carry the document number and, with a period, lie
// within it (both ends included), and their lines, grouped by visit. A stored number is given
// without a period.
std::optional<InvoiceDraft> BuildOwnerPeriodItems(Session& session, int ownerId,
                                                  const QString& documentNumber,
                                                  const std::optional<QDateTime>& periodFrom,
                                                  const std::optional<QDateTime>& periodTo,
                                                  double coefficient, const VatRegime& regime);

// The draft built again for its mode with a typed coefficient and the empty number, keeping its
// header (payment form, rounding, advance, message), with the discount line added to the message
// when the coefficient is below 1.
std::optional<InvoiceDraft> RebuildWithCoefficient(Session& session, const InvoiceDraft& draft,
                                                   double coefficient);

}  // namespace karmo
