#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/db/database.h"
#include "core/report/report_model.h"
#include "sales/windows.h"

// Delivery notes printed again from what the visits hold: one visit's note, or every note of a
// billing document or of a period. A note is a number; every visit that carries the number is on
// it, under the header of its first visit, and its totals cover all of them.
namespace karmo {

class Session;

// An item of a visit as the note prints it.
struct DeliveryNoteItem {
    QString name;  // a drug's batch follows its name (" č.š.:" + batch) unless the name has one
    double count = 0;
    double unitPrice = 0;
    double vatRate = 0;
    double total = 0;         // without VAT
    double totalWithVat = 0;  // the total × (1 + rate / 100) to the cent
    QString herdAnimal;
};

// A visit of a note: its time and its services, drugs and materials, in that order.
struct DeliveryNoteVisit {
    int id = 0;
    QDateTime at;
    QList<DeliveryNoteItem> items;
};

// One note: its number and the visits that carry it.
struct DeliveryNoteSheet {
    QString number;
    QDate date;            // the first visit's day, in the title
    QStringList customer;  // "Odběratel": six lines
    QString patientLine;
    bool herd = false;  // the column "zvíře chovu" has a title
    QString vet;        // "Ošetřující lékař": the attending user of the note's last visit
    QList<DeliveryNoteVisit> visits;
    double totalWithoutVat = 0;
    double totalWithVat = 0;
};

// What a print holds: its notes in the order of their numbers (one note for one visit).
struct DeliveryNotePrintData {
    bool withVat = true;
    bool oneVisit = true;  // the single note: a page footer, and "celk.s DPH" for "celkem s DPH"
    QList<DeliveryNoteSheet> notes;
};

// The six customer lines of an owner row (titul, jmeno, prijmeni, dodatek1, dodatek2, ulice, cp,
// psc, obec, ICO, DIC, tel1, tel2, fax): the first note line or the name; the second note line,
// street and town, or street, town and an empty line; the company and VAT ids; the phones and fax.
QStringList ReprintCustomerLines(const Row& owner);
// The animal ("Pacient: " species, breed, name, sex, ", RFID:" chip, each when set) or the herd
// ("Farma: " farm "  Stáj: " stable) of a row with druh, rasa, pjmeno, pohlavi, rfid.
QString ReprintPatientLine(const Row& patient);

// Reads the notes the request asks for; `progress` is told of each visit. Nothing after a failed
// statement (reported).
std::optional<DeliveryNotePrintData> ReadDeliveryNotePrint(Session& session,
                                                           const sales::DeliveryNotePrintRequest& request,
                                                           const ReportProgress& progress = {});

// The printed pages: each note starts a page with the title, the practice, the customer and the
// patient; each visit a row with its time and the column titles, then its items; the note's totals,
// issuer and vet close it.
ReportDocument PaintDeliveryNotePrint(const Session& session, const DeliveryNotePrintData& print);

// The delivery-note report behind its four names: TfrepDodaciListQ and TfrepDodListQ (one visit,
// with and without VAT), TfrepDodaciListyQ and TfrepDodListyQ (a document's or a period's notes).
class DeliveryNoteReprint : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::DeliveryNoteReprint)

  public:
    DeliveryNoteReprint(Session& session, sales::DeliveryNotePrintRequest request);

    QString name() const;
    // Reads and lays out; no page when the visits could not be read.
    ReportDocument build(const ReportProgress& progress) override;

  private:
    Session& session_;
    sales::DeliveryNotePrintRequest request_;
};

}  // namespace karmo
