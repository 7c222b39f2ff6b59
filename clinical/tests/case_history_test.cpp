/*
 * Checks the laboratory text and the printed case history of one case. LabSheetText is tried as a
 * plain function, fed with hand-built records and no database. The report tests use a fixture with
 * a practice, an owner and an animal but no visit, so what they print is what they stored
 * themselves. One of them opens the print window and catches the document from its preview; the
 * other two build CaseHistoryReport directly and read single elements by name. The report is given
 * no case, so each of these tests selects one in the session first.
 */
#include <gtest/gtest.h>

#include <QSqlField>

#include "clinical/case_history_report.h"
#include "clinical/tests/bite_support.h"
#include "clinical/windows.h"
#include "core/routines/routines.h"

namespace karmo {
namespace {

using namespace testing;

// A laboratory sheet row of these fields; sampled on 12.3.2026 at 8:30.
QSqlRecord chSheetRow(const QList<QPair<QString, QVariant>>& fields) {
    QSqlRecord row;
    // The sampling time goes in front of the listed fields because the heading of both kinds of
    // sheet prints it; a row without it could not give the texts expected below.
    QSqlField sampled(QStringLiteral("dodber"), QMetaType(QMetaType::QDateTime));
    sampled.setValue(QDateTime(QDate(2026, 3, 12), QTime(8, 30)));
    row.append(sampled);
    for (const auto& [name, value] : fields) {
        // The field takes its type from the value, so a mask stays an integer and a result a
        // double. A field that a case does not list is absent from the record, not null.
        QSqlField field(name, value.metaType());
        field.setValue(value);
        row.append(field);
    }
    return row;
}

TEST(CaseHistoryLab, TheMarkedTestsPrintBySectionWithTheirUnits) {
    // The heading ends with a line break and stands in front of every expected text, even when
    // nothing is marked. The comparison is exact, so blanks, trailing commas and line ends count.
    const QString bio = "Biochemické vyšetření - odběr: 12.03.2026 08:30\r\n";
    const QString haem = "Hematologické vyšetření - odběr: 12.03.2026 08:30\r\n";
    struct Case {
        const char* what;
        LabSheet sheet;
        QList<QPair<QString, QVariant>> fields;
        QString text;
    };
    // The bits of o1, o2 and o3 decide what prints; a value alone does not. With o1 = 0 the stored
    // h01 = 65 stays out, while o1 = 0b11 prints h01 and h02, and the single bit 0 of o2 prints
    // h21, h22 and h23 together. In the haematology sheet bit 8 of o3 prints a pair, 2 % from h09
    // and 0,2 from h16. Numbers print with a decimal comma, and whole values without decimals:
    // 65.0 gives "65".
    const Case cases[] = {
        {"an empty sheet", LabSheet::Biochemistry, {{"o1", 0}, {"o2", 0}, {"o3", 0}, {"h01", 65.0}}, bio},
        {"single values and the three electrolytes of one bit",
         LabSheet::Biochemistry,
         {{"o1", 0b11},
          {"o2", 0b1},
          {"h01", 65.0},
          {"h02", 30.5},
          {"h21", 140.0},
          {"h22", 4.2},
          {"h23", 105.0}},
         bio + "Krevní sérum/plazna/moč\r\nCelková bílkovina (TP)==65 g/l, Albumin (ALB)=30,5 g/l, Sodík=140 "
               "mmol/l, Draslík=4,2 mmol/l, Chloridy=105 mmol/l, \r\n"},
        {"two sections in their order",
         LabSheet::Biochemistry,
         {{"o1", 0}, {"o2", (1 << 18) | (1 << 5)}, {"h28", 12.0}, {"h41", 98.0}},
         bio + "Krevní sérum (Imunoanalýza)\r\nProgesteron=12 ng/ml\r\nOstatní biologické tekutiny\r\n"
               "Chloridy=98 mmol/l\r\n"},
        {"two-value tests",
         LabSheet::Haematology,
         {{"o3", (1 << 8) | (1 << 16)}, {"h09", 2.0}, {"h16", 0.2}, {"h23", 1.5}, {"h24", 0.05}},
         haem + "Diferenciální rozpočet leukocytů\r\n- tyčky=2%,0,2*10^9/l, \r\nDalší vyšetření\r\n"
                "Retikulocyty (Retikul)=1,5%,0,05*10^12/l, \r\n"},
        {"osmotic resistance by its one bit",
         LabSheet::Haematology,
         {{"o3", 1 << 22}, {"h30", 0.46}, {"h31", 0.34}},
         haem + "Osmotická rezistence erytrocytů\r\nmin.=0,46%, max.=0,34%, \r\n"},
        {"morphology between its neighbours",
         LabSheet::Haematology,
         {{"o3", (1 << 15) | (1 << 0) | (1 << 17)},
          {"h01", 9.0},
          {"h25", 0.4},
          {"morfologie", "anizocytóza"}},
         haem + "Krevní obraz\r\nLeukocyty (Leu)=9*10^9/l, \r\nMorfologie: anizocytóza\r\nDalší vyšetření\r\n"
                "Mikrohematokrit=0,4 l/l\r\n"},
        {"morphology of only a line end",
         LabSheet::Haematology,
         {{"o3", 1 << 15}, {"morfologie", "\r\n"}},
         haem},
        {"morphology not marked", LabSheet::Haematology, {{"o3", 0}, {"morfologie", "anizocytóza"}}, haem},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LabSheetText(c.sheet, chSheetRow(c.fields)), c.text) << c.what;
}

// The owner has a title and a first name so that the full name line can be checked. No visit is
// made in advance, as one would add an entry to the lists of dates, vets and results that are
// compared whole.
class CaseHistoryTest : public ::testing::Test, protected PracticeFixture {
  protected:
    CaseHistoryTest()
        : PracticeFixture(
              {.owner = {.surname = "Dvořák", .firstName = "Petr", .title = "MUDr."}, .withVisit = false}) {}

