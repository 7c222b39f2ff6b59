/*
 * Checks the bite protocol from its entry rules to the printed pages. The first two tests pass
 * plain values to the date and entry checks. Those on BiteProtocolTest share a practice with a
 * current owner, animal, case and visit, and read what was stored back from the protokoly table.
 * The window tests first queue their answers and the code that fills in the form, then open the
 * window, which runs that code while it is shown. The print tests build a report from values held
 * in memory and look at its pages.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "clients/windows.h"
#include "clinical/bite_protocol.h"
#include "clinical/bite_protocol_dialog.h"
#include "clinical/bite_protocol_report.h"
#include "clinical/tests/bite_support.h"
#include "clinical/windows.h"
#include "core/settings/ini_file.h"
#include "testing/form_driver.h"

namespace karmo {
namespace {

using namespace testing;

// The second examination, and with it the date of section C, falls five days after the injury, and
// confinement ends on the sixth: 27 December 2023 gives 1 and 2 January 2024. Entries may lack
// leading zeros or have blanks around them, while results come back as dd.mm.yyyy.
TEST(BiteProtocolDates, AnInjuryDateGivesTheSecondExaminationAndTheEndOfConfinement) {
    struct Case {
        const char* injury;
        const char* second;  // also the date of section C
        const char* end;
    };
    const Case cases[] = {
        {"12.3.2024", "17.03.2024", "18.03.2024"},
        {"26.02.2024", "02.03.2024", "03.03.2024"},  // over a leap day
        {"27.12.2023", "01.01.2024", "02.01.2024"},  // into the next year
        {" 1.1.2025 ", "06.01.2025", "07.01.2025"},
    };
    for (const Case& c : cases) {
        const auto dates = DatesAfterInjury(c.injury);
        ASSERT_TRUE(dates) << c.injury;
        EXPECT_EQ(*dates, (BiteInjuryDates{c.second, c.end, c.second})) << c.injury;
    }
    // A day the month does not have, a word and a date without its year give no result, so callers
    // must test it before use.
    for (const char* noDate : {"", "31.2.2024", "včera", "12.3."})
        EXPECT_FALSE(DatesAfterInjury(noDate)) << noDate;
}

// The check returns one gap, the entry at fault with the message for the user, or nothing when the
// values pass. An entry of blanks counts as missing. Dates beyond the two required ones are
// validated too, as the vaccination and section C cases show.
TEST(BiteProtocolCheck, TheRequiredEntriesThenEveryDateGiven) {
    struct Case {
        BiteProtocolValues values;
        std::optional<BiteProtocolField> field;
        const char* message;
    };
    BiteProtocolValues unvaccinatedText = BiteProtocolOf("Eva Malá", "1.3.2024", "2.3.2024");
    unvaccinatedText.ockovano = "jaro";
    BiteProtocolValues badSectionC = BiteProtocolOf("Eva Malá", "1.3.2024", "2.3.2024");
    badSectionC.datum3 = "30.2.2024";
    const Case cases[] = {
        {BiteProtocolOf("   ", "1.3.2024", "2.3.2024"), BiteProtocolField::InjuredPerson,
         "Zadejte poraněnou osobu!"},
        {BiteProtocolOf("Eva Malá", "", ""), BiteProtocolField::InjuryDate, "Zadejte datum poranění!"},
        {BiteProtocolOf("Eva Malá", "1.3.2024", " "), BiteProtocolField::ExaminationDate,
         "Zadejte datum vyšetření!"},
        {BiteProtocolOf("Eva Malá", "32.1.2024", "2.3.2024"), BiteProtocolField::InjuryDate,
         "32.1.2024 neni platné datum (dd.mm.rrrr)"},
        {unvaccinatedText, BiteProtocolField::Vaccination, "jaro neni platné datum (dd.mm.rrrr)"},
        {badSectionC, BiteProtocolField::SectionCDate, "30.2.2024 neni platné datum (dd.mm.rrrr)"},
        {BiteProtocolOf("Eva Malá", "1.3.2024", "2.3.2024"), std::nullopt, ""},
    };
    for (const Case& c : cases) {
        const auto gap = CheckBiteProtocol(c.values);
        // Both optionals must agree before either is read; otherwise the lines below could
        // dereference an empty one.
        ASSERT_EQ(gap.has_value(), c.field.has_value()) << c.message;
        if (gap) {
            EXPECT_EQ(gap->field, *c.field);
            EXPECT_EQ(gap->message, QString::fromUtf8(c.message));
        }
    }
}

// The owner, animal and practice have fixed texts from which the expected address and animal lines
// are composed, so a change here means changing those too. The species is not set here: the "pes"
// in the lines comes from the fixture's own default.
class BiteProtocolTest : public ::testing::Test, protected PracticeFixture {
  protected:
    BiteProtocolTest()
        : PracticeFixture({.owner = {.surname = "Dvořák",
                                     .firstName = "Petr",
                                     .street = "Lidická",
                                     .houseNo = "5",
                                     .postCode = "602 00",
                                     .town = "Brno"},
                           .patient = {.name = "Bety", .breed = "bígl"}}) {
        s.CurrentUser.PracticeName = "Veterina U Lípy";
        s.CurrentPatient.Colour = "bílá";
        s.CurrentPatient.Sex = "fena";
        s.CurrentPatient.BirthDate = "1.2.2020";
    }

    Rows protocols() {
        return rows(
            "SELECT majitel, pacient, navsteva, pripad, userID, pokousany, poranen, datum1, datum3, "
            "ockovano FROM protokoly ORDER BY id");
    }
};

// Defaults come from three sources: the uzavera address from the owner, OVS from the practice
// name, and kde from the misto entry of the ini file, which therefore has to be written before the
// values are made.
TEST_F(BiteProtocolTest, ANewProtocolStartsFromTheOwnerThePracticeAndTheWorkstation) {
    IniFile ini(t.paths().iniFile());
    ASSERT_TRUE(ini.writeString("settings", "misto", "Brno-Královo Pole, Palackého třída 12"));
    const BiteProtocolValues v = NewBiteProtocolValues(s);
    EXPECT_EQ(v.uzavera, "Lidická 5, 602 00 Brno");
    EXPECT_EQ(v.OVS, "Veterina U Lípy");
    EXPECT_EQ(v.kde, "Brno-Královo Pole, Palackého t");  // cut to its 30 characters
    // Both examination dates start as the test's today, which is fixed at 15 March 2026.
    EXPECT_EQ(v.datum1, "15.03.2026");
    EXPECT_EQ(v.datum2, "15.03.2026");
    EXPECT_TRUE(v.pokousany.isEmpty() && v.poranen.isEmpty() && v.datum3.isEmpty());
    EXPECT_EQ(BiteProtocolAnimalLine(s.CurrentPatient), "pes, bígl, bílá, fena, 1.2.2020, Bety");
    EXPECT_EQ(BiteProtocolOwnerLine(s.CurrentOwner), "Dvořák Petr, Lidická 5, 602 00 Brno");
}

TEST_F(BiteProtocolTest, AnInsertTakesTheCurrentCaseAndAnUpdateOnlyTheEntries) {
    BiteProtocolValues v = BiteProtocolOf("Eva \"Malá\", Brno", "12.3.2024", "13.3.2024");
    v.ockovano = "";
    v.datum3 = "17.03.2024";
    const int id = AddBiteProtocolRow(s, v);
    ASSERT_GT(id, 0);
    Rows stored = protocols();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].value("majitel").toInt(), owner);
    EXPECT_EQ(stored[0].value("pacient").toInt(), patient);
    EXPECT_EQ(stored[0].value("pripad").toInt(), caseId);
    EXPECT_EQ(stored[0].value("navsteva").toInt(), visit);
    EXPECT_EQ(stored[0].value("userID").toInt(), s.CurrentUser.UserId);
    EXPECT_EQ(stored[0].value("pokousany").toString(), "Eva \"Malá\", Brno");
    EXPECT_EQ(stored[0].value("poranen").toDate(), QDate(2024, 3, 12));
    EXPECT_EQ(stored[0].value("datum1").toDate(), QDate(2024, 3, 13));
    EXPECT_EQ(stored[0].value("ockovano").toString(), "");

    // Another case is current when the protocol is corrected: its own owner, case and visit stay.
    const int other = AddVisit(s, {.caseId = AddCase(s, {.patient = AddPatient(s, {})})});
    // The new visit belongs to a new case of a new animal, so a save that took its links from the
    // session would show up as a changed pripad or navsteva.
    selectVisit(other);
    v.pokousany = "Eva Malá";
    v.datum3 = "18.03.2024";
    // A row id asks for an update and comes back on success; the 0 passed further down asks for a
    // new row.
    EXPECT_EQ(SaveBiteProtocol(s, v, id), id);
    stored = protocols();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].value("pripad").toInt(), caseId);
    EXPECT_EQ(stored[0].value("navsteva").toInt(), visit);
    EXPECT_EQ(stored[0].value("pokousany").toString(), "Eva Malá");
    EXPECT_EQ(stored[0].value("datum3").toString(), "18.03.2024");
    EXPECT_EQ(LoadBiteProtocol(s, id)->value().poranen, "12.03.2024");

    // Refusals write nothing: a missing entry, and any write of a read-only user.
    EXPECT_FALSE(SaveBiteProtocol(s, BiteProtocolOf("", "1.1.2024", "1.1.2024"), 0));
    EXPECT_EQ(ui().lastMessage(), "Zadejte poraněnou osobu!");
    s.ReadOnlyUser = true;
    // The same values were saved above, so the refusal comes from the user's rights and not from a
    // missing entry.
    EXPECT_FALSE(SaveBiteProtocol(s, v, 0));
    EXPECT_FALSE(DeleteBiteProtocol(s, id));
    EXPECT_EQ(ui().lastMessage(), "Nemáte oprávnění pro tuto operaci!");
    EXPECT_EQ(protocols().size(), 1);
}

// The window remembers the row it has written: the first print is declined and stores nothing, the
// second inserts the row, and the save button then updates it, which leaves one row.
TEST_F(BiteProtocolTest, TheWindowPrintsSavesOnceAfterThePrintAndThenUpdatesThatRow) {
    ReportDocument printed;
    // The questions after the two prints take these in order, so a further question before them
    // would shift both.
    ui().answers = {Answer::No, Answer::Yes};
    // The code is registered here but runs when TfProtokol::run opens the window below, so what it
    // captures must outlive that call.
    AnswerNextModal(ui(), [&](FormDriver& d) {
        EXPECT_EQ(d.child<QLineEdit>("PopisZvirete")->text(), "pes, bígl, bílá, fena, 1.2.2020, Bety");
        EXPECT_EQ(d.child<QLineEdit>("Uzavera")->text(), "Lidická 5, 602 00 Brno");
        EXPECT_FALSE(d.child<QPushButton>("KdeBtn")->isEnabled());  // no cadastral list registered
        EXPECT_EQ(d.child<QLineEdit>("Pokousany")->maxLength(), 55);
        d.type("Pokousany", "Eva Malá, Brno");
        d.type("Poranen", "12.3.2024");
        LeaveEntry(d.child<QLineEdit>("Poranen"));
        EXPECT_EQ(d.child<QLineEdit>("Prohlidka2")->text(), "17.03.2024");
        EXPECT_EQ(d.child<QLineEdit>("UzaveraK")->text(), "18.03.2024");
        EXPECT_EQ(d.child<QLineEdit>("Datum3")->text(), "17.03.2024");
        // A step of the examination date, then leaving it, moves sections B and C with it.
        d.press("Datum1", Qt::Key_Down);
        LeaveEntry(d.child<QLineEdit>("Datum1"));
        // The step went from today, the 15th, to the 14th. Section C loses the 17.03.2024 derived
        // from the injury, because the examination date was left later.
        EXPECT_EQ(d.child<QLineEdit>("Datum2")->text(), "14.03.2026");
        EXPECT_EQ(d.child<QLineEdit>("Datum3")->text(), "14.03.2026");
        d.press("Ockovano", Qt::Key_Up);  // an empty date steps to today
        EXPECT_EQ(d.child<QLineEdit>("Ockovano")->text(), "15.03.2026");

        // The first print is not saved (No); the second is (Yes).
        CatchPreview(ui(), printed);
        d.click("TiskBtn");
        EXPECT_EQ(protocols().size(), 0);
        d.click("ChkZvlast");
        EXPECT_FALSE(d.child<QCheckBox>("ChkA")->isChecked());
        CatchPreview(ui(), printed);
        d.click("TiskBtn");
        // Section A is unticked by now, yet there are three pages: separate printing does not
        // depend on the section boxes.
        EXPECT_EQ(printed.pageCount(), 3);
        EXPECT_EQ(protocols().size(), 1);
        d.type("Pokousany", "Eva Malá, Brno-Líšeň");
        d.click("UlozitBtn");
        EXPECT_TRUE(d.closed());
    });
    clinical::BiteProtocolRequest request;
    EXPECT_TRUE(TfProtokol::run(c, request));
    const Rows stored = protocols();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].value("pokousany").toString(), "Eva Malá, Brno-Líšeň");
    EXPECT_EQ(stored[0].value("ockovano").toString(), "15.03.2026");
    EXPECT_EQ(ui().messageTexts(), QStringList({"Záznam byl úspěšně uložen.", "Záznam byl úspěšně uložen."}));
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join(", ").toStdString();
}

TEST_F(BiteProtocolTest, TheWindowRefusesBadDatesAndPicksTheCadastralArea) {
    const int id = AddBiteProtocolRow(s, BiteProtocolOf("Eva Malá", "12.3.2024", "13.3.2024"));
    QList<clients::CadastralPickRequest> asked;
    // KdeBtn is disabled in the test that registers no cadastral list, so the registration has to
    // happen before the protocol window opens.
    registerWindow(
        main.registry, clients::CadastralList,
        [&](CommandContext&,
            const clients::CadastralPickRequest& r) -> std::optional<clients::PickedCadastralArea> {
            // Requests are kept for the check after the window closes, and their count decides the
            // reply: nothing the first time, an area after that.
            asked << r;
            if (asked.size() == 1)
                return std::nullopt;  // closed without a pick
            // The trailing blanks of the code must be gone by the time it is shown and stored.
            return clients::PickedCadastralArea{"610372    ", "Brno-Líšeň", "Jihomoravský"};
        });
    AnswerNextModal(ui(), [&](FormDriver& d) {
        EXPECT_EQ(d.child<QLineEdit>("Pokousany")->text(), "Eva Malá");
        EXPECT_EQ(d.child<QLineEdit>("Poranen")->text(), "12.03.2024");
        d.type("Misto", "u lesa");
        d.click("KdeBtn");
        EXPECT_EQ(d.child<QLineEdit>("Misto")->text(), "u lesa");
        d.click("KdeBtn");
        EXPECT_EQ(d.child<QLineEdit>("Katastr")->text(), "610372");
        EXPECT_EQ(d.child<QLineEdit>("Misto")->text(), "Brno-Líšeň");

        d.type("Poranen", "35.3.2024");
        LeaveEntry(d.child<QLineEdit>("Poranen"));
        EXPECT_EQ(ui().lastMessage(), "35.3.2024 neni platné datum (dd.mm.rrrr)");
        EXPECT_EQ(d.child<QLineEdit>("Prohlidka2")->text(), "");  // nothing derived from it
        d.click("UlozitBtn");
        EXPECT_FALSE(d.closed());
        d.type("Poranen", "12.3.2024");
        d.press(Qt::Key_F1);
        EXPECT_EQ(ShownHelpPage(), "pages/bite_protocol.html");
        d.click("UlozitBtn");
        EXPECT_TRUE(d.closed());
    });
    EXPECT_TRUE(TfProtokol::run(c, {.id = id}));
    EXPECT_EQ(asked.first().name, "u lesa");
    EXPECT_EQ(value("SELECT misto || '/' || katastr FROM protokoly WHERE id = :id", id).toString(),
              "Brno-Líšeň/610372");
    EXPECT_EQ(value("SELECT count(*) FROM protokoly").toInt(), 1);
}

// Prints need no stored protocol; the database object is used for its paths, which also lead to
// the stamp picture. A test may change v between prints, since each print builds a new report from
// its current state.
class BiteProtocolPrintTest : public ::testing::Test {
  protected:
    TestDatabase t;
    BiteProtocolValues v = [] {
        BiteProtocolValues values = BiteProtocolOf("Eva Malá", "12.03.2024", "13.03.2024");
        values.prohlidka2 = "17.03.2024";
        values.kde = "Brno";
        return values;
    }();

    ReportDocument print(bool a, bool b, bool c, bool separately, bool stamp = false) {
        BiteProtocolReport report(t.paths(), v, "pes, bígl", "Dvořák Petr");
        report.PrintSectionA = a;
        report.PrintSectionB = b;
        report.PrintSectionC = c;
        report.SectionsSeparately = separately;
        report.StampOnPrint = stamp;
        return report.build({});
    }
};

// Without separate printing, a section appears when its flag is set. Separate printing overrides
// the flags: asked for A alone, it still gives three pages with the heading and one section on
// each.
TEST_F(BiteProtocolPrintTest, SectionsGoWhereTheyAreAskedFor) {
    const QString heading = "Protokol o vyšetření zdravotního stavu zvířete, které poranilo člověka";
    const ReportDocument none = print(false, false, false, false);
    ASSERT_EQ(none.pageCount(), 1);
    EXPECT_EQ(none.texts(), QStringList{heading});

    const ReportDocument separately = print(true, false, false, true);
    ASSERT_EQ(separately.pageCount(), 3);
    for (int page = 1; page <= 3; ++page) {
        EXPECT_EQ(NamedText(separately, "heading", page), heading);
        EXPECT_EQ(BandsOn(separately, page), QStringList({"heading", QString(QChar(u'A' + page - 1))}));
    }

    const ReportDocument onlyB = print(false, true, false, false);
    ASSERT_EQ(onlyB.pageCount(), 1);
    EXPECT_EQ(BandsOn(onlyB, 1), QStringList({"heading", "B"}));
    // Not vaccinated prints "nebylo"; no cadastral code prints no " k.ú.:".
    EXPECT_EQ(NamedText(onlyB, "vaccination"), "nebylo");
    EXPECT_EQ(NamedText(print(true, false, false, false), "cadastre"), "<none>");
    v.katastr = "610372";
    v.ockovano = "1.6.2023";
    EXPECT_EQ(NamedText(print(true, false, false, false), "cadastre"), " k.ú.:610372");
    EXPECT_EQ(NamedText(print(false, true, false, false), "vaccination"), "1.6.2023");

    // The stamp only with its file, then on each section.
    EXPECT_EQ(PicturesOn(print(true, true, true, false, true)), 0);
    // The file is written at this point because the check above needs it to be absent.
    WriteStampPicture(t.paths());
    EXPECT_EQ(PicturesOn(print(true, true, true, true, true)), 3);
    EXPECT_EQ(PicturesOn(print(true, true, true, true, false)), 0);
}

}  // namespace
}  // namespace karmo
