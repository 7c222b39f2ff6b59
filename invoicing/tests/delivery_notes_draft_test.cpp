#include <gtest/gtest.h>

#include "core/base/session.h"
#include "core/db/database.h"
#include "invoicing/delivery_note_sources.h"
#include "invoicing/draft_builders.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using invoicing::PrintedDeliveryNote;
using testing::AddCase;
using testing::AddDrugLine;
using testing::AddHerd;
using testing::AddMaterialLine;
using testing::AddOwner;
using testing::AddPatient;
using testing::AddServiceLine;
using testing::AddVisit;

const QDateTime kDraftVisitAt(QDate(2026, 3, 2), QTime(10, 0));
const VatRegime kDraftPayer{true, 12, 21};
const VatRegime kDraftNonPayer{};

// The note of one visit from the draft the composer builds for it, next to the notes the case card
// reads from the database.
class DraftDeliveryNoteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        owner = AddOwner(s());
        s().ReportImprint = "Karmo";
        s().CurrentUser.PracticeName = "Veterina Brno";
        s().CurrentUser.UserName = "Eva Malá";
        tmajitel& o = s().CurrentOwner;
        o.Id = owner;
        o.FirstName = "Jan";
        o.Surname = "Novák";
        o.Street = "Dlouhá";
        o.HouseNo = "12";
        o.PostCode = "60200";
        o.Town = "Brno";
        o.CompanyId = "12345678";
        recorder =
            (*t.db().selectFirst(
                 Sql("SELECT jmeno FROM users WHERE id = :id").bind("id", testing::AdministratorId(s()))))
                ->value(0)
                .toString();
    }

    // A visit of a new case of the patient at 10:00 on 2 March.
    int addVisit(int patient) {
        caseId = AddCase(s(), {.patient = patient});
        return AddVisit(s(), {.caseId = caseId, .at = kDraftVisitAt});
    }

    InvoiceDraft draftOf(int visit, const VatRegime& regime) {
        auto draft = BuildVisitItems(s(), visit, 1, regime);
        EXPECT_TRUE(draft);
        return draft.value_or(InvoiceDraft{});
    }

    ReportDocument noteOf(const InvoiceDraft& draft, int number,
                          QList<PrintedDeliveryNote>* printed = nullptr) {
        auto report = DraftDeliveryNoteReport(s(), draft, number);
        auto document = report->document();
        EXPECT_TRUE(document);
        if (printed)
            *printed = report->printed();
        return document.value_or(ReportDocument{});
    }

    Session& s() { return t.session(); }

    testing::TestDatabase t;
    int owner = 0;
    int caseId = 0;
    QString recorder;
};

// The elements of that name in print order.
QStringList DraftNamed(const ReportDocument& doc, const QString& name) {
    QStringList texts;
    for (const ReportPage& page : doc.pages)
        for (const ReportElement& e : page.elements)
            if (e.name == name)
                texts << e.text;
    return texts;
}

// Every text of the pages but those of the named elements.
QStringList DraftTextsWithout(const ReportDocument& doc, const QStringList& names) {
    QStringList texts;
    for (const ReportPage& page : doc.pages)
        for (const ReportElement& e : page.elements)
            if (!names.contains(e.name))
                texts << e.text;
    return texts;
}

