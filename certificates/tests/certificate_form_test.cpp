/*
 * Exercises a health certificate from its data functions up to its window, against a database
 * filled by the shared practice fixture. A certificate is proposed from the selected owner and
 * animal, saved to the osvedceni table, then read back through the loader or column by column. The
 * window tests take the same path through TfOsvedceni2, with a driver typing and clicking. A modal
 * window holds up its caller, so its script is queued with AnswerNextModal before the call that
 * opens it. Helpers and windows share one session, so the last selection decides what the next new
 * certificate contains.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "certificates/certificate.h"
#include "certificates/certificate_form.h"
#include "certificates/certificates.h"
#include "certificates/tests/certificates_support.h"
#include "certificates/windows.h"
#include "clinical/windows.h"
#include "core/settings/ini_file.h"
#include "testing/form_driver.h"
#include "testing/typed_windows.h"

namespace karmo {
namespace {

using certtest::AddCertificate;
using certtest::AddPlace;
using testing::AnswerNextModal;
using testing::FormDriver;
using testing::PressKey;

// A keeper with a title, district and company, and the logged-in vet's number; the clock stands
// at 15.03.2026 10:30 and Karmo.ini names the place of issue.
class CertificateFormTest : public ::testing::Test, protected testing::PracticeFixture {
  protected:
    CertificateFormTest()
        : PracticeFixture({.owner = {.surname = "Novák",
                                     .firstName = "Jan",
                                     .title = "Ing.",
                                     .street = "Dlouhá",
                                     .houseNo = "12",
                                     .postCode = "602 00",
                                     .town = "Brno"},
                           .patient = {.name = "Bety", .species = "pes", .breed = "bígl"},
                           .withVisit = false}) {}

    void SetUp() override {
        ASSERT_TRUE(
            db().execute(Sql("UPDATE majitel SET okres = 'Brno-město' WHERE id = :id").bind("id", owner)));
        ASSERT_TRUE(IniFile(t.paths().iniFile()).writeString("settings", "misto", "Brno"));
        s.CurrentUser.UserRegNo = 42;
        select(patient);
    }

    // Selects the animal, then lays the company number, phones and RFID over the session. Set
    // before the selection, they could be replaced by what it loads. Their blanks are part of the
    // test: "12 345 678" has to reach the certificate as "12345678".
    void select(int patientId, const QString& rfid = "203000000012345") {
        selectPatient(patientId);
        s.CurrentOwner.CompanyId = "12 345 678";
        s.CurrentOwner.Phones = "604 111 222";
        s.CurrentPatient.Rfid = rfid;
    }

    // The column name is put into the statement text because SQL binds values, not names, so it
    // has to come from the test's own literals or CertificateTextColumns(). The result is the raw
    // column, before LoadCertificate decodes anything.
    QVariant stored(int id, const QString& column) {
        return value(QStringLiteral("SELECT %1 FROM osvedceni WHERE id = :id").arg(column), id);
    }
};

// A new certificate of a single animal, a herd with its record and a herd without one.
TEST_F(CertificateFormTest, ANewCertificateIsFilledFromTheKeeperTheAnimalAndTheHerd) {
    const int herd = testing::AddHerd(s, {.owner = owner, .registrationNo = "CZ 123 456 78", .kind = "skot"});
    ASSERT_TRUE(
        db().execute(Sql("UPDATE chovy SET psc = '664 01', kodKU = '6123 45', jmenoKU = 'Lhota u Brna',"
                         " okres = 'Brno-venkov' WHERE pacient = :id")
                         .bind("id", herd)));
    // Added as a plain patient with the species "chov", so without the record that AddHerd makes.
    // The certificate must then leave the herd's texts empty: neither P10 nor P17 falls back on
    // the "CZ 999" of the session.
    const int bare = testing::AddPatient(s, {.owner = owner, .name = "Stádo", .species = "chov"});
    const struct {
        const char* name;
        int patient;
        QString rfid;
        QMap<QString, QString> texts;
        int count;
    } cases[] = {
        {"single animal",
         patient,
         "203000000012345",
         {{"P13", "pes bígl"}, {"P17", "203000000012345"}, {"P4", ""}, {"P10", ""}},
         1},
        {"herd",
         herd,
         "CZ 123 456 78",
         {{"P4", "Farma Dolní Lhota Stáj u lesa"},
          {"P5", "Lhota u Brna"},
          {"P16", "66401"},
          {"P15", "612345"},
          {"P14", "Brno-venkov"},
          {"P10", "CZ123456"},
          {"P13", "skot"},
          {"P17", ""}},
         0},
        {"herd without record",
         bare,
         "CZ 999",
         {{"P4", ""}, {"P5", ""}, {"P14", ""}, {"P13", ""}, {"P10", ""}, {"P17", ""}},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        select(c.patient, c.rfid);
        // NewCertificate only proposes: the id stays 0 and, as nothing is saved between the cases,
        // each of them gets number 1 again.
        const auto fresh = NewCertificate(s);
        ASSERT_TRUE(fresh);
        EXPECT_EQ(fresh->id, 0);
        EXPECT_EQ(fresh->year, 2026);
        EXPECT_EQ(fresh->number, 1);
        EXPECT_EQ(fresh->validUntil, QDateTime(QDate(2026, 3, 18), QTime(10, 30)));
        EXPECT_EQ(fresh->issued, QDateTime(QDate(2026, 3, 15), QTime(10, 30)));
        EXPECT_EQ(fresh->text("P1"), "Ing. Jan Novák");
        EXPECT_EQ(fresh->text("P2"), "Dlouhá 12, 602 00  Brno");
        EXPECT_EQ(fresh->text("P3"), "Brno-město");
        EXPECT_EQ(fresh->text("P7"), "60200");
        EXPECT_EQ(fresh->text("P6"), "12345678");
        EXPECT_EQ(fresh->text("P8"), "604111222");
        EXPECT_EQ(fresh->text("P39"), "Brno");
        // An unfilled date is not an empty string but a blank mask, two, two and four spaces
        // parted by dots. A comparison with "" would miss it.
        EXPECT_EQ(fresh->text("P26"), "  .  .    ");
        EXPECT_EQ(fresh->vetRegNo, "0042");
        EXPECT_EQ(fresh->destinationPrefix, "CZ");
        EXPECT_FALSE(fresh->noClinicalSignsNo);
        EXPECT_TRUE(fresh->withdrawalNo);
        EXPECT_TRUE(fresh->notifiableDiseaseNo);
        EXPECT_EQ(fresh->count, c.count);
        for (auto it = c.texts.begin(); it != c.texts.end(); ++it)
            EXPECT_EQ(fresh->text(it.key()), it.value()) << it.key().toStdString();
    }
    // The keeper's own breeder number comes first; an owner without a title has no leading blank.
    ASSERT_TRUE(db().execute(
        Sql("UPDATE majitel SET chovatel = 'CZ99887766', titul = '' WHERE id = :id").bind("id", owner)));
    select(herd, "CZ 123 456 78");
    const auto keeper = NewCertificate(s);
    ASSERT_TRUE(keeper);
    // Blanks are taken out and eight characters kept: "CZ 123 456 78" gave "CZ123456" above,
    // "CZ99887766" gives "CZ998877". The herd is selected again, so the differing digits show
    // which of the two numbers was used.
    EXPECT_EQ(keeper->text("P10"), "CZ998877");
    EXPECT_EQ(keeper->text("P1"), "Jan Novák");
}

// Every column the form writes goes to the table and comes back as it went.
TEST_F(CertificateFormTest, ASavedCertificateReadsBackAsItWasSaved) {
    auto c = NewCertificate(s);
    ASSERT_TRUE(c);
    int n = 0;
    // The running number makes each column's text unique, so two columns swapped in the save or
    // the load would show up. One text for all would let that pass.
    for (const QString& column : CertificateTextColumns())
        c->texts[column] = column + " " + QString::number(++n);
    c->purposes = PurposeGathering | PurposeZoo;
    c->count = 12;
    // Two empty lines lie between filled ones, and two filled lines lack a field: a line is
    // dropped only when all its fields are empty, so five lines come back as three.
    c->animals = {
        {"CZ 1", "kráva", "první"}, {"CZ 2", "býk", ""}, {"", "", ""}, {"", "", ""}, {"CZ 5", "", "pátá"}};
    ASSERT_EQ(SaveCertificate(s, *c), CertificateSaved::Saved);
    // The save has written the new id into the certificate itself. From here on, saving the same
    // object updates that row instead of inserting another.
    ASSERT_GT(c->id, 0);
    EXPECT_EQ(stored(c->id, "typ").toInt(), 2);
    EXPECT_EQ(stored(c->id, "majitel").toInt(), owner);
    EXPECT_EQ(stored(c->id, "pacient").toInt(), patient);
    // The test never sets odjezd, yet it is stored as 30.12.1899 00:00 and not as null; a null
    // would read as an invalid QDateTime and fail here.
    EXPECT_EQ(stored(c->id, "odjezd").toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    EXPECT_EQ(stored(c->id, "P22").toInt(), 0);
    for (const QString& column : CertificateTextColumns())
        EXPECT_EQ(stored(c->id, column).toString(), c->text(column)) << column.toStdString();

    // The encoded items, each saved and read back.
    const struct {
        // Chronic is stored as the sign of the days in P29: 5 chronic days give -5, 7 ordinary
        // days give 7. Zero has no sign, so a chronic illness of 0 days reads back as not chronic,
        // and chronicBack is needed beside chronic.
        bool chronic;
        int days;
        // The three answers share P23 as bits: withdrawal alone gives 4, all three give 21, none
        // gives 0.
        bool signsNo, withdrawalNo, diseaseNo;
        // Prefix and number are joined in P21 and split again on loading, "CZ" and "123" through
        // "CZ123". The vet's number loses its leading zeros in P40 and gets them back, 42 as
        // "0042" and 0 as "0000".
        QString prefix, number, vet;
        int illness, answers;
        QString destination;
        int regNo;
        bool chronicBack;
    } cases[] = {
        {true, 5, false, false, false, "CZ", "123", "0042", -5, 0, "CZ123", 42, true},
        {true, 0, false, true, false, "SK", "123456789012", "1234", 0, 4, "SK123456789012", 1234, false},
        {false, 7, true, true, true, "", "", "0000", 7, 21, "", 0, false},
    };
    for (const auto& e : cases) {
        c->chronic = e.chronic;
        c->illnessDays = e.days;
        c->noClinicalSignsNo = e.signsNo;
        c->withdrawalNo = e.withdrawalNo;
        c->notifiableDiseaseNo = e.diseaseNo;
        c->destinationPrefix = e.prefix;
        c->destinationNumber = e.number;
        c->vetRegNo = e.vet;
        ASSERT_EQ(SaveCertificate(s, *c), CertificateSaved::Saved);
        EXPECT_EQ(stored(c->id, "P29").toInt(), e.illness);
        EXPECT_EQ(stored(c->id, "P23").toInt(), e.answers);
        EXPECT_EQ(stored(c->id, "P21").toString(), e.destination);
        EXPECT_EQ(stored(c->id, "P40").toInt(), e.regNo);
        const auto back = LoadCertificate(s, c->id);
        ASSERT_TRUE(back && *back);
        const Certificate& r = **back;
        EXPECT_EQ(r.chronic, e.chronicBack);
        EXPECT_EQ(r.illnessDays, e.days);
        EXPECT_EQ(r.noClinicalSignsNo, e.signsNo);
        EXPECT_EQ(r.withdrawalNo, e.withdrawalNo);
        EXPECT_EQ(r.notifiableDiseaseNo, e.diseaseNo);
        EXPECT_EQ(r.destinationPrefix, e.prefix);
        EXPECT_EQ(r.destinationNumber, e.number);
        EXPECT_EQ(r.vetRegNo, e.vet);
        EXPECT_EQ(r.texts, c->texts);
        EXPECT_EQ(r.purposes, c->purposes);
        EXPECT_EQ(r.count, 12);
        EXPECT_EQ(r.year, 2026);
        EXPECT_EQ(r.number, 1);
        EXPECT_EQ(r.issued, c->issued);
        EXPECT_EQ(r.validUntil, c->validUntil);
        // The filled animal lines in their order, the empty ones left out.
        EXPECT_EQ(r.animals, (QList<CertificateAnimal>{
                                 {"CZ 1", "kráva", "první"}, {"CZ 2", "býk", ""}, {"CZ 5", "", "pátá"}}));
    }
    // Four saves of the same certificate still leave three lines, so a save replaces the animal
    // lines rather than adding to them. Plain inserts would have made twelve.
    EXPECT_EQ(certtest::CertificateAnimalCount(db(), c->id), 3);
    // The owner and animal are the insert's: a later save never moves the certificate.
    selectPatient(testing::AddPatient(s));
    ASSERT_EQ(SaveCertificate(s, *c), CertificateSaved::Saved);
    EXPECT_EQ(stored(c->id, "pacient").toInt(), patient);
}

// A number another certificate took since the form opened: nothing saved, the number still the
// form's to change; a certificate deleted meanwhile is not written again.
TEST_F(CertificateFormTest, ATakenNumberOrADeletedCertificateSavesNothing) {
    auto c = NewCertificate(s);
    ASSERT_TRUE(c);
    AddCertificate(db(), {.number = c->number});
    EXPECT_EQ(SaveCertificate(s, *c), CertificateSaved::NumberTaken);
    // The id has to stay 0 after a refusal, or the certificate would pass for a saved one. The
    // same object is accepted below once its number is 2.
    EXPECT_EQ(c->id, 0);
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().lastMessage().toStdString();
    EXPECT_EQ(value("SELECT COUNT(*) FROM osvedceni").toInt(), 1);
    c->number = 2;
    ASSERT_EQ(SaveCertificate(s, *c), CertificateSaved::Saved);
    ASSERT_TRUE(DeleteCertificate(s, c->id));
    // The certificate still carries its id, so the save looks for a row that no longer exists and
    // reports Gone instead of inserting it anew. The one row left is the competitor's.
    EXPECT_EQ(SaveCertificate(s, *c), CertificateSaved::Gone);
    EXPECT_EQ(value("SELECT COUNT(*) FROM osvedceni").toInt(), 1);
}

// The form of a new certificate through its main path: the presets, the arrow keys in the dates
// and times, emergency slaughter, a destination picked, the number checked, the save.
TEST_F(CertificateFormTest, TheFormWritesANewCertificate) {
    // Number 5 serves twice: because of it the form proposes 6, and because of it a typed 5 is
    // refused.
    AddCertificate(db(), {.year = 2026, .number = 5});
    AddPlace(s, {.kind = PlaceKind::Destination,
                 .name = "Jatka Brno",
                 .address = "Masná 1",
                 .region = "618 00 Brno",
                 .prefix = "CZ",
                 .regNo = "62001234"});
    TfOsvedceni2 form(s, &c);
    form.EditMode = "novy";
    AnswerNextModal(ui(), [&](FormDriver& d) {
        EXPECT_EQ(d.child<QLineEdit>("cislo")->text(), "6");
        EXPECT_TRUE(d.child<QLineEdit>("cislo")->isEnabled());
        EXPECT_EQ(d.child<QComboBox>("RokBox")->currentText(), "2026");
        EXPECT_EQ(d.child<QLineEdit>("Datum1")->text(), "18.03.2026");
        EXPECT_EQ(d.child<QLineEdit>("cas1")->text(), "10:30");
        EXPECT_EQ(d.child<QLineEdit>("Edit13")->text(), "pes bígl");
        EXPECT_EQ(d.child<QLineEdit>("Edit14")->text(), "1");
        EXPECT_EQ(d.child<QLineEdit>("Edit27")->text(), "203000000012345");
        EXPECT_EQ(d.child<QLineEdit>("registrace")->text(), "0042");
        EXPECT_EQ(d.child<QComboBox>("cmb3")->currentText(), "ne");
        // No window for the diagnosis list is registered in this test, so its button is off. The
        // next test registers one and finds the same button enabled.
        EXPECT_FALSE(d.child<QPushButton>("BitBtn1")->isEnabled());
        EXPECT_TRUE(d.child<QPushButton>("TiskBtn")->isEnabled());
        EXPECT_TRUE(d.child<QPushButton>("RozpisBtn")->isEnabled());

        // A number the year has is refused on leaving the field.
        d.type("cislo", "5");
        form.cisloExit();
        EXPECT_EQ(ui().lastMessage(), "Toto číslo osvědčení již existuje!");
        d.type("cislo", "7");
        ui().messages.clear();
        form.cisloExit();
        EXPECT_TRUE(ui().messages.isEmpty());

        // The arrow keys: a blank date becomes today, then a day on; the time by hours at its
        // start and by minutes further right.
        d.press("akut2", Qt::Key_Up);
        EXPECT_EQ(d.child<QLineEdit>("akut2")->text(), "15.03.2026");
        d.press("akut2", Qt::Key_Up);
        EXPECT_EQ(d.child<QLineEdit>("akut2")->text(), "16.03.2026");
        d.press("akut2", Qt::Key_Down);
        d.press("akut2", Qt::Key_Down);
        EXPECT_EQ(d.child<QLineEdit>("akut2")->text(), "14.03.2026");
        // The cursor position chooses the unit, so it is set before each press: at 0 the key moves
        // the hours, 10:30 to 11:30, at 4 the minutes, 11:30 to 11:29.
        d.child<QLineEdit>("casdne")->setCursorPosition(0);
        d.press("casdne", Qt::Key_Up);
        EXPECT_EQ(d.child<QLineEdit>("casdne")->text(), "11:30");
        d.child<QLineEdit>("casdne")->setCursorPosition(4);
        d.press("casdne", Qt::Key_Down);
        EXPECT_EQ(d.child<QLineEdit>("casdne")->text(), "11:29");
        // Moves the issue on by a day. With the time changed above it is now 16.03.2026 11:29, and
        // the validity of the emergency slaughter is counted from there, not from the clock:
        // 17.03.2026 11:29.
        d.click("SpinButton2Up");
        EXPECT_EQ(d.child<QLineEdit>("dne")->text(), "16.03.2026");

        // Emergency slaughter: valid one day from the issue, with clinical signs.
        d.child<QCheckBox>("CheckBox7")->click();
        d.child<QCheckBox>("CheckBox9")->click();
        EXPECT_EQ(d.child<QLineEdit>("Datum1")->text(), "17.03.2026");
        EXPECT_EQ(d.child<QLineEdit>("cas1")->text(), "11:29");
        EXPECT_EQ(d.child<QComboBox>("cmb1")->currentText(), "ne");

        // Queued from within the running script, because the click on UmisteniBtn opens a second
        // modal window over the form and returns only when that one is closed.
        AnswerNextModal(ui(), [&](FormDriver& list) {
            list.selectRow("DBGrid1", 0);
            list.click("VybratBtn");
        });
        d.click("UmisteniBtn");
        EXPECT_EQ(d.child<QLineEdit>("Edit16")->text(), "Jatka Brno");
        EXPECT_EQ(d.child<QLineEdit>("Edit17")->text(), "Masná 1");
        EXPECT_EQ(d.child<QLineEdit>("Edit36")->text(), "618 00 Brno");
        EXPECT_EQ(d.child<QLineEdit>("Edit25")->text(), "CZ");
        EXPECT_EQ(d.child<QLineEdit>("Edit18")->text(), "62001234");

        d.type("Edit19", "bez zvláštností");
        d.click("OKBtn");
        EXPECT_EQ(ui().lastMessage(), "Záznam byl uložen do databáze.");
        EXPECT_TRUE(d.closed());
    });
    const auto id = form.run();
    ASSERT_TRUE(id);
    EXPECT_EQ(form.EditMode, "oprava");
    EXPECT_EQ(stored(*id, "cislo").toInt(), 7);
    EXPECT_EQ(stored(*id, "P9").toInt(), PurposeSlaughter | PurposeEmergencySlaughter);
    // The first answer comes from the emergency slaughter, which set cmb1 to "ne"; the other two
    // are already set in a new certificate and were left alone.
    EXPECT_EQ(stored(*id, "P23").toInt(), AnswerNoClinicalSigns | AnswerWithdrawal | AnswerNotifiableDisease);
    EXPECT_EQ(stored(*id, "platnost").toDateTime(), QDateTime(QDate(2026, 3, 17), QTime(11, 29)));
    EXPECT_EQ(stored(*id, "datum").toDateTime(), QDateTime(QDate(2026, 3, 16), QTime(11, 29)));
    // P27 keeps the date reached with the arrow keys in akut2. P26 was never touched and stores
    // the blank mask, not a null.
    EXPECT_EQ(stored(*id, "P27").toString(), "14.03.2026");
    EXPECT_EQ(stored(*id, "P26").toString(), "  .  .    ");
    EXPECT_EQ(stored(*id, "P21").toString(), "CZ62001234");
    EXPECT_EQ(stored(*id, "P41").toString(), "618 00 Brno");
    EXPECT_EQ(stored(*id, "P18").toString(), "bez zvláštností");
    EXPECT_EQ(stored(*id, "P40").toInt(), 42);
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("; ").toStdString();
}

// The "Dg." buttons open the diagnosis list with their line's text and take the picked name; a
// list closed without a pick leaves the line as it was.
TEST_F(CertificateFormTest, TheDiagnosisButtonsFillTheirLinesFromTheDiagnosisList) {
    // Both variables are captured by reference: the handler notes each request in asked and
    // replies with whatever answer holds at that moment. Emptying answer later makes the same
    // handler act as a list closed without a pick.
    QStringList asked;
    std::optional<QString> answer = QStringLiteral("mastitis");
    testing::registerWindow(main.registry, clinical::DiagnosisPick,
                            [&](CommandContext&, const clinical::DiagnosisPickRequest& request) {
                                asked << request.current;
                                return answer ? std::optional(clinical::DiagnosisPickResult{*answer})
                                              : std::nullopt;
                            });
    TfOsvedceni2 form(s, &c);
    form.EditMode = "novy";
    AnswerNextModal(ui(), [&](FormDriver& d) {
        EXPECT_TRUE(d.child<QPushButton>("BitBtn1")->isEnabled());
        EXPECT_TRUE(d.child<QPushButton>("BitBtn2")->isEnabled());
        d.type("Edit20", "kulhání");
        d.click("BitBtn1");
        EXPECT_EQ(d.child<QLineEdit>("Edit20")->text(), "mastitis");
        answer.reset();
        d.type("Edit21", "průjem");
        d.click("BitBtn2");
        EXPECT_EQ(d.child<QLineEdit>("Edit21")->text(), "průjem");
        d.click("StornoBtn");
    });
    form.run();
    // The second entry proves that the list was opened for Edit21 too; a click that did nothing
    // would also have left "průjem" in place.
    EXPECT_EQ(asked, (QStringList{"kulhání", "průjem"}));
}

// Another certificate took the number before the first save: the form says so and stays a new
// one, whose next save with another number inserts it; a certificate opened and deleted meanwhile
// is not written again.
TEST_F(CertificateFormTest, TheFormKeepsANewCertificateWhoseNumberWasTaken) {
    TfOsvedceni2 form(s, &c);
    form.EditMode = "novy";
    // FormShow is called without run(), so no modal loop holds up the test and a competing
    // certificate can be inserted between opening and saving.
    ASSERT_TRUE(form.FormShow());
    FormDriver d(form);
    AddCertificate(db(), {.number = 1});
    d.click("OKBtn");
    EXPECT_EQ(ui().lastMessage(), "Toto číslo osvědčení již existuje!");
    EXPECT_EQ(form.EditMode, "novy");
    EXPECT_TRUE(d.child<QLineEdit>("cislo")->isEnabled());
    EXPECT_FALSE(d.closed());
    d.type("cislo", "2");
    d.click("OKBtn");
    ASSERT_TRUE(form.savedId());
    EXPECT_EQ(stored(*form.savedId(), "cislo").toInt(), 2);

    TfOsvedceni2 opened(s, &c);
    opened.EditMode = "oprava";
    opened.CertificateId = *form.savedId();
    ASSERT_TRUE(opened.FormShow());
    FormDriver o(opened);
    EXPECT_FALSE(o.child<QLineEdit>("cislo")->isEnabled());
    EXPECT_EQ(o.child<QLineEdit>("Edit1")->text(), "Ing. Jan Novák");
    ASSERT_TRUE(DeleteCertificate(s, *form.savedId()));
    o.click("OKBtn");
    EXPECT_EQ(ui().lastMessage(), "Záznam již v databázi neexistuje.");
    EXPECT_FALSE(o.closed());
    // The single row left is the competitor's number 1: the refused save has not brought number 2
    // back.
    EXPECT_EQ(value("SELECT COUNT(*) FROM osvedceni").toInt(), 1);
}

// The case card's "Osvědčení" opens a new certificate of its animal.
TEST_F(CertificateFormTest, TheCaseCardOpensANewCertificate) {
    WindowRegistry windows;
    windows.addRegistered();
    ASSERT_TRUE(windows.has(certificates::HealthCertificate));
    AnswerNextModal(ui(), [&](FormDriver& d) {
        EXPECT_EQ(d.child<QLineEdit>("cislo")->text(), "1");
        d.press(Qt::Key_Escape);
    });
    // The window counts as opened even when its form is left with Esc: the answer is true while
    // the table stays empty.
    EXPECT_TRUE(windows.open(certificates::HealthCertificate, c, {}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM osvedceni").toInt(), 0);
}

}  // namespace
}  // namespace karmo