    // Stores a sheet sampled at the same time as in chSheetRow, with a single mask column filled.
    // A failed insert is a fatal failure but leaves only this helper; the calling test runs on.
    void addSheet(const char* table, int visitId, int mask, const QString& maskColumn) {
        // The table and mask names come from the test's own fixed texts.
        ASSERT_TRUE(
            db().execute(Sql(QStringLiteral("INSERT INTO %1 (navsteva, dodber, %2) VALUES (:v, :d, :m)")
                                 .arg(QLatin1String(table), maskColumn))
                             .bind("v", visitId)
                             .bind("d", QDateTime(QDate(2026, 3, 12), QTime(8, 30)))
                             .bind("m", mask)));
    }
};

TEST_F(CaseHistoryTest, EveryVisitPrintsEvenOfADeletedUserAndAnUnnamedOutcome) {
    const int pripad = AddCase(s, {.patient = patient, .name = "Zlomenina", .ident = "2026/7"});
    // This user exists to be deleted further down, once a visit refers to it.
    const int gone = AddUser(s, {.name = "MVDr. Odešel"});
    const int first = AddVisit(s, {.caseId = pripad,
                                   .at = QDateTime(QDate(2026, 3, 1), QTime(9, 15)),
                                   .user = gone,
                                   .weight = 12.5,
                                   .record = "kulhá",
                                   .total = 200});
    const int second = AddVisit(s, {.caseId = pripad,
                                    .at = QDateTime(QDate(2026, 3, 12), QTime(8, 0)),
                                    .record = "exitus",
                                    .document = "2026000042",
                                    .total = 150});
    AddDrugLine(s, {.visit = second, .name = "Euthasol", .count = 2, .unit = "ml"});
    // The outcome codes are written straight into the table after both visits are stored, which
    // allows a number that has no text.
    ASSERT_TRUE(db().execute(Sql("UPDATE navsteva SET hodnoceni = 7 WHERE id = :id").bind("id", first)));
    ASSERT_TRUE(db().execute(Sql("UPDATE navsteva SET hodnoceni = 2 WHERE id = :id").bind("id", second)));
    // The visit keeps the id of a user who has no row any more. The report must still print the
    // visit, with an empty vet, and not drop it for want of a matching user.
    ASSERT_TRUE(db().execute(Sql("DELETE FROM users WHERE id = :id").bind("id", gone)));
    // Masks of 0 keep the sheets down to their headings, so the check of the results is about how
    // two sheets are joined and not about single tests.
    addSheet("JOPLAB01", second, 0, "o1");
    addSheet("JOPLAB02", second, 0, "o3");
    selectCase(pripad);
    selectVisit(second);
    s.CurrentOwner.Phones = "777 123";

    ReportDocument printed;
    main.registry.addRegistered();
    // Has to be queued before the window opens, because the preview runs as a modal dialog inside
    // open(). The document is copied into `printed` through a reference, so that variable must
    // outlive the call.
    CatchPreview(ui(), printed);
    EXPECT_TRUE(c.windows.open(clinical::CaseHistoryPrint, c));
    EXPECT_EQ(NamedText(printed, "title"), "CHOROBOPIS č. 2026/7");
    EXPECT_EQ(NamedText(printed, "diagnosis"), "Zlomenina");
    // The two visits add up to 200 + 150 = 350. Just the start and the end of the line are
    // compared, which leaves the text between them open.
    EXPECT_TRUE(NamedText(printed, "total").startsWith("Výše účtu: 350"));
    EXPECT_TRUE(NamedText(printed, "total").endsWith(" +DPH"));
    EXPECT_EQ(NamedText(printed, "document"), "Č. plat. výměru: 2026000042");
    EXPECT_EQ(NamedText(printed, "owner1"), "MUDr. Petr Dvořák");
    EXPECT_EQ(NamedText(printed, "owner5"), "tel.:777 123");

    // Collected over all pages in print order, so index 0 is the visit of 1 March and index 1 that
    // of 12 March. Empty texts are kept; dropping them would shift the entries against each other.
    QStringList dates, outcomes, vets, drugs, results;
    for (const ReportPage& page : printed.pages)
        for (const ReportElement& e : page.elements) {
            if (e.name == "date")
                dates << e.text;
            else if (e.name == "outcome")
                outcomes << e.text;
            else if (e.name == "vet")
                vets << e.text;
            else if (e.name == "drugs")
                drugs << e.text;
            else if (e.name == "results")
                results << e.text;
        }
    EXPECT_EQ(dates, QStringList({"01.03.2026  09:15", "12.03.2026  08:00"}));
    EXPECT_EQ(outcomes, QStringList({"", "exitus"}));  // 7 is no outcome of the case history
    // The second visit was stored without naming a user, and the administrator's name is expected
    // for it.
    EXPECT_EQ(
        vets,
        QStringList({"", value("SELECT jmeno FROM users WHERE id = :id", AdministratorId(s)).toString()}));
    // Stops the test here if a line is missing, since drugs[1] would otherwise read past the end.
    ASSERT_EQ(drugs.size(), 2);
    EXPECT_EQ(drugs[1].trimmed(), "Euthasol dávka=2xml");
    // Two sheets of one visit, an empty line between them; none for the first visit.
    EXPECT_EQ(results, QStringList({"",
                                    "Biochemické vyšetření - odběr: 12.03.2026 08:30\r\n\r\n"
                                    "Hematologické vyšetření - odběr: 12.03.2026 08:30\r\n"}));
}

// The owner's phones as every document prints them: a fax alone under its own label, no label
// without a number.
TEST_F(CaseHistoryTest, TheOwnersPhoneLineIsTheDocumentsPhoneLine) {
    selectCase(AddCase(s, {.patient = patient, .name = "Zlomenina"}));
    // Both numbers share one label and the fax follows with its own: "777 123", "602" and "543"
    // give "tel.:777 123, 602, fax: 543".
    const struct {
        const char* tel1;
        const char* tel2;
        const char* fax;
        const char* line;
    } cases[] = {
        {"777 123", "", "", "tel.:777 123"},
        {"", "", "543", "fax: 543"},
        {"777 123", "602", "543", "tel.:777 123, 602, fax: 543"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        // The loop variable hides the fixture's `c`. OwnerPhoneText makes the whole line and the
        // report is expected to print it unchanged as "owner5", labels included.
        s.CurrentOwner.Phones = OwnerPhoneText(c.tel1, c.tel2, c.fax);
        EXPECT_EQ(NamedText(CaseHistoryReport(s).build({}), "owner5"), c.line) << c.line;
    }
}

// The practice's contact line of the letterhead: no label without its number.
TEST_F(CaseHistoryTest, ThePracticesContactLineLeavesOutWhatThePracticeHasNot) {
    selectCase(AddCase(s, {.patient = patient, .name = "Zlomenina"}));
    // The separator stands between parts that exist, so without a phone the line starts with "fax:
    // 542" and has no leading comma; with no part at all it is empty.
    const struct {
        const char* phone;
        const char* fax;
        const char* email;
        const char* line;
    } cases[] = {
        {"541 000", "542", "vet@brno.cz", "tel.: 541 000, fax: 542, e-mail: vet@brno.cz"},
        {"541 000", "", "", "tel.: 541 000"},
        {"", "542", "vet@brno.cz", "fax: 542, e-mail: vet@brno.cz"},
        {"", "", "vet@brno.cz", "e-mail: vet@brno.cz"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        // All three values are set in every round, otherwise a number from the row before would
        // show up in the next line.
        s.CurrentUser.PracticePhone = c.phone;
        s.CurrentUser.PracticeFax = c.fax;
        s.CurrentUser.PracticeEmail = c.email;
        EXPECT_EQ(NamedText(CaseHistoryReport(s).build({}), "kontakt"), QString::fromUtf8(c.line)) << c.line;
    }
}

}  // namespace
}  // namespace karmo
