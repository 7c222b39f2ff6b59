/*
 * Checks certificates of the two older types from the database to the printed page: loading and
 * saving, the pickers of treatments and places, the animal list beside the herd, and the print of
 * each type. The first fixture works on stored rows and marks their columns, so that a save
 * writing too much or too little shows. The second holds a certificate in memory and compares the
 * filled RTF template byte by byte, and the report of type 1 is built without a fixture. Questions
 * are answered from a queue, so an answer is pushed before the click that asks.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableWidget>
#include <tuple>

#include "certificates/certificate0_print.h"
#include "certificates/certificate1_print.h"
#include "certificates/certificate_animals_panel.h"
#include "certificates/older_certificate.h"
#include "certificates/places.h"
#include "certificates/tests/certificates_support.h"
#include "certificates/withdrawals.h"
#include "core/base/interaction.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"

namespace karmo {
namespace {

using certtest::AddCertificate;

// A herd of the current owner with a stored certificate of each older type.
class OlderCertificateTest : public ::testing::Test, protected testing::PracticeFixture {
  protected:
    OlderCertificateTest() : PracticeFixture({.withVisit = false}) {
        herd = testing::AddHerd(s, {.owner = owner});
        selectPatient(herd);
    }

    // A certificate of `type` whose every column holds "keep" or 7, so a column a save must not
    // touch shows it did not.
    int addStored(const QVariant& type, int number) {
        const int id =
            AddCertificate(db(), {.number = number, .type = type, .owner = owner, .patient = herd});
        QStringList sets;
        // Text columns take 'keep' and whole-number columns take 7. The values are written into
        // the statement together with the column names, which cannot be bound.
        for (int n = 1; n <= 41; ++n) {
            if (n == 28)
                continue;
            const bool whole = QList<int>{9, 12, 22, 23, 29, 31, 40}.contains(n);
            sets << QStringLiteral("P%1 = %2")
                        .arg(n)
                        .arg(whole ? QStringLiteral("7") : QStringLiteral("'keep'"));
        }
        for (int n = 1; n <= 6; ++n)
            sets << QStringLiteral("D%1 = 'keep'").arg(n);
        // A departure far from the other dates of these tests shows at once if a save writes the
        // column.
        sets << "odjezd = '2001-01-01 00:00:00'";
        EXPECT_TRUE(
            db().execute(Sql("UPDATE osvedceni SET " + sets.join(", ") + " WHERE id = :id").bind("id", id)));
        return id;
    }
    QVariant stored(int id, const QString& column) {
        return value(QStringLiteral("SELECT %1 FROM osvedceni WHERE id = :id").arg(column), id);
    }
    // The result is an optional within an optional, and both must hold a value. If one is empty
    // the expectation fails and an empty certificate is returned, so the test goes on without
    // dereferencing nothing.
    OlderCertificate load(int id) {
        const auto loaded = LoadOlderCertificate(s, id);
        EXPECT_TRUE(loaded && *loaded);
        return loaded && *loaded ? **loaded : OlderCertificate{};
    }
    // Adds an animal to the herd description and then sets its age, withdrawal end, drug and
    // pregnancy by `ident`, so identifications must differ within a test. The number is the last
    // two characters: "CZ 01" gives "01". Without a date in `until` the end is stored as NULL,
    // which means no withdrawal period.
    void addHerdAnimal(const QString& ident, const QDateTime& until = {}, const QString& drug = {}) {
        testing::AddHerdAnimal(s, {.herd = herd,
                                   .number = ident.right(2),
                                   .ident = ident,
                                   .animal = "kráva",
                                   .sex = "F",
                                   .note = "pozn " + ident});
        EXPECT_TRUE(db().execute(
            Sql("UPDATE chovypopis SET vek = :vek, exp = :exp, preparat = :preparat,"
                " brezost = 'ano' WHERE ident = :ident")
                .bind("vek", "3 roky")
                .bind("exp", until.isValid() ? QVariant(until) : QVariant(QMetaType(QMetaType::QDateTime)))
                .bind("preparat", drug)
                .bind("ident", ident)));
    }
    static QStringList idents(const QList<CertificateAnimal>& lines) {
        QStringList ids;
        for (const CertificateAnimal& a : lines)
            ids << a.id;
        return ids;
    }

    int herd = 0;
};

// Each type writes its own columns and leaves the others as they were; what it writes reads back.
TEST_F(OlderCertificateTest, EachTypeSavesItsColumnsAndLeavesTheOthers) {
    // One row per type: the columns its save must leave alone, whether it writes the dates of
    // issue and validity, and the transport expected afterwards.
    const struct {
        const char* name;
        QVariant type;
        QStringList untouched;
        bool writesDates;
        int transport;  // P22 as stored after the save
    } cases[] = {
        {"type 0 with an empty typ", QVariant(), {"P41", "D1", "D2", "D3", "D4", "D5", "D6"}, false, 2},
        {"type 1", 1, {"P33", "P35", "P36", "P41", "D1", "D2", "D3", "D4", "D5", "D6"}, true, 0},
    };
    int number = 0;
    for (const auto& e : cases) {
        SCOPED_TRACE(e.name);
        const int id = addStored(e.type, ++number);
        // Numbers 101 and 102 go to these bystanders, and the last check of the test finds them by
        // `cislo > 100` with their keeper unchanged.
        AddCertificate(db(), {.number = 100 + number});  // another certificate, not touched
        OlderCertificate c = load(id);
        const CertificateType type = e.type.isValid() ? CertificateType::Older1 : CertificateType::Older0;
        EXPECT_EQ(c.type, type);
        // Each text column gets its own name and a running number, such as "P1 1", so two columns
        // swapped in the save or the load cannot pass unnoticed.
        int n = 0;
        for (const QString& column : OlderCertificateTextColumns(type))
            c.texts[column] = column + " " + QString::number(++n);
        // P22 is 2 for both types, but only type 0 stores it; type 1 writes 0. P12 differs from
        // the three animal lines below, which shows that the count is stored as given and not
        // taken from the list.
        c.numbers = {{"P9", 21}, {"P12", 12}, {"P22", 2}, {"P23", 13}, {"P29", 5}, {"P31", 30}};
        c.vetRegNo = "0123";
        c.issued = QDateTime(QDate(2026, 3, 20), QTime(9, 45));
        c.validUntil = QDateTime(QDate(2026, 3, 23), QTime(9, 45));
        // Check row n, counted from 0, belongs to the columns A, B and C numbered n + 1. Row 4
        // therefore ends up as "neg 4" in C5, and row 8 as "kontrola 9" in A9.
        for (int row = 0; row < kHealthCheckRows; ++row)
            c.checks[row] = {QStringLiteral("kontrola %1").arg(row + 1), "01.02.2026",
                             QStringLiteral("neg %1").arg(row)};
        // The middle line has no identification, though its other cells are filled. The lines
        // around it must come back in their order.
        c.animals = {{"CZ 1", "F", "první", "2 roky", "ano"},
                     {"", "M", "bez čísla", "1 rok", "ne"},
                     {"CZ 3", "M", "", "", ""}};
        ASSERT_EQ(SaveOlderCertificate(s, c), CertificateSaved::Saved);
        EXPECT_EQ(c.id, id);

        for (const QString& column : OlderCertificateTextColumns(type))
            EXPECT_EQ(stored(id, column).toString(), c.text(column)) << column.toStdString();
        EXPECT_EQ(stored(id, "P9").toInt(), 21);
        EXPECT_EQ(stored(id, "P12").toInt(), 12);
        EXPECT_EQ(stored(id, "P22").toInt(), e.transport);
        EXPECT_EQ(stored(id, "P23").toInt(), 13);
        EXPECT_EQ(stored(id, "P29").toInt(), 5);
        EXPECT_EQ(stored(id, "P31").toInt(), 30);
        // The registration number is stored as a number, so "0123" becomes 123; the load pads it
        // to four digits again, as checked further down.
        EXPECT_EQ(stored(id, "P40").toInt(), 123);
        EXPECT_EQ(stored(id, "A9").toString(), "kontrola 9");
        EXPECT_EQ(stored(id, "B1").toString(), "01.02.2026");
        EXPECT_EQ(stored(id, "C5").toString(), "neg 4");
        for (const QString& column : e.untouched)
            EXPECT_EQ(stored(id, column).toString(), "keep") << column.toStdString();
        EXPECT_EQ(stored(id, "typ").isNull(), !e.type.isValid());
        EXPECT_EQ(stored(id, "majitel").toInt(), owner);
        EXPECT_EQ(stored(id, "pacient").toInt(), herd);
        EXPECT_EQ(stored(id, "odjezd").toDateTime(), QDateTime(QDate(2001, 1, 1), QTime(0, 0)));
        // Type 0 keeps the dates it was stored with, 10.03. and 13.03.2026, although the
        // certificate in memory carries others. Type 1 writes the new ones.
        EXPECT_EQ(stored(id, "datum").toDateTime(),
                  e.writesDates ? c.issued : QDateTime(QDate(2026, 3, 10), QTime(8, 15)));
        EXPECT_EQ(stored(id, "platnost").toDateTime(),
                  e.writesDates ? c.validUntil : QDateTime(QDate(2026, 3, 13), QTime(8, 15)));

        // Reading it back: the same items, the animal line without an identification left out.
        const OlderCertificate back = load(id);
        EXPECT_EQ(back.texts, c.texts);
        EXPECT_EQ(back.checks, c.checks);
        EXPECT_EQ(back.vetRegNo, "0123");
        EXPECT_EQ(back.numberOf(QStringLiteral("P23")), 13);
        EXPECT_EQ(back.animals, (QList<CertificateAnimal>{{"CZ 1", "F", "první", "2 roky", "ano"},
                                                          {"CZ 3", "M", "", "", ""}}));
    }
    // Both marked certificates have been saved by now, so no keeper may still read "keep".
    EXPECT_EQ(value("SELECT COUNT(*) FROM osvedceni WHERE P1 = 'keep'").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM osvedceni WHERE cislo > 100 AND P1 = 'Jan Novák'").toInt(), 2);
}

// A statement that fails leaves the certificate as it was, its animal lines included; a
// certificate deleted meanwhile is not written again.
TEST_F(OlderCertificateTest, AFailedOrLateSaveWritesNothing) {
    // The marked columns and one animal line give the state that has to be there again after the
    // failed save.
    const int id = addStored(0, 1);
    certtest::AddCertificateAnimal(db(), id, "CZ 1");
    OlderCertificate c = load(id);
    c.texts["P1"] = "Nový chovatel";
    // The first line fits its column and the second, with 30 characters, does not. The save
    // therefore fails after work that would succeed by itself, and only undoing the whole of it
    // brings back the old keeper and the old animal.
    c.animals = {{"CZ 2", "", ""}, {QString(30, u'9'), "", ""}};  // longer than the column
    EXPECT_EQ(SaveOlderCertificate(s, c), CertificateSaved::Failed);
    EXPECT_EQ(stored(id, "P1").toString(), "keep");
    EXPECT_EQ(value("SELECT A FROM osvzvirata WHERE OSV = :id", id).toString(), "CZ 1");
    EXPECT_EQ(certtest::CertificateAnimalCount(db(), id), 1);

    c.animals = {{"CZ 2", "", ""}};
    ASSERT_TRUE(DeleteCertificate(s, id));
    // Clears what the failed save may have reported, so the last check sees only messages of the
    // save that follows. That save reports Gone by its result alone and leaves the message to its
    // caller.
    ui().messages.clear();
    EXPECT_EQ(SaveOlderCertificate(s, c), CertificateSaved::Gone);
    EXPECT_EQ(value("SELECT COUNT(*) FROM osvedceni").toInt(), 0);
    // Deleting the certificate took its animal lines along, and the late save did not bring any
    // back.
    EXPECT_EQ(value("SELECT COUNT(*) FROM osvzvirata").toInt(), 0);
    EXPECT_TRUE(ui().messages.isEmpty());
}

// The pickers of the health checks: the animal's vaccinations and dewormings newest first with a
// blank item last; an item fills the check and its day, the blank item empties both. The place
// pick of type 1 takes its shorter slices.
TEST_F(OlderCertificateTest, PickersGiveTheAnimalsTreatmentsAndTheType1PlaceSlices) {
    // The older vaccination is inserted first, so the newest-first order below cannot come from
    // the order of insertion. The deworming lies in another table and must not turn up among the
    // vaccinations.
    for (const auto& [table, day, text] : {std::tuple{"ockovani", QDate(2025, 5, 1), "Bovilis BVD"},
                                           std::tuple{"ockovani", QDate(2026, 1, 10), "Rispoval"},
                                           std::tuple{"odcerveni", QDate(2025, 9, 3), "Ivomec"}})
        ASSERT_TRUE(
            db().execute(Sql(QStringLiteral("INSERT INTO %1 (pacient, datum, popis) VALUES (:p, :d, :t)")
                                 .arg(QLatin1String(table)))
                             .bind("p", herd)
                             .bind("d", QDateTime(day, QTime(10, 0)))
                             .bind("t", QString::fromUtf8(text))));
    EXPECT_EQ(HealthPickItems(s, HealthPickKind::Vaccination, herd),
              (QStringList{"Rispoval: 10.01.2026", "Bovilis BVD: 01.05.2025", " "}));
    EXPECT_EQ(HealthPickItems(s, HealthPickKind::Deworming, herd), (QStringList{"Ivomec: 03.09.2025", " "}));
    // The owner's id stands in for an animal without dewormings: the list still holds its blank
    // item, so a check can be emptied even then.
    EXPECT_EQ(HealthPickItems(s, HealthPickKind::Deworming, owner), QStringList{" "});
    // The item text is taken apart again into check and day, so the format of the list and this
    // split have to change together.
    EXPECT_EQ(HealthPickCells("Rispoval: 10.01.2026"), (QPair<QString, QString>{"Rispoval", "10.01.2026"}));
    EXPECT_EQ(HealthPickCells(" "), (QPair<QString, QString>{}));

    const QString packed = PackPlace({.kind = PlaceKind::Origin,
                                      .name = "Farma Lhota",
                                      .address = "Lhota 1",
                                      .postcode = "66401",
                                      .region = "Jihomoravský",
                                      .cadastre = "6123456789",
                                      .prefix = "CZ",
                                      .regNo = "12345678901234"});
    // An origin takes 8 of the 14 characters of the registration number and 6 of the 10 of the
    // cadastre. The prefix is dropped although the place has one.
    const PlacePickFields origin = UnpackType1PlacePick(packed, PlaceKind::Origin);
    EXPECT_EQ(origin.name, "Farma Lhota");
    EXPECT_EQ(origin.address, "Lhota 1");
    EXPECT_EQ(origin.regNo, "12345678");
    EXPECT_EQ(origin.postcode, "66401");
    EXPECT_EQ(origin.secondLine, "Jihomoravský");
    EXPECT_EQ(origin.cadastre, "612345");
    EXPECT_EQ(origin.prefix, "");
    // A destination keeps its prefix and 12 characters of the number. The region given here does
    // not reach the second line, which stays empty.
    const PlacePickFields destination = UnpackType1PlacePick(PackPlace({.kind = PlaceKind::Destination,
                                                                        .name = "Jatka",
                                                                        .region = "druhý řádek",
                                                                        .prefix = "SK",
                                                                        .regNo = "12345678901234"}),
                                                             PlaceKind::Destination);
    EXPECT_EQ(destination.prefix, "SK");
    EXPECT_EQ(destination.regNo, "123456789012");
    EXPECT_EQ(destination.secondLine, "");
    EXPECT_EQ(destination.postcode, "");
}

// Type 0's animal list: every animal of the herd description with its own withdrawal end, five
// columns per line; inserting asks for an animal whose end is not before the day of issue; the
// check reads the description and names a line it could not check; the listed animals are
// deleted from the description.
TEST_F(OlderCertificateTest, Type0ListTakesTheHerdDescriptionsOwnWithdrawals) {
    // Measured against an issue on 20.03.2026, the three animals cover the cases: a withdrawal
    // ending that very day, one ended on 14.03., and none.
    addHerdAnimal("CZ 01", QDateTime(QDate(2026, 3, 20), QTime(0, 0)), "Penicilin");
    addHerdAnimal("CZ 02", QDateTime(QDate(2026, 3, 14), QTime(0, 0)), "Skončilo");
    addHerdAnimal("CZ 03");
    // Marks the animal as having left the herd; this type lists and inserts it all the same.
    ASSERT_TRUE(
        db().execute(Sql("UPDATE chovypopis SET vyrazeno = CURRENT_TIMESTAMP WHERE ident = 'CZ 03'")));
    CertificateAnimalsPanel panel(s, nullptr, CertificateType::Older0);
    QDate issued(2026, 3, 20);
    // The panel asks for the day whenever it needs it. The callback holds a reference, so the test
    // changes the day by assigning to `issued` while the panel stays open, and `issued` has to
    // outlive those calls.
    panel.issueDate = [&issued] { return issued; };
    ASSERT_TRUE(panel.openHerd(herd));
    QTableView* grid = panel.herdGrid();
    ASSERT_EQ(certtest::RowCount(*grid), 3);  // the description keeps animals that left
    EXPECT_EQ(grid->model()->columnCount(), 8);
    EXPECT_EQ(grid->model()->headerData(6, Qt::Horizontal).toString(), "ochrana do");
    EXPECT_EQ(certtest::CellText(*grid, 0, 2), "3 roky");
    EXPECT_EQ(certtest::CellText(*grid, 0, 5), "pozn CZ 01");
    EXPECT_EQ(certtest::CellText(*grid, 0, 6), "20.03.2026");
    EXPECT_EQ(certtest::CellText(*grid, 0, 7), "Penicilin");
    // The end is compared with the day of issue: the 20th is not before the 20th, so row 0 is red.
    // An end on the 14th and a missing end are not.
    EXPECT_TRUE(certtest::CellIsRed(*grid, 0, 1));
    EXPECT_FALSE(certtest::CellIsRed(*grid, 1, 1));
    EXPECT_FALSE(certtest::CellIsRed(*grid, 2, 1));
    EXPECT_EQ(panel.animalGrid()->columnCount(), 6);
    // A switch of language keeps each grid's own titles.
    QEvent languageChange(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&panel, &languageChange);
    EXPECT_EQ(grid->model()->headerData(6, Qt::Horizontal).toString(), "ochrana do");
    EXPECT_EQ(panel.animalGrid()->horizontalHeaderItem(2)->text(), "stáří");
    EXPECT_EQ(panel.animalMenu()->findChild<QAction*>("SmazatZvirata")->text(),
              "Smazat osvědčovaná zvířata z popisu chovu");

    // Issued on the day its withdrawal ends: still in it.
    ui().answers.push_back(Answer::No);
    // The No queued above skips CZ 01 alone; the two others are inserted without a question and
    // close up from the first line.
    panel.VsechnaClick();
    EXPECT_EQ(ui().questions, QStringList{"Zvíře CZ 01 je v ochranné lhůtě.\r\nMám přesto pokračovat?"});
    EXPECT_EQ(panel.lines(), (QList<CertificateAnimal>{{"CZ 02", "F", "pozn CZ 02", "3 roky", "ano"},
                                                       {"CZ 03", "F", "pozn CZ 03", "3 roky", "ano"}}));
    issued = QDate(2026, 3, 21);
    // One day later the withdrawal of CZ 01 has ended, so all three go in and the count of
    // questions stays at one. The earlier two lines are replaced, not added to.
    panel.VsechnaClick();
    EXPECT_EQ(idents(panel.lines()), (QStringList{"CZ 01", "CZ 02", "CZ 03"}));
    EXPECT_EQ(ui().questions.size(), 1);

    // One animal by F2 into the selected line, after a Yes while in its withdrawal period; the herd
    // grid of this type has no F2 of its own.
    issued = QDate(2026, 3, 20);
    // The current row of the herd grid is the animal to insert, and the current row of the animal
    // grid is the line that receives it.
    certtest::SetCurrentCell(*panel.herdGrid(), 0, 1);
    panel.animalGrid()->setCurrentCell(4, 1);
    ui().answers.push_back(Answer::Yes);
    testing::PressKey(*panel.animalGrid(), Qt::Key_F2);
    EXPECT_EQ(ui().questions.last(), "Vybrané zvíře je v ochranné lhůtě.\r\nMám přesto pokračovat?");
    EXPECT_EQ(panel.lines().value(4), (CertificateAnimal{"CZ 01", "F", "pozn CZ 01", "3 roky", "ano"}));
    // If the herd grid reacted to F2, CZ 01 would raise a third question.
    testing::PressKey(*panel.herdGrid(), Qt::Key_F2);
    EXPECT_EQ(ui().questions.size(), 2);

    // The check: the running withdrawal named with its end; a line that cannot be checked is
    // named too, and no all-clear is given over it.
    panel.setLines({{"CZ 01", "", ""}, {"CZ 02", "", ""}, {QString(30, u'9'), "", ""}});
    ui().messages.clear();
    panel.KontrolaDobClick();
    const QStringList texts = ui().messageTexts();
    EXPECT_TRUE(texts.contains("Zvíře CZ 01 je v ochranné době přípravku Penicilin do 20.03.2026"))
        << texts.join("|").toStdString();
    EXPECT_TRUE(texts.last().startsWith("Ochranné doby se nepodařilo ověřit u zvířat: 999"))
        << texts.join("|").toStdString();
    // CZ 02 passed, but one animal is in its withdrawal period and another could not be checked,
    // so the message that none is affected must not appear.
    EXPECT_FALSE(texts.contains("Žádné z osvědčovaných zvířat neni v ochranné době přípravku."));
    panel.setLines({{"CZ 02", "", ""}});
    ui().messages.clear();
    panel.KontrolaDobClick();
    EXPECT_EQ(ui().messageTexts(),
              QStringList{"Žádné z osvědčovaných zvířat neni v ochranné době přípravku."});

    // Deleting from the description: a line that found no animal is named.
    panel.setLines({{"CZ 02", "", ""}, {"CZ 77", "", ""}});
    ui().answers.push_back(Answer::Yes);
    panel.SmazatZvirataClick();
    // CZ 02 was deleted and CZ 77 matched nothing. Both numbers are given, and the one left over
    // is named.
    EXPECT_EQ(ui().lastMessage(), "Z popisu chovu bylo smazáno 1 zvířat; nepodařilo se smazat 1: CZ 77");
    EXPECT_EQ(value("SELECT COUNT(*) FROM chovypopis WHERE ident = 'CZ 02'").toInt(), 0);
    // The herd grid has been read again: three animals less the deleted one.
    EXPECT_EQ(certtest::RowCount(*grid), 2);
    panel.setLines({{"CZ 01", "", ""}});
    ui().answers.push_back(Answer::Yes);
    panel.SmazatZvirataClick();
    EXPECT_EQ(ui().lastMessage(), "Zvířata byla z popisu chovu smazána.");
    // Deleting from the description leaves the line on the certificate, since the animal is still
    // being certified.
    EXPECT_EQ(idents(panel.lines()), QStringList{"CZ 01"});
}

// Type 1's list: five columns, 20 of its 30 lines shown, no drop; the herd's present animals with
// the withdrawal records as the current type reads them.
TEST_F(OlderCertificateTest, Type1ListShowsTwentyLinesAndJudgesByWithdrawalRecords) {
    // The numbers are padded to two digits, so "CZ 02" stands in the second row of the herd. With
    // 25 animals the list runs past the 20 visible lines.
    for (int n = 1; n <= 25; ++n)
        addHerdAnimal(QStringLiteral("CZ %1").arg(n, 2, 10, QLatin1Char('0')));
    // No animal has a withdrawal end in the description itself, so what the panel finds must come
    // from this record. The milk period decides: 10.03. plus 10 days gives 20.03., the day of
    // issue.
    Withdrawal r{.patient = herd,
                 .number = "1",
                 .ident = "CZ 02",
                 .date = QDate(2026, 3, 10),
                 .drug = "Penicilin",
                 .meatDays = 0,
                 .milkDays = 10};
    ASSERT_EQ(SaveWithdrawal(s, r), WithdrawalSaved::Saved);
    CertificateAnimalsPanel panel(s, nullptr, CertificateType::Older1);
    panel.issueDate = [] { return QDate(2026, 3, 20); };
    ASSERT_TRUE(panel.openHerd(herd));
    EXPECT_EQ(certtest::CellText(*panel.herdGrid(), 1, 6), "20.03.2026");
    EXPECT_FALSE(panel.animalGrid()->viewport()->acceptDrops());
    EXPECT_FALSE(panel.animalGrid()->isRowHidden(19));
    // Rows count from 0, so 19 is the last visible line and 20 the first hidden one.
    EXPECT_TRUE(panel.animalGrid()->isRowHidden(20));
    ui().answers.push_back(Answer::Yes);
    panel.VsechnaClick();
    const QList<CertificateAnimal> lines = panel.lines();
    // All 25 animals are inserted, the last five into hidden lines, and lines() returns those as
    // well.
    ASSERT_EQ(lines.size(), 25);
    EXPECT_EQ(lines[24].id, "CZ 25");
    EXPECT_EQ(lines[24].sex, "F");
    EXPECT_EQ(lines[24].note, "pozn CZ 25");
    EXPECT_EQ(lines[24].pregnancy, "ano");
    panel.selectLine(24);
    EXPECT_EQ(panel.selectedLine(), 0);  // a hidden line is never selected

    panel.setLines({{"CZ 02", "", ""}});
    ui().messages.clear();
    panel.KontrolaDobClick();
    // This type names the animal and the drug but not the end of the period, which type 0 adds.
    EXPECT_EQ(ui().messageTexts(), QStringList{"Zvíře CZ 02 je v ochranné době přípravku Penicilin"});
}

// Holds one certificate of type 0 whose values show the conversions of the template: characters
// that RTF reserves, a count of zero, a date mask without digits, bits for purposes and answers,
// and a single animal line.
class Certificate0PrintTest : public ::testing::Test, protected testing::PracticeFixture {
  protected:
    Certificate0PrintTest() : PracticeFixture({.withVisit = false}) {
        p.type = CertificateType::Older0;
        p.year = 2004;
        p.number = 17;
        p.validUntil = QDateTime(QDate(2004, 3, 5), QTime(8, 30));
        p.issued = QDateTime(QDate(2004, 3, 2), QTime(14, 5));
        p.texts = {{"P1", "Jan {Novák}\\"}, {"P6", "123"}, {"P8", "12345678"}, {"P10", "  .  .    "}};
        p.numbers = {{"P9", 1 | 4}, {"P12", 0}, {"P22", 1}, {"P23", 4 | 16}};
        p.vetRegNo = "0042";
        // The list must have its full number of rows before a row is assigned by index.
        p.checks = QList<HealthCheck>(kHealthCheckRows);
        p.checks[0] = {"TBC", "01.02.2004", "neg"};
        p.animals = {{"CZ 1", "F", "březí", "2 roky", "ano"}};
    }
    // ASSERT_TRUE ends only this helper. The file replaces a template of the same name, so a test
    // can write a new one between two prints.
    void writeTemplate(const QString& name, const QByteArray& text) {
        QDir().mkpath(t.paths().templatesFolder());
        QFile file(t.paths().templatesFolder() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // Gives an empty array when no output was written. The bytes are not decoded, so line ends,
    // TABs and escapes are compared exactly.
    QByteArray output() {
        QFile file(t.paths().tempFolder() + "sestava.rtf");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    OlderCertificate p;
};

// The template of the range filled byte for byte: placeholders matched by case, boxed values with
// their TABs, values escaped for RTF, unknown placeholders left as they stand.
TEST_F(Certificate0PrintTest, TheTemplateIsFilledPlaceholderByPlaceholder) {
    writeTemplate("VETERINÁRNÍ OSVĚDČENÍ A1.rtf",
                  "{\\rtf1 <cislo>/<rok>|<formdatumcas>|<chovatel1>|<cstaje>|<ICO>|<u1><u2><u3>|<uhyn>|"
                  "<pocet>|<pr1><pr2>|<anone1>|<anone3>|<anone5>|<formdatum>|<formcas>|<regcislo>|\r\n"
                  "<a1>/<b1>/<c1>|<A1>/<B1>/<C1>/<D1>/<E1>|<A2>|<a10>|<jinde>}\r\n");
    // The bits can be traced in the result. P9 = 1 | 4 gives an x for <u1> and <u3> and nothing
    // for <u2>, hence "xx". P23 = 4 | 16 turns the third and fifth answers to "xxx - ne" while the
    // first stays "ano - xx". The count of 0 prints nothing.
    ASSERT_TRUE(PrintCertificate0(s, p, false));
    EXPECT_EQ(ui().openedFiles, QStringList{t.paths().tempFolder() + "sestava.rtf"});
    // Dates, times and <regcislo> have TABs only between their characters, while <cstaje> and
    // <ICO> also end with one. Lower-case <a1> is a health check and upper-case <A1> an animal.
    // <A2> is empty because there is no second animal, and <a10> stays because the checks end at
    // row 9.
    EXPECT_EQ(output(),
              QByteArray("{\\rtf1 17/2004|0\t5\t0\t3\t0\t4\t0\t8\t3\t0|Jan \\{Nov\\'e1k\\}\\\\|1\t2\t3\t|"
                         "1\t2\t3\t4\t5\t6\t7\t8\t|xx|  .  .    ||x|ano - xx|xxx - ne|xxx - ne|"
                         "0\t2\t0\t3\t0\t4|1\t4\t0\t5|0\t0\t4\t2|\r\n"
                         "TBC/01.02.2004/neg|CZ 1/2 roky/F/ano/b\\'f8ez\\'ed||<a10>|<jinde>}\r\n"));

    // All pages take the other template; a count and days of 12 print as they are.
    writeTemplate("VETERINÁRNÍ OSVĚDČENÍ A.rtf", "<pocet>|<dny1>|<d2>|<formdatumcas>");
    p.numbers["P12"] = 12;
    p.numbers["P29"] = 3;
    // An invalid date keeps its ten boxes as blanks with nine TABs between them, so what follows
    // on the form does not shift.
    p.validUntil = QDateTime();
    ASSERT_TRUE(PrintCertificate0(s, p, true));
    // The template has no line end of its own; the output gets one.
    EXPECT_EQ(output(), QByteArray("12|3|| \t \t \t \t \t \t \t \t \t \r\n"));
}

// The shipped templates hold every placeholder of their range; a template that cannot be read is
// said and nothing is written.
TEST_F(Certificate0PrintTest, TheShippedTemplatesAreCompleteAndAMissingOneWritesNothing) {
    for (bool all : {false, true}) {
        SCOPED_TRACE(all);
        ASSERT_TRUE(PrintCertificate0(s, p, all));  // a new home folder receives the shipped template
        const QByteArray text = output();
        // Walks through the placeholders the print knows and looks for each in the output: one
        // still there was not replaced.
        for (const auto& [placeholder, value] : Certificate0TemplateValues(p)) {
            // The first page has no animal list.
            const bool animal =
                QStringLiteral("ABCDE").contains(placeholder.at(1)) && placeholder.at(2).isDigit();
            // Upper-case A to E followed by a digit is an animal cell. Those are checked only with
            // all pages; the health checks, in lower case, are checked for both ranges.
            if (!animal || all) {
                EXPECT_FALSE(text.contains(placeholder.toUtf8())) << placeholder.toStdString();
            }
        }
    }
    // The prints above left an output file. It has to go first, or the last check could not tell
    // whether the refused print wrote one.
    QFile::remove(t.paths().tempFolder() + "sestava.rtf");
    // Removing the template would not be enough, because a missing one is replaced by the shipped
    // one. A folder of the same name exists but cannot be read as a file.
    ASSERT_TRUE(QFile::remove(t.paths().templatesFolder() + "VETERINÁRNÍ OSVĚDČENÍ A.rtf"));
    // Something that is not a template stands in its place.
    ASSERT_TRUE(QDir().mkpath(t.paths().templatesFolder() + "VETERINÁRNÍ OSVĚDČENÍ A.rtf"));
    EXPECT_FALSE(PrintCertificate0(s, p, true));
    EXPECT_EQ(ui().lastMessage(), "Soubor šablony nenalezen!");
    EXPECT_FALSE(QFile::exists(t.paths().tempFolder() + "sestava.rtf"));
}

// The official layout of type 1: one page or two, boxes filled and cut, blank dates and zero days
// printing nothing, the health checks in their three blocks, 20 animal lines at most.
TEST(Certificate1Print, TheLayoutPrintsTheFormOnOneOrTwoPages) {
    // The report takes everything from the certificate, so this test needs neither a database nor
    // a home folder.
    OlderCertificate c;
    c.type = CertificateType::Older1;
    c.year = 2026;
    c.number = 5;
    c.validUntil = QDateTime(QDate(2026, 4, 5), QTime(7, 30));
    c.issued = QDateTime(QDate(2026, 4, 2), QTime(14, 5));
    // Some lengths miss their boxes on purpose: P6 is shorter and goes to the right, P8 is shorter
    // and stays on the left, and P16 has seven digits for five boxes and loses the last two.
    c.texts = {{"P6", "123456"},      {"P8", "777"},         {"P16", "6640123"}, {"P26", "  .  .    "},
               {"P27", "03.04.2026"}, {"P21", "CZ62001234"}, {"P34", "F"}};
    // 64 is bit 6 and ticks purpose6. The single bit set in P23 turns the withdrawal answer to
    // "ne", while the clinical signs keep "ano - xx".
    c.numbers = {{"P9", 64}, {"P29", 0}, {"P23", 4}};
    c.vetRegNo = "0042";
    c.checks = QList<HealthCheck>(kHealthCheckRows);
    // Rows 0, 5 and 8 put one entry into each block; in the layout they are numbered one higher,
    // as check1, check6 and check9.
    c.checks[0] = {"TBC", "01.02.2026", "neg"};
    c.checks[5] = {"Rispoval", "10.01.2026", ""};
    c.checks[8] = {"Ivomec", "03.09.2025", ""};
    for (int n = 1; n <= 25; ++n)
        c.animals.append(
            {QStringLiteral("CZ %1").arg(n), "F", QStringLiteral("pozn %1").arg(n), "1 rok", "ne"});
    // A box missing from the page reads as "?", so it cannot be taken for a blank one.
    const auto boxes = [](const ReportDocument& d, const QString& name, int count, int page = 1) {
        QString text;
        for (int i = 1; i <= count; ++i) {
            const ReportElement* e = d.find(name + "." + QString::number(i), page);
            text += e ? e->text : QStringLiteral("?");
        }
        return text;
    };

    Certificate1Report first(c, false);
    const ReportDocument one = first.build({});
    ASSERT_EQ(one.pages.size(), 1);
    EXPECT_EQ(boxes(one, "validDate", 6), "050426");
    EXPECT_EQ(boxes(one, "validHour", 2) + boxes(one, "validMinute", 2), "0730");
    EXPECT_EQ(boxes(one, "keeperId", 8), "  123456");
    EXPECT_EQ(boxes(one, "keeperPhone", 9), "777      ");
    EXPECT_EQ(boxes(one, "originPostcode", 5), "66401");
    // "CZ62001234" is split for printing: the letters go to destinationPrefix and the eight digits
    // into the boxes.
    EXPECT_EQ(boxes(one, "destinationNumber", 8), "62001234");
    EXPECT_EQ(boxes(one, "purpose6", 1), "x");
    EXPECT_EQ(boxes(one, "purpose0", 1), " ");
    EXPECT_EQ(boxes(one, "issuedTime", 4), "1405");
    EXPECT_EQ(boxes(one, "vetRegNo", 4), "0042");
    EXPECT_EQ(one.find("illnessFrom", 1)->text, "");
    EXPECT_EQ(one.find("illnessUntil", 1)->text, "03.04.2026");
    // The zero in P29 stands for no days given and prints as empty text, not as "0".
    EXPECT_EQ(one.find("illnessDays", 1)->text, "");
    EXPECT_EQ(one.find("withdrawal", 1)->text, "ne");
    EXPECT_EQ(one.find("clinicalSigns", 1)->text, "ano - xx");
    EXPECT_EQ(one.find("destinationPrefix", 1)->text, "CZ");
    EXPECT_EQ(one.find("check1", 1)->text, "TBC");
    EXPECT_EQ(one.find("check0", 1)->text, "");
    EXPECT_EQ(one.find("check6", 1)->text, "Rispoval");
    EXPECT_EQ(one.find("checkDone9", 1)->text, "03.09.2025");

    Certificate1Report all(c, true);
    const ReportDocument two = all.build({});
    ASSERT_EQ(two.pages.size(), 2);
    EXPECT_EQ(two.find("A20", 2)->text, "CZ 20");
    EXPECT_EQ(two.find("C1", 2)->text, "F");
    EXPECT_EQ(two.find("E1", 2)->text, "pozn 1");
    EXPECT_EQ(two.find("A21", 2), nullptr);
    EXPECT_EQ(boxes(two, "issuedDate2", 6, 2), "020426");
}

}  // namespace
}  // namespace karmo
