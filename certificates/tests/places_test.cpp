/*
 * Runs the place code against the practice database: saving, packing into fixed-width text,
 * listing, picking, editing and the rights check. The fixture's session, context and scripted user
 * interface are shared by the helpers and the windows, so a test acts through a form and then
 * reads the table back to see what was stored. Modal windows block their caller, so the code that
 * will answer one is queued before the call that opens it. Answers may nest: the list's answer
 * queues others for the address dialogs it opens.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "certificates/place_dialog.h"
#include "certificates/places.h"
#include "certificates/places_list.h"
#include "certificates/tests/certificates_support.h"
#include "clients/windows.h"
#include "core/plugin/commands.h"
#include "testing/form_driver.h"
#include "testing/typed_windows.h"

namespace karmo {
namespace {

using certtest::AddPlace;
using testing::AnswerNextModal;
using testing::FormDriver;
using testing::PressKey;
using testing::TypeKeys;

// The fixture starts without a visit, as places don't need one. The session, context and scripted
// user interface used in the tests come from the base, and the helpers below read the table
// directly, past the code under test.
class PlacesTest : public ::testing::Test, protected testing::PracticeFixture {
  protected:
    PlacesTest() : PracticeFixture({.withVisit = false}) {}

    // The column name is spliced into the SQL because a column can't be a bound parameter, so pass
    // only literals; the id is bound. NULL and empty text both come back as "", so a test for ""
    // can't tell them apart.
    QString column(int id, const char* name) {
        return value(QStringLiteral("SELECT %1 FROM osvmista WHERE id = :id").arg(name), id).toString();
    }
    // Counts the rows of every kind, unlike a list, which shows one kind.
    int placeCount() { return value("SELECT COUNT(*) FROM osvmista").toInt(); }
};

// Each kind is saved with its own columns and keeps its kind for life; the texts lose their
// leading blanks, a place needs a name.
TEST_F(PlacesTest, APlaceIsSavedWithItsKindAndKeepsIt) {
    for (QChar kind : {PlaceKind::Destination, PlaceKind::Origin, PlaceKind::Recipient}) {
        Place p{.kind = kind, .name = "  Jatka Brno", .address = " Masná 1", .region = "Jihomoravský"};
        // The save writes the new id into p; the column reads and the second save below depend on
        // it.
        ASSERT_EQ(SavePlace(s, p), PlaceSaved::Saved);
        EXPECT_EQ(column(p.id, "typ"), QString(kind));
        EXPECT_EQ(column(p.id, "nazev"), "Jatka Brno");
        EXPECT_EQ(column(p.id, "adresa"), "Masná 1");
        EXPECT_EQ(column(p.id, "prefix"), "CZ");
        EXPECT_EQ(column(p.id, "psc"), "");
        EXPECT_EQ(column(p.id, "katastr"), "");

        // Chooses a kind that surely differs from the stored one: Origin becomes Recipient, the
        // other two become Origin. With the id now set the save updates the row, and "typ" must
        // still hold the old kind.
        p.kind = kind == PlaceKind::Origin ? PlaceKind::Recipient : PlaceKind::Origin;
        p.name = "Jatka Znojmo";
        p.regNo = "+420 123456789";
        ASSERT_EQ(SavePlace(s, p), PlaceSaved::Saved);
        EXPECT_EQ(column(p.id, "typ"), QString(kind));
        EXPECT_EQ(column(p.id, "nazev"), "Jatka Znojmo");
        EXPECT_EQ(column(p.id, "regcislo"), "+420 123456789");
    }
    Place nameless{.name = "   "};
    EXPECT_EQ(SavePlace(s, nameless), PlaceSaved::NoName);
    // No row has this id, so the update finds nothing and must report that instead of inserting.
    Place gone{.id = 999, .name = "Pryč"};
    EXPECT_EQ(SavePlace(s, gone), PlaceSaved::Gone);
    // One insert for each of the three kinds; the second saves and both refused ones add no row.
    EXPECT_EQ(placeCount(), 3);
}

// The pick is 166 characters with every column at its place, and each kind takes its slices.
TEST_F(PlacesTest, APickIsPackedAndUnpackedAtFixedPositions) {
    const Place place{.name = "Farma Lhota",
                      .address = "",
                      .postcode = "60200",
                      .region = "Jihomoravský kraj",
                      .cadastre = "612345",
                      .prefix = "CZ",
                      .regNo = "12345678901234"};
    const QString packed = PackPlace(place);
    ASSERT_EQ(packed.size(), 166);
    // The widths are 50 + 50 + 2 + 14 + 5 + 35 + 10 = 166, so the name starts at 0, the address at
    // 50, the prefix at 100, the number at 102, the postcode at 116, the region at 121 and the
    // cadastre at 156. An empty address still takes its 50 blanks, or all later columns would
    // shift.
    EXPECT_EQ(packed, QString("Farma Lhota").leftJustified(50) + QString(50, ' ') + "CZ" + "12345678901234" +
                          "60200" + QString("Jihomoravský kraj").leftJustified(35) +
                          QString("612345").leftJustified(10));
    EXPECT_EQ(packed.mid(100, 2), "CZ");

    const PlacePickFields origin = UnpackPlacePick(packed, PlaceKind::Origin);
    EXPECT_EQ(origin.name, "Farma Lhota");
    EXPECT_EQ(origin.address, "");
    EXPECT_EQ(origin.prefix, "CZ");
    EXPECT_EQ(origin.regNo, "12345678901234");
    EXPECT_EQ(origin.postcode, "60200");
    EXPECT_EQ(origin.secondLine, "Jihomoravský kraj");
    EXPECT_EQ(origin.cadastre, "612345");
    // A destination takes only 12 of the 14 characters of the number and leaves the postcode
    // empty, though both are in the packed text.
    const PlacePickFields destination = UnpackPlacePick(packed, PlaceKind::Destination);
    EXPECT_EQ(destination.regNo, "123456789012");
    EXPECT_EQ(destination.secondLine, "Jihomoravský kraj");
    EXPECT_EQ(destination.postcode, "");
    // A recipient keeps 8 of the 10 cadastre characters but the full 14 of the number, which a
    // phone number with its country code and blank just fills.
    const PlacePickFields recipient = UnpackPlacePick(
        PackPlace({.name = "ZD", .cadastre = "1234567890", .regNo = "+420 604111222"}), PlaceKind::Recipient);
    EXPECT_EQ(recipient.cadastre, "12345678");
    EXPECT_EQ(recipient.regNo, "+420 604111222");
    EXPECT_EQ(recipient.prefix, "");
}

// From the menu: the destinations by name with their titles and columns, no pick button, a title
// click sorting by address then name, typed letters searching it, "N" and a double click opening
// the address dialog, "X" deleting after its question.
TEST_F(PlacesTest, TheMenuListMaintainsTheDestinations) {
    // Bravo goes in before Alfa so that insertion order can't pass for name order, and the two
    // share an address so that sorting by address has a tie for the name to settle. The origin
    // must stay out of the list.
    AddPlace(s, {.kind = PlaceKind::Destination, .name = "Bravo", .address = "Alejní 2"});
    AddPlace(s, {.kind = PlaceKind::Destination, .name = "Alfa", .address = "Alejní 2"});
    AddPlace(s, {.kind = PlaceKind::Destination, .name = "Charlie", .address = "Zahradní 1"});
    AddPlace(s, {.kind = PlaceKind::Origin, .name = "Původ"});
    CommandRegistry commands;
    commands.addRegistered();
    // Proves that the answer below really ran; otherwise its checks would be skipped without a
    // failure.
    bool shown = false;
    AnswerNextModal(ui(), [&](FormDriver& d) {
        shown = true;
        auto& list = static_cast<TfCisUmisteni&>(d.form());
        auto* grid = d.child<QTableView>("DBGrid1");
        EXPECT_EQ(list.windowTitle(), "Seznam adres míst určení");
        EXPECT_FALSE(d.child<QPushButton>("VybratBtn")->isVisibleTo(&d.form()));
        EXPECT_TRUE(grid->isColumnHidden(3));
        EXPECT_TRUE(grid->isColumnHidden(4));
        EXPECT_FALSE(grid->isColumnHidden(5));
        EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), "adresa 1");
        // A failed ASSERT leaves only this lambda, which keeps the cell reads below from running
        // on missing rows.
        ASSERT_EQ(list.count(), 3);
        EXPECT_EQ(list.cellText(0, 0), "Alfa");

        // Emits the header's signal directly, with no mouse event; section 1 is the address.
        grid->horizontalHeader()->sectionClicked(1);
        EXPECT_EQ(list.orderBy(), "adresa,nazev");
        EXPECT_EQ(d.child<QLabel>("trida")->text(), "adresa");
        EXPECT_EQ(list.cellText(0, 0), "Alfa");
        EXPECT_EQ(list.cellText(1, 0), "Bravo");
        // The search follows the sorted column and ignores case: "za" finds "Zahradní 1", the
        // address of Charlie, while no name begins with it.
        TypeKeys(*grid, "za");
        EXPECT_EQ(list.cellText(list.currentRow(), 0), "Charlie");

        // A double click edits: the name typed anew is saved, the kind stays.
        AnswerNextModal(ui(), [&](FormDriver& dialog) {
            EXPECT_EQ(dialog.child<QLineEdit>("Edit1")->text(), "Charlie");
            EXPECT_FALSE(dialog.child<QLineEdit>("Edit4")->isVisibleTo(&dialog.form()));
            dialog.type("Edit1", "Delta");
            dialog.click("OKbtn");
        });
        // Returns once the queued answer has closed the dialog; the list then shows the new name
        // and stays on the edited row.
        list.DBGrid1DblClick();
        EXPECT_EQ(list.cellText(list.currentRow(), 0), "Delta");

        // "N": an empty name is refused, then saved with the prefix "CZ".
        AnswerNextModal(ui(), [&](FormDriver& dialog) {
            EXPECT_EQ(dialog.child<QLineEdit>("Edit6")->text(), "CZ");
            dialog.click("OKbtn");
            EXPECT_EQ(ui().lastMessage(), "Zadejte název místa!");
            EXPECT_FALSE(dialog.closed());
            dialog.type("Edit1", "Echo");
            dialog.press("Edit1", Qt::Key_Return);
            EXPECT_TRUE(dialog.closed());
        });
        d.click("NBtn");
        // The new row becomes the current one, so the delete below hits Echo.
        EXPECT_EQ(list.cellText(list.currentRow(), 0), "Echo");

        // The question is asked inside the click, so its answer must be ready beforehand.
        ui().answers = {Answer::Yes};
        d.click("ZBtn");
        EXPECT_EQ(ui().questions.last(), "Chcete záznam opravdu smazat?");
        EXPECT_EQ(list.count(), 3);
        // Closes the list, which lets the command below return.
        PressKey(*grid, Qt::Key_Escape);
    });
    ASSERT_TRUE(commands.run("CiselnikUmisteni", c));
    EXPECT_TRUE(shown);
    // Four rows added, plus Echo, less Echo; the origin is counted here too.
    EXPECT_EQ(placeCount(), 4);
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("; ").toStdString();
}

// Picking: nothing from an empty list, the packed row by "Vybrat" or Enter.
TEST_F(PlacesTest, APickGivesThePackedRow) {
    {
        TfCisUmisteni list(s, PlaceKind::Recipient, &c);
        // Set before FormShow; in this mode the button is visible that the menu list hides.
        list.PickMode = true;
        list.FormShow();
        FormDriver d(list);
        EXPECT_TRUE(d.child<QPushButton>("VybratBtn")->isVisibleTo(&list));
        d.click("VybratBtn");
        EXPECT_EQ(list.pickedText(), std::nullopt);
    }
    const Place recipient{
        .kind = PlaceKind::Recipient, .name = "ZD Lhota", .cadastre = "12345678", .regNo = "+420 604111222"};
    AddPlace(s, recipient);
    AnswerNextModal(ui(), [&](FormDriver& d) {
        auto& list = static_cast<TfCisUmisteni&>(d.form());
        EXPECT_EQ(list.windowTitle(), "Seznam adres příjemců");
        auto* grid = d.child<QTableView>("DBGrid1");
        EXPECT_TRUE(grid->isColumnHidden(5));
        EXPECT_EQ(grid->model()->headerData(4, Qt::Horizontal).toString(), "IČ");
        EXPECT_EQ(grid->model()->headerData(6, Qt::Horizontal).toString(), "telefon");
        PressKey(*grid, Qt::Key_Return);
    });
    // The packed text has no slot for the id or the kind, so the record as typed packs the same as
    // the row read back.
    Place expected = recipient;
    EXPECT_EQ(PickPlace(s, PlaceKind::Recipient, &c, nullptr), PackPlace(expected));
}

// The dialog of a place of origin: the postcode list fills the postcode and replaces the address,
// the cadastral list the code and the region.
TEST_F(PlacesTest, ThePostcodeAndCadastralListsFillThePlace) {
    // Both code lists are replaced by handlers that return a fixed pick at once, so no modal
    // answer is needed for them.
    testing::registerWindow(main.registry, clients::PostcodeList, [](CommandContext&, const Nothing&) {
        return std::optional<clients::PickedPostcode>({.postcode = "602 00", .place = "Brno 2"});
    });
    testing::registerWindow(main.registry, clients::CadastralList,
                            [](CommandContext&, const clients::CadastralPickRequest&) {
                                return std::optional<clients::PickedCadastralArea>(
                                    {.code = "610372", .name = "Černá Pole", .region = "Brno-město"});
                            });
    TfCis_Umisteni dialog(s, &c);
    dialog.PlaceKind = PlaceKind::Origin;
    dialog.IsNew = true;
    AnswerNextModal(ui(), [&](FormDriver& d) {
        EXPECT_TRUE(d.child<QPushButton>("KatastryBtn")->isVisibleTo(&d.form()));
        EXPECT_EQ(d.child<QLabel>("Label3")->text(), "Kraj");
        d.type("Edit1", "Farma");
        // Typed first to show that the postcode pick overwrites an address already there.
        d.type("Edit2", "Polní 5");
        d.click("PSCBtn");
        // The blank in "602 00" is dropped, leaving the five characters that the packed column
        // holds.
        EXPECT_EQ(d.child<QLineEdit>("Edit4")->text(), "60200");
        EXPECT_EQ(d.child<QLineEdit>("Edit2")->text(), "Brno 2");
        d.click("KatastryBtn");
        EXPECT_EQ(d.child<QLineEdit>("Edit5")->text(), "610372");
        EXPECT_EQ(d.child<QLineEdit>("Edit3")->text(), "Brno-město");
        d.click("OKbtn");
    });
    const auto id = dialog.run();
    // The id is optional and is dereferenced below, so the test must stop here if nothing was
    // saved.
    ASSERT_TRUE(id);
    EXPECT_EQ(column(*id, "psc"), "60200");
    EXPECT_EQ(column(*id, "katastr"), "610372");
    EXPECT_EQ(column(*id, "kraj"), "Brno-město");
    EXPECT_EQ(column(*id, "typ"), "P");
}

// Destinations and places of origin are code lists: without that right nothing is written; the
// recipients stay open to every user.
TEST_F(PlacesTest, ChangingDestinationsAndOriginsNeedsTheCodeListRight) {
    const int origin = AddPlace(s, {.kind = PlaceKind::Origin, .name = "Farma"});
    AddPlace(s, {.kind = PlaceKind::Recipient, .name = "Příjemce"});
    // Taken away only after both rows are in; it holds for the rest of the test.
    s.CurrentUser.Rights = 0;
    {
        TfCisUmisteni list(s, PlaceKind::Origin, &c);
        list.PickMode = true;
        list.FormShow();
        FormDriver d(list);
        // New, edit and delete are each tried: no question may appear and both rows must remain.
        d.click("NBtn");
        d.click("OBtn");
        d.click("ZBtn");
        EXPECT_TRUE(ui().questions.isEmpty());
        EXPECT_EQ(placeCount(), 2);
    }
    TfCis_Umisteni dialog(s, &c);
    dialog.PlaceKind = PlaceKind::Origin;
    dialog.IsNew = false;
    // Fills the dialog directly, without the list, so that the dialog's own refusal to save is
    // tested apart from that of the list's buttons.
    dialog.setPlace(*LoadPlace(s, origin));
    dialog.FormShow();
    FormDriver d(dialog);
    d.type("Edit1", "Jiná farma");
    d.click("OKbtn");
    EXPECT_EQ(column(origin, "nazev"), "Farma");

    TfCisUmisteni recipients(s, PlaceKind::Recipient, &c);
    recipients.FormShow();
    AnswerNextModal(ui(), [&](FormDriver& dialog) {
        dialog.type("Edit1", "Další příjemce");
        dialog.click("OKbtn");
    });
    // With the same missing right a recipient can still be added, which brings the two rows to
    // three.
    FormDriver(recipients).click("NBtn");
    EXPECT_EQ(placeCount(), 3);
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("; ").toStdString();
}

}  // namespace
}  // namespace karmo
