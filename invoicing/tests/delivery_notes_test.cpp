#include <gtest/gtest.h>

#include <QDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include "core/base/session.h"
#include "core/db/database.h"
#include "core/plugin/commands.h"
#include "core/report/preview_form.h"
#include "invoicing/windows.h"
#include "testing/recording_main_window.h"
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

const QDateTime kTen(QDate(2026, 3, 2), QTime(10, 0));

// An owner's case with two visits at the same time and two that are already on a note or a
// document; the practice prints as a VAT payer unless a test says otherwise.
class DeliveryNotesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        main.registry.addRegistered();
        owner = AddOwner(s());
        s().LoggedIn = true;
        s().ReportImprint = "Karmo";
        s().CurrentUser.PracticeName = "Veterina Brno";
        s().CurrentUser.UserName = "Eva Malá";
        s().CurrentUser.PracticeVatPayer = true;
        tmajitel& o = s().CurrentOwner;
        o.Id = owner;
        o.FirstName = "Jan";
        o.Surname = "Novák";
        o.Note2 = "zahradnictví";
        o.Street = "Dlouhá";
        o.HouseNo = "12";
        o.Town = "Brno";
        o.Phones = "777 111 222";
        vet = (*t.db().selectFirst(
                   Sql("SELECT jmeno FROM users WHERE id = :id").bind("id", testing::AdministratorId(s()))))
                  ->value(0)
                  .toString();
    }

    // The case of the patient with its visits: `first` and `second` at 10:00 on 2 March, a billed
    // one and one already on a note.
    void addVisits(int patient) {
        caseId = AddCase(s(), {.patient = patient});
        first = AddVisit(s(), {.caseId = caseId, .at = kTen});
        AddMaterialLine(s(),
                        {.visit = first, .name = "obvaz", .price = 50, .vat = 21, .herdAnimal = "CZ002"});
        AddDrugLine(s(), {.visit = first, .name = "Ivomec č.š.:X1", .price = 100, .vat = 21, .batch = "X1"});
        AddDrugLine(s(), {.visit = first, .name = "Amoxicilin", .price = 120, .vat = 12, .batch = "B12"});
        AddServiceLine(s(),
                       {.visit = first, .name = "Vyšetření", .price = 300, .vat = 21, .herdAnimal = "CZ001"});
        second = AddVisit(s(), {.caseId = caseId, .at = kTen});
        AddServiceLine(s(), {.visit = second, .name = "Kontrola", .price = 200, .vat = 21});
        AddVisit(s(), {.caseId = caseId, .at = kTen.addDays(1), .document = "F26000001"});
        const int noted = AddVisit(s(), {.caseId = caseId, .at = kTen.addDays(2)});
        EXPECT_TRUE(
            t.db().execute(Sql("UPDATE navsteva SET dodak = '00000005' WHERE id = :id").bind("id", noted)));
    }

    // Opens the notes as the case card does; what they gave back, with the previewed pages and the
    // copies the printer dialog would propose.
    std::optional<invoicing::DeliveryNotesResult> notes(invoicing::DeliveryNotesRequest request) {
        shown.reset();
        copies = 0;
        t.ui().modalRuns.push_back([&](QDialog& dialog) {
            auto* preview = qobject_cast<TPrevForm*>(&dialog);
            if (!preview)
                return int(QDialog::Rejected);
            shown = preview->document();
            auto* widget = dialog.findChild<QPrintPreviewWidget*>("QRPreview1");
            QObject::connect(widget, &QPrintPreviewWidget::paintRequested, &dialog,
                             [&](QPrinter* printer) { copies = printer->copyCount(); });
            widget->updatePreview();
            return int(QDialog::Rejected);
        });
        auto result = c.windows.open(invoicing::VisitDeliveryNotes, c, request);
        EXPECT_EQ(result.has_value(), shown.has_value());
        t.ui().modalRuns.clear();
        return result;
    }

    Session& s() { return t.session(); }

    testing::TestDatabase t;
    testing::RecordingMainWindow main;
    CommandContext c{t.session(), nullptr, main};
    int owner = 0;
    int caseId = 0;
    int first = 0;
    int second = 0;
    QString vet;
    std::optional<ReportDocument> shown;
    int copies = 0;
};

// The elements of that name in print order.
QStringList Named(const ReportDocument& doc, const QString& name) {
    QStringList texts;
    for (const ReportPage& page : doc.pages)
        for (const ReportElement& e : page.elements)
            if (e.name == name)
                texts << e.text;
    return texts;
}