// A visit whose lines keep one order in both sources prints the same note from the draft as from
// the database, in both layouts: supplier, customer, animal, lines with their batches and herd
// animals, totals, issuer and vet (the recorder here is the one who prints). Only the database's
// note adds the visit's heading row and, for a non-payer, the line that no VAT is charged.
TEST_F(DraftDeliveryNoteTest, ADraftOfAVisitPrintsWhatTheDatabaseSourcePrints) {
    const int dog = AddPatient(s(), {.owner = owner});
    s().CurrentPatient = {.OwnerId = owner, .Id = dog, .Species = "pes", .Name = "Rex", .Rfid = "203"};
    s().CurrentUser.UserName = recorder;
    const int visit = addVisit(dog);
    AddServiceLine(s(),
                   {.visit = visit, .name = "Vyšetření", .price = 300, .vat = 21, .herdAnimal = "CZ001"});
    AddDrugLine(
        s(), {.visit = visit, .name = "Amoxicilin", .count = 2, .price = 60.25, .vat = 12, .batch = "B12"});
    AddMaterialLine(s(), {.visit = visit, .name = "obvaz", .price = 50, .vat = 21, .herdAnimal = "CZ002"});

    const invoicing::DeliveryNotesRequest request{.visitId = visit, .caseId = caseId, .firstNumber = 7};
    for (const bool payer : {true, false}) {
        SCOPED_TRACE(payer);
        const ReportDocument fromDraft = noteOf(draftOf(visit, payer ? kDraftPayer : kDraftNonPayer), 7);
        std::optional<ReportDocument> fromDatabase;
        if (payer)
            fromDatabase = TfrepDodaciListy(s(), request).document();
        else
            fromDatabase = TfrepDodListy(s(), request).document();
        ASSERT_TRUE(fromDatabase);
        ASSERT_EQ(fromDraft.pageCount(), 1);
        EXPECT_EQ(DraftTextsWithout(fromDraft, {}), DraftTextsWithout(*fromDatabase, {"datum", "dph"}));
        EXPECT_EQ(DraftNamed(fromDraft, "nazev"), QStringList({"Vyšetření", "Amoxicilin č.š.:B12", "obvaz"}));
        EXPECT_EQ(DraftNamed(fromDraft, "pacient"), QStringList({"Pacient: pes, Rex, RFID: 203"}));
        EXPECT_EQ(DraftNamed(fromDraft, payer ? "sDPH" : "celkem"),
                  QStringList({payer ? "   558,46" : "   470,50"}));
    }
}

// The note of one visit of a VAT payer: the number it is given, the draft's visit date, no heading
// row, the logged-in user as the vet, a drug's batch added whenever the row has one (but not in a
// state-order case), the message to the owner, and the total with VAT as the sum of the rounded
// lines, a cent off the VAT summary here.
TEST_F(DraftDeliveryNoteTest, TheNoteOfOneVisitOfAVatPayer) {
    const int herd = AddHerd(s(), {.owner = owner});
    s().CurrentPatient = {
        .OwnerId = owner, .Id = herd, .Species = "chov", .Breed = "Farma Dolní Lhota", .Name = "Stáj u lesa"};
    const int visit = addVisit(herd);
    AddDrugLine(s(), {.visit = visit, .name = "Ivomec č.š.:X1", .price = 100, .vat = 21, .batch = "X1"});
    AddDrugLine(s(), {.visit = visit, .name = "Amoxicilin", .price = 120, .vat = 12, .batch = "B12"});
    AddDrugLine(s(), {.visit = visit, .name = "Recept", .price = 80, .vat = 12, .prescribed = true});
    for (int n = 0; n < 3; ++n)
        AddMaterialLine(s(), {.visit = visit, .name = "gáza", .price = 1.30, .vat = 21, .herdAnimal = "K7"});

    InvoiceDraft draft = draftOf(visit, kDraftPayer);
    draft.header.message = {"Kontrola za týden.", "Nekrmit ráno."};
    QList<PrintedDeliveryNote> printed;
    const ReportDocument note = noteOf(draft, 12, &printed);
    EXPECT_EQ(printed, QList<PrintedDeliveryNote>({{visit, 12}}));
    ASSERT_EQ(note.pageCount(), 1);
    EXPECT_EQ(DraftNamed(note, "cislo"), QStringList({"00000012"}));
    EXPECT_EQ(DraftNamed(note, "nadpis"), QStringList({"Dodací list za veterinární ošetření z 02.03.2026"}));
    EXPECT_TRUE(DraftNamed(note, "datum").isEmpty());
    EXPECT_EQ(DraftNamed(note, "pacient"), QStringList({"Farma: Farma Dolní Lhota  Stáj: Stáj u lesa"}));
    EXPECT_EQ(DraftNamed(note, "zvireChovu").size(), 1);
    EXPECT_EQ(DraftNamed(note, "odberatel1"), QStringList({"Jan Novák"}));
    EXPECT_EQ(DraftNamed(note, "odberatel3"), QStringList({"60200  Brno"}));
    EXPECT_EQ(DraftNamed(note, "odberatel5"), QStringList({"IČ: 12345678"}));
    EXPECT_EQ(DraftNamed(note, "lekar"), QStringList({"Ošetřující lékař: Eva Malá"}));
    EXPECT_EQ(DraftNamed(note, "vystavil"), QStringList({"Doklad vystavil: Eva Malá"}));
    EXPECT_EQ(DraftNamed(note, "zprava"),
              QStringList({"Zpráva majiteli:\nKontrola za týden.\nNekrmit ráno."}));
    EXPECT_TRUE(DraftNamed(note, "dph").isEmpty());

    // The prescription is not on the note; the batch is added even where the name carries one.
    EXPECT_EQ(DraftNamed(note, "nazev"),
              QStringList({"Ivomec č.š.:X1 č.š.:X1", "Amoxicilin č.š.:B12", "gáza", "gáza", "gáza"}));
    EXPECT_EQ(DraftNamed(note, "kus"), QStringList({"", "", "K7", "K7", "K7"}));
    const QStringList texts = note.pages[0].texts();
    EXPECT_EQ(texts.mid(texts.indexOf("gáza"), 7),
              QStringList({"gáza", "1", "1,30", "1,30", "21", "1,57", "K7"}));
    // 121 + 134.40 + 3 × 1.57; the summary: 223.90 + VAT 21.82 (21 %) + 14.40 (12 %) = 260.12.
    EXPECT_EQ(DraftNamed(note, "bezDPH"), QStringList({"   223,90"}));
    EXPECT_EQ(DraftNamed(note, "sDPH"), QStringList({"   260,11"}));
    EXPECT_DOUBLE_EQ(draft.summary.total.withVat, 260.12);

    // A state-order case prints no batches, and a note without a message no message.
    s().CurrentCase.Kind = "S";
    draft.header.message.clear();
    const ReportDocument stateOrder = noteOf(draft, 12);
    EXPECT_EQ(DraftNamed(stateOrder, "nazev"),
              QStringList({"Ivomec č.š.:X1", "Amoxicilin", "gáza", "gáza", "gáza"}));
    EXPECT_TRUE(DraftNamed(stateOrder, "zprava").isEmpty());
}

