#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/base/session.h"
#include "core/report/report_model.h"
#include "invoicing/windows.h"

// Delivery notes: what a visit delivered (services, drugs with their batches, material) with
// counts and prices, under a number of their own. The notes are put together in a model that does
// not know where its lines came from (the items of a visit in the database, or the lines of a
// document being composed), and printed by one of two layouts: for a VAT payer with the rates and
// the amounts including VAT, for a non-payer without them.
namespace karmo {

class Session;

// A line of a note.
struct DeliveryNoteLine {
    QString name;  // as printed: a drug's batch is already part of it where the source adds it
    double count = 0;
    double unitPrice = 0;
    double vatRate = 0;
    double total = 0;         // without VAT
    double totalWithVat = 0;  // as the source rounds it
    QString herdAnimal;       // the animal of a herd the line belongs to
};

// One note: one visit under one number.
struct DeliveryNote {
    int visitId = 0;
    int number = 0;    // printed as eight digits
    QString dateText;  // what the title names after "z ": the visit's date, or a document's period
    // The visit's date and time, printed in a heading row above the lines; unset: the lines start
    // under their column titles alone.
    std::optional<QDateTime> visitAt;
    QString vet;      // "Ošetřující lékař"; left empty in the institution mode
    QString message;  // "Zpráva majiteli", printed when not empty
    QList<DeliveryNoteLine> lines;
    double totalWithoutVat = 0;  // "Celkem bez DPH:"
    double totalWithVat = 0;     // "Celkem s DPH:"
    double total = 0;            // the non-payer's "Celkem:"
};

// The notes of one print with what all of them show.
struct DeliveryNoteSet {
    tuser supplier;        // "Dodavatel": the practice
    QStringList customer;  // "Odběratel": six lines
    QString patientLine;   // the animal, or the farm and stable of a herd
    bool herd = false;     // the column title "zvíře chovu" is printed
    QString issuer;        // "Doklad vystavil"
    bool institutionMode = false;
    bool vatStatusLine = false;  // the non-payer's line that no VAT is charged
    QString imprint;
    QList<DeliveryNote> notes;
};

enum class DeliveryNoteLayout { VatPayer, NonPayer };

// The six customer lines of the owner: the invoice name line or the name, the extra address line
// when there is one, street, postcode and town, the company and VAT ids, the phones.
QStringList DeliveryNoteCustomerLines(const tmajitel& owner);
// The animal ("Pacient: " species, breed, name, sex, chip and, given, the case identifier) or the
// herd ("Farma: " farm "  Stáj: " stable, without the identifier).
QString DeliveryNotePatientLine(const tpacient& patient, const QString& caseIdent);
// A set without notes, with what the session says of the practice, the owner, the patient and
// the user who prints.
DeliveryNoteSet DeliveryNoteSetOf(const Session& session, const QString& caseIdent);

// Reads the notes for a layout; nullopt when the source could not be read (reported).
using DeliveryNoteReader = std::function<std::optional<DeliveryNoteSet>(DeliveryNoteLayout)>;

// What both layouts share: each note starts a page with the title, its number, the supplier, the
// customer and the animal; its lines; its totals, the issuer and the vet under them.
class DeliveryNoteReport : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::DeliveryNoteReport)

  public:
    // The laid-out notes; nullopt when the source failed (reported): no page then, and nothing
    // printed to store.
    std::optional<ReportDocument> document(const ReportProgress& progress = {});
    ReportDocument build(const ReportProgress& progress) override;
    // The notes of the last document, in print order.
    const QList<invoicing::PrintedDeliveryNote>& printed() const { return printed_; }
    DeliveryNoteLayout layout() const { return layout_; }

  protected:
    DeliveryNoteReport(DeliveryNoteLayout layout, DeliveryNoteReader read);

    // The date of the heading row of a visit.
    virtual QString visitDateText(const QDateTime& at) const = 0;
    virtual void addColumnTitles(ReportBand& band, double y, bool herd) const = 0;
    virtual void addLine(ReportBand& band, const DeliveryNoteLine& line) const = 0;
    // Returns how far down the band the totals reach.
    virtual double addTotals(ReportBand& band, const DeliveryNote& note) const = 0;

    double width_ = 0;

  private:
    DeliveryNoteLayout layout_;
    DeliveryNoteReader read_;
    QList<invoicing::PrintedDeliveryNote> printed_;
};

// The layout of a VAT payer: count, unit price, total without VAT, rate, total with VAT.
class TfrepDodaciList : public DeliveryNoteReport {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepDodaciList)

  public:
    explicit TfrepDodaciList(DeliveryNoteReader read);

  protected:
    QString visitDateText(const QDateTime& at) const override;
    void addColumnTitles(ReportBand& band, double y, bool herd) const override;
    void addLine(ReportBand& band, const DeliveryNoteLine& line) const override;
    double addTotals(ReportBand& band, const DeliveryNote& note) const override;
};

// The layout of a non-payer: count, unit price, total.
class TfrepDodList : public DeliveryNoteReport {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepDodList)

  public:
    explicit TfrepDodList(DeliveryNoteReader read);

  protected:
    QString visitDateText(const QDateTime& at) const override;
    void addColumnTitles(ReportBand& band, double y, bool herd) const override;
    void addLine(ReportBand& band, const DeliveryNoteLine& line) const override;
    double addTotals(ReportBand& band, const DeliveryNote& note) const override;
};

}  // namespace karmo
