/*
 * Checks the printed consent and the confirmations of euthanasia and death, chosen by the kinds
 * "R", "E" and "U". The fixture's print() builds ConsentReport directly from the session, and the
 * tests read titles, bands, texts and pictures from the resulting document. Body texts come from
 * files in the templates folder when these exist and are built in otherwise, so the order in which
 * a test writes files matters. The last test prints through the window and the menu command
 * instead and catches the preview.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "clinical/consent_report.h"
#include "clinical/tests/bite_support.h"
#include "clinical/windows.h"
#include "core/plugin/commands.h"
#include "core/routines/text_codec.h"
#include "testing/test_files.h"

namespace karmo {
namespace {

using namespace testing;

TEST(ConsentOwner, TheOwnerLinesLeaveOutWhatIsMissing) {
    tmajitel titled;
    titled.Title = "Ing.";
    titled.FirstName = "Petr";
    titled.Surname = "Dvořák";
    titled.Street = "Lidická";
    titled.HouseNo = "5";
    titled.PostCode = "602 00";
    titled.Town = "Brno";
    titled.CompanyId = "12345678";
    titled.VatId = "CZ12345678";
    EXPECT_EQ(StatementOwnerLines(titled), QStringList({"Ing. Petr Dvořák", "Lidická 5", "602 00  Brno",
                                                        "IČ: 12345678   DIČ: CZ12345678"}));
    // With neither street nor house number the second line is a single blank and is not dropped,
    // so the town stays third. The tax number keeps the three blanks that otherwise part it from
    // the company number.
    tmajitel plain;
    plain.Surname = "Nováková";
    plain.Town = "Tišnov";
    plain.VatId = "CZ99";
    EXPECT_EQ(StatementOwnerLines(plain), QStringList({"Nováková", " ", "Tišnov", "   DIČ: CZ99"}));
}

class ConsentReportTest : public ::testing::Test, protected PracticeFixture {
  protected:
    // The templates folder is made here because body files are written into it and opening a file
    // for writing does not create its folder.
    ConsentReportTest() {
        s.CurrentUser.PracticeName = "Veterina U Lípy";
        s.CurrentVisitDate = "12.03.2026";
        QDir().mkpath(t.paths().templatesFolder());
    }

    // The record's lines are handed over every time, so whether they print depends on `record`
    // alone. The document is built without a preview.
    ReportDocument print(const QString& kind, bool record = false, bool stamp = false) {
        ConsentReport report(s);
        report.ConsentKind = kind;
        report.PrintVisitRecord = record;
        report.StampOnPrint = stamp;
        report.Zaznam = QStringList({"ANAMNÉZA", "kulhá"});
        return report.build({});
    }
    // Takes raw bytes so that the test chooses the encoding of the file.
    void writeBody(const QString& file, const QByteArray& bytes) {
        ASSERT_TRUE(WriteAll(QDir(t.paths().templatesFolder()).filePath(file), bytes));
    }
};

TEST_F(ConsentReportTest, EachKindPrintsItsTitleBodyAndSigner) {
    const QString breaks = "\r\n\r\n\r\n\r\n\r\n";
    struct Case {
        const char* kind;
        const char* visitDate;
        const char* title;
        QString body;
        const char* signature;
    };
    // These are the texts used while no file of the practice exists. For "R" the body names the
    // file to write; for "E" and "U" it holds the visit date, and ten underscores where the date
    // is empty.
    const Case builtIn[] = {
        {"R", "12.03.2026", "REVERS", "vlastni text reversu uložte do souboru ..sablony\\TextNaRevers.txt",
         "podpis majitele zvířete"},
        {"E", "12.03.2026", "Potvrzení o provedené eutanasii",
         "Potvrzuji, že jsem dne 12.03.2026 provedl(a) eutanasii u výše uvedeného zvířete." + breaks,
         "razítko a podpis lékaře"},
        {"E", "", "Potvrzení o provedené eutanasii",
         "Potvrzuji, že jsem dne __________ provedl(a) eutanasii u výše uvedeného zvířete." + breaks,
         "razítko a podpis lékaře"},
        {"U", "", "Potvrzení o úhynu",
         "Potvrzuji, že dne __________ došlo k úhynu výše uvedeného zvířete." + breaks,
         "razítko a podpis lékaře"},
    };
    // Must run before the files below are written, since from then on they replace the built-in
    // bodies of "E" and "U".
    for (const Case& c : builtIn) {
        // The body function takes the date as an argument while the report gets the session, so
        // both are given the same one.
        s.CurrentVisitDate = c.visitDate;
        const ReportDocument d = print(c.kind);
        EXPECT_EQ(NamedText(d, "title"), QString::fromUtf8(c.title)) << c.kind;
        EXPECT_EQ(ConsentBodyText(s, c.kind, c.visitDate), c.body) << c.kind;
        EXPECT_EQ(NamedText(d, "signature"), QString::fromUtf8(c.signature)) << c.kind;
        EXPECT_EQ(d.pageCount(), 1);
    }

    // The practice's own texts print as they stand, placeholders included, in either encoding.
    writeBody("TextNaUtratu.txt", EncodeCp1250("Potvrzuji utracení zvířete <jmeno>.\r\nMVDr. Čech"));
    writeBody("TextNaUhyn.txt", QString("Zvíře uhynulo dne <datum>.").toUtf8());
    // The date passed in leaves no trace: "E" reads TextNaUtratu.txt and "U" reads TextNaUhyn.txt,
    // and neither has its text filled in. Čech must come out right from the CP1250 file just as
    // the accents do from the UTF-8 one.
    EXPECT_EQ(ConsentBodyText(s, "E", "1.1.2026"), "Potvrzuji utracení zvířete <jmeno>.\r\nMVDr. Čech");
    EXPECT_EQ(ConsentBodyText(s, "U", "1.1.2026"), "Zvíře uhynulo dne <datum>.");
    EXPECT_TRUE(print("E").texts().join("\n").contains("MVDr. Čech"));
}

TEST_F(ConsentReportTest, TheHerdTheRecordAndTheStampGoWhereTheyBelong) {
    s.CurrentPatient.Sex = "fena";
    QStringList texts = print("R").texts();
    for (const char* label : {"druh:", "pohlaví:", "plemeno:", "RFID:", "jméno:", "dat. narození:"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(label))) << label;
    EXPECT_TRUE(texts.contains("fena"));

    // For a herd the farm and the stable take the place of what describes a single animal, such as
    // sex, breed and chip number. Both sides are checked, the labels that must appear and those
    // that must not.
    const int herd = AddHerd(s, {.owner = owner, .farm = "Farma Lhota", .stable = "Stáj 3"});
    selectPatient(herd);
    texts = print("U").texts();
    for (const char* label : {"druh:", "farma:", "stáj:", "chov", "Farma Lhota"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(label))) << label;
    for (const char* label : {"pohlaví:", "plemeno:", "RFID:", "tet.číslo:", "dat. narození:"})
        EXPECT_FALSE(texts.contains(QString::fromUtf8(label))) << label;

    // The record band only when asked for.
    EXPECT_EQ(BandsOn(print("R"), 1), QStringList({"heading", "closing"}));
    // The record band goes between the other two, and its lines are joined with CR LF.
    const ReportDocument withRecord = print("R", true);
    EXPECT_EQ(BandsOn(withRecord, 1), QStringList({"heading", "record", "closing"}));
    EXPECT_EQ(NamedText(withRecord, "zaznam"), "ANAMNÉZA\r\nkulhá");
    // The date of issue differs from the visit date 12.03.2026 set in the constructor, so the two
    // cannot be mixed up unnoticed.
    EXPECT_EQ(NamedText(withRecord, "issued"), "Datum vystavení: 15.03.2026");

    // The stamp: only for "E" and "U", only when asked for, only with its file.
    EXPECT_EQ(PicturesOn(print("E", false, true)), 0);
    // The check before this line ran without the file: a missing stamp gives no picture and the
    // document is still built.
    WriteStampPicture(t.paths());
    EXPECT_EQ(PicturesOn(print("E", false, true)), 1);
    EXPECT_EQ(PicturesOn(print("U", false, true)), 1);
    EXPECT_EQ(PicturesOn(print("R", false, true)), 0);
    EXPECT_EQ(PicturesOn(print("U", false, false)), 0);
}

TEST_F(ConsentReportTest, TheCaseCardAndTheMenuPrintThroughTheirOwnPaths) {
    // A text of its own in the visit's row shows that this path prints the stored record; print()
    // with its fixed lines is not used here.
    ASSERT_TRUE(db().execute(Sql("UPDATE navsteva SET zaznam = :z WHERE id = :id")
                                 .bind("z", "TRIAS\r\nkulhá na PL")
                                 .bind("id", visit)));
    // With the file in place, a count of 0 pictures further down is due to the form chosen and not
    // to a missing stamp.
    WriteStampPicture(t.paths());
    main.registry.addRegistered();
    CommandRegistry registry;
    registry.addRegistered();

    // The card's "Revers": the visit's record, never the stamp.
    ReportDocument printed;
    // One answer serves one preview, so it is queued anew before each print, and `printed` is
    // overwritten each time.
    CatchPreview(ui(), printed);
    EXPECT_TRUE(
        c.windows.open(clinical::ConsentPrint, c, {.form = clinical::ConsentForm::Consent, .stamp = true}));
    EXPECT_EQ(NamedText(printed, "title"), "REVERS");
    EXPECT_EQ(NamedText(printed, "zaznam"), "TRIAS\r\nkulhá na PL");
    EXPECT_EQ(PicturesOn(printed), 0);

    // "Úhyn" with the stamp, and without the record.
    CatchPreview(ui(), printed);
    EXPECT_TRUE(
        c.windows.open(clinical::ConsentPrint, c, {.form = clinical::ConsentForm::Death, .stamp = true}));
    EXPECT_EQ(NamedText(printed, "title"), "Potvrzení o úhynu");
    EXPECT_EQ(NamedText(printed, "zaznam"), "<none>");
    EXPECT_EQ(PicturesOn(printed), 1);

    // The main menu's "Revers": neither record nor stamp.
    CatchPreview(ui(), printed);
    EXPECT_TRUE(registry.run("Revers", c));
    EXPECT_EQ(NamedText(printed, "title"), "REVERS");
    EXPECT_EQ(NamedText(printed, "zaznam"), "<none>");
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join(", ").toStdString();
}

}  // namespace
}  // namespace karmo