// The note of one visit of a non-payer: no rates, the amount to pay without its rounding as the
// total, and no line on VAT in either mode; an institution names no vet.
TEST_F(DraftDeliveryNoteTest, TheNoteOfOneVisitOfANonPayer) {
    const int dog = AddPatient(s(), {.owner = owner});
    s().CurrentPatient = {.OwnerId = owner, .Id = dog, .Species = "pes", .Name = "Rex"};
    const int visit = addVisit(dog);
    AddServiceLine(s(), {.visit = visit, .name = "Vyšetření", .price = 300, .vat = 21});
    AddDrugLine(s(), {.visit = visit, .name = "Amoxicilin", .price = 120.30, .vat = 12, .batch = "B12"});
    s().Settings.DefaultPaymentForm = kCashPayment;
    s().Settings.RoundBillToCrowns = false;

    const InvoiceDraft draft = draftOf(visit, kDraftNonPayer);
    // Cash is rounded to half crowns: 420.50 to pay, 0.20 of it rounding.
    ASSERT_DOUBLE_EQ(draft.amounts.toPay, 420.5);
    for (const quint8 institution : {0, 1}) {
        SCOPED_TRACE(institution);
        s().Settings.InstitutionMode = institution;
        const ReportDocument note = noteOf(draft, 3);
        EXPECT_EQ(DraftNamed(note, "celkem"), QStringList({"   420,30"}));
        EXPECT_TRUE(DraftNamed(note, "sDPH").isEmpty());
        EXPECT_FALSE(note.pages[0].texts().contains("DPH%"));
        EXPECT_TRUE(DraftNamed(note, "dph").isEmpty());
        EXPECT_TRUE(DraftNamed(note, "zvireChovu").isEmpty());
        EXPECT_EQ(DraftNamed(note, "lekar"), QStringList({institution ? "" : "Ošetřující lékař: Eva Malá"}));
    }
}

}  // namespace
}  // namespace karmo
