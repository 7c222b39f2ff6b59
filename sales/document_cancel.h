#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <optional>

#include "takings/windows.h"

// Cancelling an issued document ("Storno dokladu"): its journal row goes, the visits and item
// lines it billed become unbilled, the owner's credit gets back what the document left unpaid,
// the services of a discounted invoice get their prices back, and a sales slip's lines give back
// to their cards what they took. One unit of work: the journal row is taken by its id first, so a
// document cancelled meanwhile on another workstation is cancelled once. No widget here.
namespace karmo {

class Session;

struct CancelledDocument {
    enum class Outcome {
        Cancelled,
        AlreadyCancelled,  // no journal row of that id any more: nothing was changed
        Failed,            // a statement failed (reported): nothing was changed
    };
    Outcome outcome = Outcome::Failed;
    QString number;
    QString kind;  // "F", "S", "P"
    QString paymentForm;
    int discount = 0;          // uhrady.sleva
    bool creditCorrected = false;
    int ownerId = 0;
    int linesWithoutCard = 0;  // slip lines whose card no longer exists: journalled, nothing returned

    bool cancelled() const { return outcome == Outcome::Cancelled; }
};

CancelledDocument CancelIssuedDocument(Session& session, qint64 documentId);

// The messages that follow a cancel, in order: the rounding of discounted services, the card fee
// of a card-paid invoice or receipt, the slip lines whose card has gone.
QStringList CancelledDocumentMessages(const CancelledDocument& cancelled);

// The series whose number setting a cancelled document of this kind and payment form is offered:
// an invoice's by its form, a receipt's and a slip's cash or card series (a cash slip's own
// numbering with SalesSlipNumbering); none for a receipt or slip paid by transfer.
std::optional<takings::NumberSeries> NumberSeriesOfCancelled(const QString& kind, const QString& paymentForm,
                                                             bool salesSlipNumbering);

struct DocumentCancelTexts {
    Q_DECLARE_TR_FUNCTIONS(karmo::DocumentCancelTexts)
};

}  // namespace karmo