// Two visits at one time are two notes with numbers of their own, on pages of their own; the
// visits already on a note or a document are not printed. A drug's batch follows its name once;
// the lines of a visit run services, drugs, materials, each by rate.
TEST_F(DeliveryNotesTest, EveryVisitOfTheCaseIsANoteOfItsOwn) {
    const int herd = AddHerd(s(), {.owner = owner});
    addVisits(herd);
    s().CurrentPatient = {
        .OwnerId = owner, .Id = herd, .Species = "chov", .Breed = "Farma Dolní Lhota", .Name = "Stáj u lesa"};

    const auto result = notes({.caseId = caseId, .firstNumber = 12, .copies = 2, .caseIdent = "26/7"});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->printed, QList<PrintedDeliveryNote>({{first, 12}, {second, 13}}));
    ASSERT_EQ(shown->pageCount(), 2);
    EXPECT_EQ(copies, 2);
    EXPECT_EQ(Named(*shown, "cislo"), QStringList({"00000012", "00000013"}));
    EXPECT_EQ(Named(*shown, "nadpis"), QStringList(2, "Dodací list za veterinární ošetření z 02.03.2026"));
    EXPECT_EQ(Named(*shown, "datum"), QStringList(2, "02.03.2026 10:00"));
    // A herd: its farm and stable without the case identifier, and the herd column's title.
    EXPECT_EQ(Named(*shown, "pacient"), QStringList(2, "Farma: Farma Dolní Lhota  Stáj: Stáj u lesa"));
    EXPECT_EQ(Named(*shown, "zvireChovu").size(), 2);
    EXPECT_EQ(Named(*shown, "odberatel2"), QStringList(2, "zahradnictví"));
    EXPECT_EQ(Named(*shown, "odberatel4"), QStringList(2, "Brno"));
    EXPECT_EQ(Named(*shown, "odberatel6"), QStringList(2, "tel.:777 111 222"));

    EXPECT_EQ(Named(*shown, "nazev"),
              QStringList({"Vyšetření", "Amoxicilin č.š.:B12", "Ivomec č.š.:X1", "obvaz", "Kontrola"}));
    EXPECT_EQ(Named(*shown, "kus"), QStringList({"CZ001", "", "", "CZ002", ""}));
    const QStringList page1 = shown->pages[0].texts();
    EXPECT_EQ(page1.mid(page1.indexOf("Amoxicilin č.š.:B12"), 6),
              QStringList({"Amoxicilin č.š.:B12", "1", "120,00", "120,00", "12", "134,40"}));
    // 300 + 120 + 100 + 50 without VAT; 363 + 134.4 + 121 + 60.5 with.
    EXPECT_EQ(Named(*shown, "bezDPH"), QStringList({"   570,00", "   200,00"}));
    EXPECT_EQ(Named(*shown, "sDPH"), QStringList({"   678,90", "   242,00"}));
    EXPECT_EQ(Named(*shown, "vystavil"), QStringList(2, "Doklad vystavil: Eva Malá"));
    EXPECT_EQ(Named(*shown, "lekar"), QStringList(2, "Ošetřující lékař: " + vet));
    EXPECT_TRUE(Named(*shown, "dph").isEmpty());

    // One visit alone ("Dodá&k") is the note of the number given; a visit already on a note none.
    const auto one = notes({.visitId = second, .caseId = caseId, .firstNumber = 40});
    ASSERT_TRUE(one);
    EXPECT_EQ(one->printed, QList<PrintedDeliveryNote>({{second, 40}}));
    EXPECT_EQ(copies, 1);
    ASSERT_TRUE(
        t.db().execute(Sql("UPDATE navsteva SET dodak = '00000040' WHERE id = :id").bind("id", second)));
    const auto none = notes({.visitId = second, .firstNumber = 41});
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->printed.isEmpty());
}

// The non-payer's note: no rates, one total, the line that no VAT is charged, and an institution
// names no vet and prints its exemption instead. An animal's line carries the case identifier;
// the herd column keeps its values without its title.
TEST_F(DeliveryNotesTest, TheNonPayersNoteAndTheInstitutionMode) {
    const int dog = AddPatient(s(), {.owner = owner});
    addVisits(dog);
    s().CurrentUser.PracticeVatPayer = false;
    s().CurrentPatient = {.OwnerId = owner, .Id = dog, .Species = "pes", .Name = "Rex", .Rfid = "203"};

    struct Case {
        quint8 institution;
        QString statusLine;
        QString vetLine;
    };
    for (const Case& k : {Case{0, "Poskytovatel služeb neni plátce DPH", "Ošetřující lékař: " + vet},
                          Case{1, "Osvobozeno od DPH §35a Zák.č.588/1992", ""}}) {
        s().Settings.InstitutionMode = k.institution;
        const auto result = notes({.caseId = caseId, .firstNumber = 1, .caseIdent = "26/7"});
        ASSERT_TRUE(result);
        EXPECT_EQ(result->printed.size(), 2);
        EXPECT_EQ(Named(*shown, "dph"), QStringList(2, k.statusLine));
        EXPECT_EQ(Named(*shown, "lekar"), QStringList(2, k.vetLine));
    }
    EXPECT_EQ(Named(*shown, "pacient"), QStringList(2, "Pacient: pes, Rex, RFID: 203, PID: 26/7"));
    EXPECT_EQ(Named(*shown, "datum"), QStringList(2, "02.03.2026"));
    EXPECT_TRUE(Named(*shown, "zvireChovu").isEmpty());
    // Services, drugs, materials, each table as booked.
    EXPECT_EQ(Named(*shown, "nazev"),
              QStringList({"Vyšetření", "Ivomec č.š.:X1", "Amoxicilin č.š.:B12", "obvaz", "Kontrola"}));
    EXPECT_EQ(Named(*shown, "kus"), QStringList({"CZ001", "", "", "CZ002", ""}));
    const QStringList page1 = shown->pages[0].texts();
    EXPECT_EQ(page1.mid(page1.indexOf("obvaz"), 5), QStringList({"obvaz", "1", "50,00", "50,00", "CZ002"}));
    EXPECT_FALSE(page1.contains("DPH%"));
    EXPECT_EQ(Named(*shown, "celkem"), QStringList({"   570,00", "   200,00"}));
}

// An item query that fails is reported: no page, nothing given back to store.
TEST_F(DeliveryNotesTest, AFailedItemQueryGivesNoPageAndNothingToStore) {
    addVisits(AddPatient(s(), {.owner = owner}));
    ASSERT_TRUE(t.db().execute(Sql("ALTER TABLE pzt DROP kus")));
    EXPECT_FALSE(notes({.caseId = caseId, .firstNumber = 1}));
    EXPECT_EQ(t.ui().messages.size(), 1);
    EXPECT_TRUE(t.ui().unexpected.isEmpty());
}

}  // namespace
}  // namespace karmo
