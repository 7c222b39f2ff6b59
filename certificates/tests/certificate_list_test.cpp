/*
 * Exercises the yearly list of certificates, both the functions that number, name, print and
 * delete them and the window TfOsvedceniS that pages, sorts and searches them. Rows go straight
 * into the table through support helpers, so a test can also hold older types and gaps in the
 * numbers. The list reaches other windows through a registry, where tests put handlers that answer
 * for them. User rights and the selected animal come from the shared session. At the end the sort
 * orders are checked against the query plans of the database.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "certificates/certificate_form.h"
#include "certificates/certificates.h"
#include "certificates/certificates_list.h"
#include "certificates/tests/certificates_support.h"
#include "certificates/windows.h"
#include "clients/windows.h"
#include "core/db/statement_plan.h"
#include "core/plugin/commands.h"
#include "testing/form_driver.h"
#include "testing/typed_windows.h"

namespace karmo {
namespace {

using certtest::AddCertificate;
using certtest::AddCertificateAnimal;
using certtest::CertificateAnimalCount;
using testing::AnswerNextModal;
using testing::FormDriver;
using testing::PressKey;
using testing::TypeKeys;

// The ids stay 0 until addYear sets them, so a test that uses first or second has to call it
// beforehand. A test that does not call it begins with no certificates at all.
class CertificateListTest : public ::testing::Test, protected testing::PracticeFixture {
  protected:
    CertificateListTest() : PracticeFixture({.withVisit = false}) {}

    int certificateCount() { return value("SELECT COUNT(*) FROM osvedceni").toInt(); }

    // Three certificates of 2026 written out of number order, one of 2025.
    void addYear() {
        // Number 2 is inserted before 1, so the order of insertion differs from that of the
        // numbers. Sorted as text, the 10 below would come before the 2.
        first = AddCertificate(db(), {.number = 2,
                                      .issued = QDateTime(QDate(2026, 3, 10), QTime(8, 15)),
                                      .keeper = "Jan Novák",
                                      .purposes = PurposeOtherHolding | PurposeSlaughter,
                                      .species = "skot",
                                      .owner = owner,
                                      .patient = patient});
        second = AddCertificate(db(), {.number = 1,
                                       .issued = QDateTime(QDate(2026, 3, 5), QTime(9, 0)),
                                       .keeper = "Zemědělské družstvo Horní Lhota a.s.",
                                       .otherPurpose = "výstava",
                                       .species = "ovce"});
        third = AddCertificate(db(), {.number = 10,
                                      .issued = QDateTime(QDate(2026, 2, 1), QTime(7, 0)),
                                      .keeper = "Petr Dvořák",
                                      .species = ""});
        older = AddCertificate(db(), {.year = 2025, .number = 1, .keeper = "Loňský"});
    }

    int first = 0, second = 0, third = 0, older = 0;
};

TEST_F(CertificateListTest, ANewNumberIsOneAboveTheYearsHighestOfAnyType) {
    EXPECT_EQ(ProposeCertificateNumber(s, 2026), 1);
    // Certificates of type 0, of no type and of type 2 draw on one series of numbers. The highest
    // is 7, so 8 comes next, and the gaps at 2 and 4 to 6 are not filled.
    AddCertificate(db(), {.number = 1, .type = 0});
    AddCertificate(db(), {.number = 7, .type = QVariant()});
    AddCertificate(db(), {.number = 3, .type = 2});
    AddCertificate(db(), {.year = 2025, .number = 40});
    EXPECT_EQ(ProposeCertificateNumber(s, 2026), 8);
    EXPECT_EQ(ProposeCertificateNumber(s, 2025), 41);
    EXPECT_EQ(ProposeCertificateNumber(s, 2024), 1);
    EXPECT_EQ(CertificateNumberTaken(s, 2026, 7), true);
    EXPECT_EQ(CertificateNumberTaken(s, 2026, 8), false);
    EXPECT_EQ(CertificateNumberTaken(s, 2025, 7), false);
    // The pair is unique: the table itself refuses a second certificate with the number.
    ui().messages.clear();
    // The stored 7 has no type and this one has type 2, so the unique key covers year and number
    // without the type. It holds even when another certificate takes the number between the check
    // and the save.
    EXPECT_FALSE(db().execute(Sql("INSERT INTO osvedceni (rok, cislo, typ) VALUES (2026, 7, 2)")));
}

TEST_F(CertificateListTest, ThePurposeIsTheNameOfTheHighestPurposeElseTheOtherPurpose) {
    // The highest set bit alone decides, so slaughter hides the other holding. The free text
    // counts only when no bit is set: the other holding with "výstava" still gives the holding's
    // name.
    const struct {
        int bits;
        const char* other;
        const char* purpose;
    } cases[] = {
        {PurposeOtherHolding | PurposeSlaughter, "", "na jatky"},
        {PurposeOtherHolding, "výstava", "do jiného hospodářství"},
        {0, "výstava", "výstava"},
        {0, "", ""},
        {PurposeEmergencySlaughter | PurposeZoo, "", "na nutnou porážku"},
        {PurposeWildBreeding | PurposeCollectionCentre, "", "do shromažďovacího střediska"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CertificatePurpose(c.bits, c.other), c.purpose) << c.bits;
    EXPECT_EQ(RemoveSpaces(" CZ 123 456 78 "), "CZ12345678");
    EXPECT_EQ(CertificateTypeOf(QVariant()), CertificateType::Older0);
    EXPECT_EQ(CertificateTypeOf(1), CertificateType::Older1);
    EXPECT_EQ(CertificateTypeOf(5), std::nullopt);
}

// The year's list: every certificate of the year in number order, byte for byte.
TEST_F(CertificateListTest, TheYearsListHoldsTheYearInNumberOrder) {
    s.CurrentUser.PracticeName = "Veterina Brno";
    addYear();
    ASSERT_TRUE(WriteCertificateYearList(s, 2026));
    const QString path = t.paths().tempFolder() + "sestava.txt";
    EXPECT_EQ(ui().openedFiles, QStringList{path});
    EXPECT_EQ(ui().lastMessage(),
              "Seznam vydaných osvědčení byl uložen do souboru " + QDir::toNativeSeparators(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The first column is a running number, not the certificate's: the third line pairs 3 with
    // number 10. The columns have fixed widths, so the long keeper's name is cut to 25 characters,
    // and a missing species still leaves the blank that follows the keeper's column.
    const QStringList lines{
        "Veterina Brno",
        "",
        "Seznam vydaných osvědčení za rok 2026",
        "",
        "číslo|č.osvědčení|vydáno    |účel vydání (přemístění)      |chovatel                 |osvědčeno",
        "-----+-----------+----------+------------------------------+-------------------------+--------->",
        "    1 1           05.03.2026 výstava                        Zemědělské družstvo Horní ovce",
        "    2 2           10.03.2026 na jatky                       Jan Novák                 skot",
        "    3 10          01.02.2026                                Petr Dvořák               ",
    };
    // Compared as bytes, so the CRLF after each line, the last one included, the UTF-8 encoding
    // and the absence of a byte order mark are all part of what is expected.
    EXPECT_EQ(file.readAll(), (lines.join("\r\n") + "\r\n").toUtf8());
}

TEST_F(CertificateListTest, DeletingACertificateTakesItsAnimalLinesAlong) {
    addYear();
    AddCertificateAnimal(db(), first, "CZ 1");
    AddCertificateAnimal(db(), first, "CZ 2");
    AddCertificateAnimal(db(), second, "CZ 3");
    ASSERT_TRUE(DeleteCertificate(s, first));
    EXPECT_EQ(CertificateAnimalCount(db(), first), 0);
    EXPECT_EQ(CertificateAnimalCount(db(), second), 1);
    EXPECT_EQ(certificateCount(), 3);
}

// The list from the menu: the current year in number order with the purpose named, a title click
// moving its column to the front, a typed search, the count on request, another year, "X" with
// its question and Delete, Esc closing.
TEST_F(CertificateListTest, TheListShowsSortsSearchesAndDeletesAYear) {
    addYear();
    AddCertificateAnimal(db(), first, "CZ 1");
    CommandRegistry commands;
    commands.addRegistered();
    // Set inside the script and checked at the end, because a window that never opened would skip
    // all the expectations in the script without failing one.
    bool shown = false;
    AnswerNextModal(ui(), [&](FormDriver& d) {
        shown = true;
        auto& list = static_cast<TfOsvedceniS&>(d.form());
        auto* grid = d.child<QTableView>("DBGrid1");
        EXPECT_EQ(list.windowTitle(), "Seznam vydaných osvědčení");
        EXPECT_EQ(d.child<QComboBox>("RokBox")->currentText(), "2026");
        EXPECT_EQ(d.child<QComboBox>("RokBox")->itemText(0), "2000");
        ASSERT_EQ(list.count(), 3);
        EXPECT_EQ(list.cellText(0, 0), "1");
        EXPECT_EQ(list.cellText(1, 0), "2");
        EXPECT_EQ(list.cellText(1, 4), "na jatky");
        EXPECT_EQ(list.cellText(0, 4), "výstava");
        EXPECT_EQ(list.cellText(1, 2), "10.03.2026 08:15");
        EXPECT_EQ(list.statusText(), " Počet záznamů: 3");  // the whole year fits the first window

        // The index is the column's place at that moment. The clicked column moves to the front
        // and the others keep their order behind it, so cellText(row, 0) is the keeper from here
        // on, and the place of a column has to be worked out anew before each click.
        grid->horizontalHeader()->sectionClicked(1);  // "chovatel"
        EXPECT_EQ(list.orderBy(), "P1,cislo,datum");
        EXPECT_EQ(list.columnFields().mid(0, 3), (QStringList{"P1", "CISLO", "DATUM"}));
        EXPECT_EQ(list.cellText(0, 0), "Jan Novák");
        // The search runs in the column sorted first and ignores case: "pe" passes over Jan Novák
        // and stops at Petr Dvořák.
        TypeKeys(*grid, "pe");
        EXPECT_EQ(list.cellText(list.currentRow(), 0), "Petr Dvořák");
        EXPECT_EQ(list.locateText(), "pe");
        grid->horizontalHeader()->sectionClicked(4);  // the purpose, ordered by its bits
        // Three columns make up the order, so datum drops out when P9 comes to the front. The
        // typed search belonged to the former column and is emptied.
        EXPECT_EQ(list.orderBy(), "P9,P1,cislo");
        EXPECT_EQ(list.locateText(), "");

        d.child<QComboBox>("RokBox")->setCurrentText("2025");
        ASSERT_EQ(list.count(), 1);
        EXPECT_EQ(list.cellText(0, 1), "Loňský");
        d.child<QComboBox>("RokBox")->setCurrentText("2026");
        grid->horizontalHeader()->sectionClicked(2);  // "číslo" is now third
        EXPECT_EQ(list.orderBy(), "cislo,P9,P1");
        ASSERT_EQ(list.cellText(0, 0), "1");

        // "X" on the second row: the question, the certificate and its lines gone, the next row.
        list.setCurrentRow(1);
        // The answers are used up in turn: the first click on ZBtn is declined and deletes
        // nothing, the second is confirmed. Row 1 holds number 2, the certificate given an animal
        // line at the start, so the loss of that line can be checked too.
        ui().answers = {Answer::No, Answer::Yes};
        d.click("ZBtn");
        EXPECT_EQ(certificateCount(), 4);
        d.click("ZBtn");
        EXPECT_EQ(ui().questions.last(), "Chcete opravdu smazat záznam ze seznamu osvědčení?");
        EXPECT_EQ(certificateCount(), 3);
        EXPECT_EQ(CertificateAnimalCount(db(), first), 0);
        EXPECT_EQ(list.cellText(list.currentRow(), 0), "10");
        // Delete on the last row: the row before it.
        ui().answers = {Answer::Yes};
        PressKey(*grid, Qt::Key_Delete);
        EXPECT_EQ(certificateCount(), 2);
        EXPECT_EQ(list.cellText(list.currentRow(), 0), "1");
        PressKey(*grid, Qt::Key_Escape);
        EXPECT_TRUE(d.closed());
    });
    ASSERT_TRUE(commands.run("SeznamOsvedceni", c));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("; ").toStdString();
}

// A year longer than a window is neither read nor counted whole until the count is asked for.
TEST_F(CertificateListTest, ALongYearIsCountedOnRequest) {
    ASSERT_TRUE(
        db().execute(Sql("EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN WHILE (i <= 130) DO BEGIN"
                         " INSERT INTO osvedceni (rok, cislo, typ, P1) VALUES (2026, :i, 2, 'Chovatel');"
                         " i = i + 1; END END")));
    TfOsvedceniS list(s, &c);
    list.FormShow();
    EXPECT_LT(list.count(), 130);
    EXPECT_EQ(list.statusText(), " Počet záznamů: ?");
    // The total comes from a count of its own: endReached() is still false after it, so asking for
    // the number does not read the remaining rows into the list.
    list.countRecords();
    EXPECT_EQ(list.statusText(), " Počet záznamů: 130");
    EXPECT_FALSE(list.endReached());
}

// "N": the animal picked, the card index moved to it, a new certificate of the next number saved
// for it and the list standing on it; a cancelled pick makes nothing.
TEST_F(CertificateListTest, NewWritesACertificateForThePickedAnimal) {
    addYear();
    const int herdOwner = testing::AddOwner(s, {.surname = "Kovář"});
    const int herd = testing::AddHerd(s, {.owner = herdOwner});
    // Empty at first, so the picker answers as cancelled. The handler holds it by reference and
    // returns the animal once the test has filled it in before the second click.
    std::optional<clients::PickedPatient> pick;
    testing::registerWindow(main.registry, clients::PatientPicker,
                            [&](CommandContext&, const Nothing&) { return pick; });
    // The new certificate is filled from the session, so the animal has to be selected during the
    // move. Without that the form would show the fixture's owner instead of "Jan Kovář". Returning
    // true reports the move as done.
    main.onMoveCardIndex = [&](int, int patientId, int) {
        selectPatient(patientId);
        return true;
    };
    TfOsvedceniS list(s, &c);
    list.FormShow();
    FormDriver d(list);

    d.click("NBtn");
    EXPECT_EQ(certificateCount(), 4);
    EXPECT_TRUE(main.callsOf("moveCardIndexTo").isEmpty());

    pick = clients::PickedPatient{.ownerId = herdOwner, .patientId = herd};
    AnswerNextModal(ui(), [&](FormDriver& form) {
        EXPECT_EQ(form.child<QLineEdit>("cislo")->text(), "11");
        EXPECT_EQ(form.child<QLineEdit>("Edit1")->text(), "Jan Kovář");
        form.click("OKBtn");
        EXPECT_TRUE(form.closed());
    });
    d.click("NBtn");
    EXPECT_EQ(main.callsOf("moveCardIndexTo"), QStringList{QString("%1 %2 0").arg(herdOwner).arg(herd)});
    EXPECT_EQ(ui().lastMessage(), "Záznam byl uložen do databáze.");
    EXPECT_EQ(value("SELECT pacient FROM osvedceni WHERE rok = 2026 AND cislo = 11").toInt(), herd);
    EXPECT_EQ(list.cellText(list.currentRow(), 0), "11");
}

// "O" opens a certificate in the form of its type, the card index moved to its owner and animal;
// the older types only once their windows are there.
TEST_F(CertificateListTest, OpenFollowsTheTypeOfTheCertificate) {
    AddCertificate(db(), {.number = 1, .type = 2, .keeper = "Nový", .owner = owner, .patient = patient});
    const int oldest = AddCertificate(db(), {.number = 2, .type = QVariant(), .keeper = "Starý"});
    AddCertificate(db(), {.number = 3, .type = 1, .keeper = "Střední"});
    TfOsvedceniS list(s, &c);
    list.FormShow();
    FormDriver d(list);
    auto* open = d.child<QPushButton>("OBtn");

    list.setCurrentRow(0);
    EXPECT_TRUE(open->isEnabled());
    AnswerNextModal(ui(), [&](FormDriver& form) {
        auto& certificate = static_cast<TfOsvedceni2&>(form.form());
        EXPECT_EQ(certificate.EditMode, "oprava");
        EXPECT_FALSE(form.child<QLineEdit>("cislo")->isEnabled());
        EXPECT_EQ(form.child<QLineEdit>("Edit1")->text(), "Nový");
        form.click("StornoBtn");
    });
    PressKey(*d.child<QTableView>("DBGrid1"), Qt::Key_Return);
    EXPECT_EQ(main.callsOf("moveCardIndexTo"), QStringList{QString("%1 %2 0").arg(owner).arg(patient)});

    list.setCurrentRow(1);
    // No window is registered yet for either older type, so the button goes off as soon as the
    // list stands on such a row.
    EXPECT_FALSE(open->isEnabled());
    list.setCurrentRow(2);
    EXPECT_FALSE(open->isEnabled());

    int opened = 0;
    // Only the window of type 0 is registered, and a certificate with a null type counts as that
    // type. The handler notes the id it is asked for, which shows that the current row's
    // certificate was passed on.
    testing::registerWindow(main.registry, certificates::CertificateType0,
                            [&](CommandContext&, const certificates::OlderCertificateRequest& r) {
                                opened = r.certificateId;
                                return std::optional<bool>(false);
                            });
    list.setCurrentRow(1);
    EXPECT_TRUE(open->isEnabled());
    d.click("OBtn");
    EXPECT_EQ(opened, oldest);
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("; ").toStdString();
}

// A read-only account neither writes, opens nor deletes certificates.
TEST_F(CertificateListTest, NewOpenAndDeleteNeedAUserWhoMayWrite) {
    addYear();
    bool picked = false;
    testing::registerWindow(main.registry, clients::PatientPicker, [&](CommandContext&, const Nothing&) {
        picked = true;
        return std::optional<clients::PickedPatient>();
    });
    s.CurrentUser.Rights = -1;
    TfOsvedceniS list(s, &c);
    list.FormShow();
    FormDriver d(list);
    EXPECT_FALSE(d.child<QPushButton>("NBtn")->isEnabled());
    EXPECT_FALSE(d.child<QPushButton>("OBtn")->isEnabled());
    EXPECT_FALSE(d.child<QPushButton>("ZBtn")->isEnabled());
    // The handlers are called directly, past the disabled buttons, because keys and double clicks
    // do not go through a button. Each has to check the right itself: no picker opens, no question
    // is asked and no row goes.
    list.NbtnClick();
    list.ZbtnClick();
    list.DBGrid1DblClick();
    EXPECT_FALSE(picked);
    EXPECT_TRUE(ui().questions.isEmpty());
    EXPECT_EQ(certificateCount(), 4);
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("; ").toStdString();
}

// Every order a title click gives as the window opens walks an index of its own, both ways,
// without a sort of the year.
TEST_F(CertificateListTest, EachSortOfTheListReadsAlongItsIndex) {
    int n = 0;
    for (const QStringList& order : CertificateListIndexedOrders()) {
        ListRowsQuery list;
        list.paging = CertificateListPaging();
        list.condition = CertificateListCondition();
        list.values = {{"rok", 2026}};
        list.order = order;
        const KeysetQuery q = ListKeysetQuery(list);
        // The counter ties orders to indexes by position: the first order belongs to
        // OSVEDCENI_SEZNAM1, the second to OSVEDCENI_SEZNAM2. Reordering
        // CertificateListIndexedOrders() without changing the indexes to match makes this test
        // fail.
        const QString index = "OSVEDCENI_SEZNAM" + QString::number(++n);
        // One value for each order column and one more behind them. What the values are does not
        // matter, as only the statement's text goes to StatementPlan.
        KeysetKey key;
        for (int i = 0; i < order.size(); ++i)
            key << QVariant(1);
        key << QVariant(7);
        // The first window of rows, a start from a typed prefix, and reading on in either
        // direction. Firebird walks an index only in the direction it was created with, so reading
        // backwards needs the separate _ZPET index.
        const std::pair<Sql, QString> statements[] = {
            {q.first(100), index},
            {q.fromPrefix(1, 100), index},
            {q.range(key, true, false, 100), index},
            {q.range(key, false, false, 100), index + "_ZPET"},
        };
        for (const auto& [sql, expectedIndex] : statements) {
            QString error;
            const auto plan = StatementPlan(db(), sql.text(), &error);
            ASSERT_TRUE(plan) << error.toStdString();
            // In a Firebird plan ORDER names the index that is walked to deliver the rows sorted.
            // The blank or bracket after the name keeps OSVEDCENI_SEZNAM1 from being found in
            // OSVEDCENI_SEZNAM1_ZPET.
            EXPECT_TRUE(plan->contains("ORDER " + expectedIndex + " ") ||
                        plan->contains("ORDER " + expectedIndex + ")"))
                << sql.text().toStdString() << "\n  " << plan->toStdString();
            // With a SORT the server would have to read and sort the whole year before it could
            // return the first row.
            EXPECT_FALSE(plan->contains("SORT")) << plan->toStdString();
        }
    }
}

}  // namespace
}  // namespace karmo
