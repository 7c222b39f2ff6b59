/*
 * Drives the stay tab of the case card against a test database: starting and removing a stay,
 * saving it, picking a kennel and filling the admission form. SetUp turns the tab on and creates a
 * case with one visit and two kennels. A test then sets the case kind if it needs one, calls
 * open(), may create the stay row with StartHotelStay, and only afterwards builds the card and
 * calls FormShow(), so that the tab can show that row. Results are mostly read back from the
 * database through stay() and kind(). One test needs no fixture and checks the date rules alone.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "booking/windows.h"
#include "casecard/case_card_window.h"
#include "casecard/hotel_stay_panel.h"
#include "casecard/tests/case_card_fixture.h"
#include "core/dialogs/date_time_edits.h"
#include "core/grid/numeric_edit.h"
#include "testing/test_files.h"

namespace karmo {
namespace {

using namespace testing;

class HotelStayTest : public ::testing::Test, protected CaseCardFixture {
  protected:
    // Takes the place of the main window: it counts the calls made to it, such as
    // "refreshCardIndex", and its registry lets a test supply its own answer for a window.
    RecordingMainWindow tools;
    int caseId = 0;

    void SetUp() override {
        setOption("HotelZalozka", 1);
        caseId = AddCase(s, {.patient = patient, .opened = QDate(2015, 5, 3)});
        AddVisit(s, {.caseId = caseId, .at = QDateTime(QDate(2015, 5, 3), QTime(9, 0))});
        // The kennels are inserted in reverse order on purpose. A list that shows K1 first must
        // have been sorted, not read in order of entry.
        for (const char* kennel : {"K2", "K1"})
            ASSERT_TRUE(t.db().execute(Sql("INSERT INTO kotce (cislo) VALUES (:c)").bind("c", kennel)));
    }
    void open() {
        openCase(caseId);
        s.CurrentCase.Opened = QStringLiteral("3.5.2015");
    }
    // Reads one column of the stay row of the case. The column name is put into the statement as
    // text because SQL cannot bind a name, while the id is bound. With no row the result is an
    // invalid QVariant, which is how the tests ask through stay("id") whether a stay exists.
    QVariant stay(const char* column) {
        return value(QStringLiteral("SELECT %1 FROM hotel WHERE pripad = :id").arg(column), caseId);
    }
    QString kind() { return value("SELECT typ FROM pripady WHERE id = :id", caseId).toString(); }
    // Changes the database alone, not the case held in the session, so the tests call it before
    // open().
    void setKind(const char* kind) {
        ASSERT_TRUE(t.db().execute(
            Sql("UPDATE pripady SET typ = :t WHERE id = :id").bind("t", kind).bind("id", caseId)));
    }
};

// Goes through three clicks on the same box: the first creates the stay, the second is refused at
// the question and must change nothing, the third is confirmed and removes the row and the kind.
TEST_F(HotelStayTest, TheTickStartsAFreshStayAndClearingItAsksAndRemovesIt) {
    open();
    CommandContext cardContext{s, nullptr, tools};
    TfKartaPripadu card(cardContext);
    ASSERT_TRUE(card.FormShow());
    FormDriver d(card);
    EXPECT_FALSE(d.child<QWidget>("HotelPanel")->isEnabled());
    EXPECT_FALSE(d.child<QPushButton>("PrijemBtn")->isEnabled());

    d.click("ChkUbytovani");
    EXPECT_EQ(kind(), "A");
    // A fresh stay begins and ends on the day the case was opened, here 3 May 2015, at midnight.
    EXPECT_EQ(stay("prichod").toDateTime(), QDateTime(QDate(2015, 5, 3), QTime(0, 0)));
    EXPECT_EQ(stay("odchod").toDateTime(), QDateTime(QDate(2015, 5, 3), QTime(0, 0)));
    EXPECT_EQ(stay("dtaxa").toDouble(), 0);
    // 30 December 1899 at midnight is the zero of the Delphi date count. It is stored here as the
    // empty date, in place of NULL.
    EXPECT_EQ(stay("vraceno").toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    EXPECT_TRUE(d.child<QWidget>("HotelPanel")->isEnabled());
    // The tab keeps what it showed.
    EXPECT_EQ(MaskedEditText(d.child<QLineEdit>("HotelOd")), "  .  .    ");
    EXPECT_EQ(tools.count("refreshCardIndex"), 1);

    // The answer is queued before the click because the question comes up while the click is
    // handled. After No the box has to be ticked again, although the click itself had cleared it.
    t.ui().answers = {Answer::No};
    d.click("ChkUbytovani");
    EXPECT_TRUE(d.child<QCheckBox>("ChkUbytovani")->isChecked());
    EXPECT_EQ(kind(), "A");
    EXPECT_TRUE(stay("id").isValid());

    t.ui().answers = {Answer::Yes};
    d.click("ChkUbytovani");
    EXPECT_FALSE(d.child<QCheckBox>("ChkUbytovani")->isChecked());
    EXPECT_EQ(kind(), "");
    EXPECT_FALSE(stay("id").isValid());
    EXPECT_FALSE(d.child<QWidget>("HotelPanel")->isEnabled());
    // The card was shown through FormShow() and not run as a modal dialog, so the test ends it
    // itself.
    card.done(0);
}

TEST_F(HotelStayTest, AFailedTickChangesNothingAndClearsTheBoxAgain) {
    QString error;
    ASSERT_TRUE(t.db().executeRaw("CREATE EXCEPTION case_broken 'broken'", &error));
    // From here on an UPDATE of pripady raises the exception, while the rows inserted by SetUp
    // stay as they are. The tick needs that update to set the kind, so the whole step fails.
    ASSERT_TRUE(t.db().executeRaw(
        "CREATE TRIGGER case_broken FOR pripady BEFORE UPDATE AS BEGIN EXCEPTION case_broken; END", &error));
    open();
    CommandContext cardContext{s, nullptr, tools};
    TfKartaPripadu card(cardContext);
    ASSERT_TRUE(card.FormShow());
    FormDriver d(card);
    d.click("ChkUbytovani");
    EXPECT_FALSE(d.child<QCheckBox>("ChkUbytovani")->isChecked());
    EXPECT_FALSE(stay("id").isValid());
    // The kind held in the session must stay empty as well, or the card would go on as if the stay
    // existed.
    EXPECT_EQ(s.CurrentCase.Kind, "");
    card.done(0);
}

TEST_F(HotelStayTest, SavingAStayCaseWithoutItsRowCreatesTheRow) {
    // Kind "A" without a row in hotel: the tab is enabled by the kind, its fields are empty, and
    // the save has to insert the row instead of updating it.
    setKind("A");
    open();
    CommandContext cardContext{s, nullptr, tools};
    TfKartaPripadu card(cardContext);
    ASSERT_TRUE(card.FormShow());
    FormDriver d(card);
    EXPECT_TRUE(d.child<QWidget>("HotelPanel")->isEnabled());
    EXPECT_EQ(MaskedEditText(d.child<QLineEdit>("HotelOd")), "  .  .    ");
    // Only digits are typed, since the edit mask supplies the dots: "10052015" becomes 10.05.2015.
    d.type("HotelOd", "10052015");
    d.type("HotelDo", "12052015");
    d.child<TFnpNumericEdit>("Taxa")->setValue(250);
    // The quotation marks and accented letters must come back from the database unchanged.
    d.type("Edit1", "Rimadyl \"ráno\"");
    // K7 is not among the kennels made by SetUp, so this also shows that free text is accepted as
    // the place.
    d.child<QComboBox>("CmbKotec")->setEditText("K7");
    d.click("UlozHotelBtn");
    EXPECT_EQ(t.ui().lastMessage(), QStringLiteral("Záznam byl uložen do databáze."));
    EXPECT_EQ(stay("prichod").toDateTime(), QDateTime(QDate(2015, 5, 10), QTime(0, 0)));
    EXPECT_EQ(stay("odchod").toDateTime(), QDateTime(QDate(2015, 5, 12), QTime(0, 0)));
    EXPECT_EQ(stay("dtaxa").toDouble(), 250);
    EXPECT_EQ(stay("medikace").toString(), QStringLiteral("Rimadyl \"ráno\""));
    EXPECT_EQ(stay("umisteni").toString(), "K7");
    // No return was entered, so the new row gets the empty date here.
    EXPECT_EQ(stay("vraceno").toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    // The label marks unsaved changes. It is hidden after a save and appears again once a field
    // changes.
    EXPECT_TRUE(d.child<QLabel>("LabelSave")->isHidden());

    // Nothing changed since: no row written, no message.
    const int messages = int(t.ui().messages.size());
    d.click("UlozHotelBtn");
    EXPECT_EQ(t.ui().messages.size(), messages);
    card.done(0);
}

TEST_F(HotelStayTest, ASaveWritesOnlyTheChangedFieldsAndChecksTheDates) {
    setKind("A");
    open();
    // The row is created before the card is built, so the tab starts from stored values and a
    // later save can tell which fields differ from them.
    ASSERT_TRUE(StartHotelStay(s, caseId, owner, patient, QDate(2015, 5, 3)));
    CommandContext cardContext{s, nullptr, tools};
    TfKartaPripadu card(cardContext);
    ASSERT_TRUE(card.FormShow());
    FormDriver d(card);
    EXPECT_EQ(d.child<QLineEdit>("HotelOd")->text(), "03.05.2015");
    EXPECT_EQ(d.child<QComboBox>("CmbKotec")->count(), 2);
    EXPECT_EQ(d.child<QComboBox>("CmbKotec")->itemText(0), "K1");
    // Another workstation writes the deposit meanwhile.
    ASSERT_TRUE(t.db().execute(Sql("UPDATE hotel SET deposit = 500 WHERE pripad = :p").bind("p", caseId)));

    // An arrival on 10 May with a departure on 9 May is refused before anything is written, so the
    // row keeps 3 May.
    d.type("HotelOd", "10052015");
    d.type("HotelDo", "09052015");
    d.click("UlozHotelBtn");
    EXPECT_EQ(t.ui().lastMessage(), QStringLiteral("Datumy ubytování nejsou chronologicky posloupné!"));
    EXPECT_EQ(stay("prichod").toDateTime().date(), QDate(2015, 5, 3));

    // Arrival and departure on the same day, 10 May, are in order and pass the check.
    d.type("HotelDo", "10052015");
    // The date and the time come from two fields and are stored as one value: 11.05.2015 and 10:30
    // give vraceno.
    d.type("Dkonec", "11052015");
    d.type("cas", "1030");
    d.click("UlozHotelBtn");
    EXPECT_EQ(t.ui().lastMessage(), QStringLiteral("Záznam byl uložen do databáze."));
    EXPECT_EQ(stay("prichod").toDateTime().date(), QDate(2015, 5, 10));
    EXPECT_EQ(stay("odchod").toDateTime().date(), QDate(2015, 5, 10));
    EXPECT_EQ(stay("vraceno").toDateTime(), QDateTime(QDate(2015, 5, 11), QTime(10, 30)));
    // The 500 was written after the card had loaded its row. It survives because the save leaves
    // out fields that were not changed on the form; writing the whole row would have put the old
    // deposit back.
    EXPECT_EQ(stay("deposit").toDouble(), 500);

    // An emptied end writes the empty date whatever the time shows.
    d.type("Dkonec", "");
    d.click("UlozHotelBtn");
    EXPECT_EQ(stay("vraceno").toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    card.done(0);
}

TEST(HotelStayCheck, AStayIsSavedOnlyWithBothDaysReadableAndInOrder) {
    const QDate may3(2015, 5, 3), may4(2015, 5, 4);
    struct Case {
        QDate from, to;
        HotelStayProblem problem;
    };
    // A default QDate is invalid and stands for an unreadable day. The arrival is checked first,
    // so two unreadable days give BadFrom and not BadTo. Equal days count as in order.
    for (const Case& c :
         {Case{may3, may4, HotelStayProblem::None}, Case{may3, may3, HotelStayProblem::None},
          Case{may4, may3, HotelStayProblem::NotChronological},
          Case{QDate(), may3, HotelStayProblem::BadFrom}, Case{QDate(), QDate(), HotelStayProblem::BadFrom},
          Case{may3, QDate(), HotelStayProblem::BadTo}}) {
        HotelStay stay;
        stay.from = c.from;
        stay.to = c.to;
        EXPECT_EQ(CheckHotelStay(stay), c.problem)
            << c.from.toString().toStdString() << " " << c.to.toString().toStdString();
    }
}

TEST_F(HotelStayTest, APickedKennelReplacesTheTextAndTheAdmissionFormIsFilled) {
    setKind("A");
    open();
    ASSERT_TRUE(StartHotelStay(s, caseId, owner, patient, QDate(2015, 5, 3)));
    // Answers for the kennel list at once with K2, so the click on CisKotcuBtn gets a choice
    // without a window to drive.
    registerWindow(tools.registry, booking::KennelList, [](CommandContext&, const Nothing&) {
        return std::optional<booking::PickedKennel>(booking::PickedKennel{"K2"});
    });
    CommandContext cardContext{s, nullptr, tools};
    TfKartaPripadu card(cardContext);
    ASSERT_TRUE(card.FormShow());
    FormDriver d(card);
    EXPECT_FALSE(d.child<QPushButton>("ReservaceBtn")->isEnabled());
    // Text is put in first to show that the picked kennel replaces it and is not added to it.
    d.child<QComboBox>("CmbKotec")->setEditText("typed");
    d.click("CisKotcuBtn");
    EXPECT_EQ(d.child<QComboBox>("CmbKotec")->currentText(), "K2");
    EXPECT_FALSE(d.child<QLabel>("LabelSave")->isHidden());

    // The template folder, the template and the ini setting have to be in place before PrijemBtn
    // is clicked. The template is nothing but six placeholders, each followed by a semicolon, so
    // the output shows directly which value went to which one.
    ASSERT_TRUE(QDir().mkpath(s.paths.templatesFolder()));
    QString placeholders;
    for (const char* p : {"<free0>", "<free1>", "<free4>", "<free5>", "<freeA>", "<freeB>"})
        placeholders += QString::fromLatin1(p) + ";";
    ASSERT_TRUE(WriteAll(QDir(s.paths.templatesFolder()).filePath("HotelArrive.txt"), placeholders.toUtf8()));
    ASSERT_TRUE(WriteAll(s.paths.iniFile(), "[settings]\nsablony=txt\n"));
    d.type("Edit1", "kapky");
    d.type("Edit6", "deka");
    // The texts typed just above and the picked kennel are expected in the output although
    // UlozHotelBtn was not pressed. In order: arrival, departure, "0,00", the text of Edit1, the
    // text of Edit6 and the kennel.
    d.click("PrijemBtn");
    EXPECT_EQ(ReadAll(QDir(s.paths.tempFolder()).filePath("sestava.txt")).toStdString(),
              "03.05.2015;03.05.2015;0,00;kapky;deka;K2;\r\n");
    card.done(0);
}

TEST_F(HotelStayTest, WithoutTheOptionTheTabIsHiddenAndNotLoaded) {
    // Overrides the value from SetUp before the card is built. Kind and stay row are both present,
    // so the empty arrival field can only mean that the tab was not loaded.
    setOption("HotelZalozka", 0);
    setKind("A");
    open();
    ASSERT_TRUE(StartHotelStay(s, caseId, owner, patient, QDate(2015, 5, 3)));
    CommandContext cardContext{s, nullptr, tools};
    TfKartaPripadu card(cardContext);
    ASSERT_TRUE(card.FormShow());
    FormDriver d(card);
    EXPECT_EQ(MaskedEditText(d.child<QLineEdit>("HotelOd")), "  .  .    ");
    card.done(0);
}

}  // namespace
}  // namespace karmo
