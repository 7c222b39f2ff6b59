/*
 * Checks the text that the laboratory prints put on paper, from single owner and patient lines up
 * to whole documents opened from stored rows. The fixture fills the shared session `s` with a
 * practice, an owner, a case and a patient; a test constructs a print on that session, calls
 * `build` and looks up elements of the resulting document by name. Prints read the session and the
 * options during `build`, so some tests change those and build again from the same object. The
 * last test goes through the window registry instead and reads the documents inside the preview.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QImage>

#include "core/base/session.h"
#include "core/report/preview_form.h"
#include "core/report/stamp.h"
#include "lab/print_lines.h"
#include "lab/tests/lab_support.h"
#include "lab/text_prints_report.h"
#include "lab/windows.h"
#include "testing/practice_fixture.h"

namespace karmo {
namespace {

using namespace testing;

// The constructor sets part of what the tests expect. The owner's name and address and the
// patient's species, breed and name come from `PracticeFixture`, so a change there breaks
// expectations here. gtest makes a new fixture for each test, which lets tests overwrite session
// fields without restoring them.
class TextPrintsTest : public ::testing::Test, protected PracticeFixture {
  protected:
    TextPrintsTest() {
        s.CurrentUser.PracticeName = "Veterina Lhota";
        s.CurrentUser.PracticeStreet = "Hlavní 1";
        s.CurrentUser.PracticeStreet2 = "";
        s.CurrentUser.PracticeTown = "Lhota";
        s.CurrentUser.PracticeCompanyId = "12345678";
        s.CurrentUser.PracticePhone = "777 111 222";
        s.CurrentOwner.Title = "Ing.";
        s.CurrentOwner.CompanyId = "87654321";
        s.CurrentCase.Ident = "P-2026/17";
        s.CurrentPatient.Sex = "fena";
        s.CurrentPatient.BirthDate = "12.05.2020";
    }
    // The folder is made first because `QImage::save` does not create directories. A plain blue
    // picture is enough, as the tests look for the stamp's element and not for its pixels.
    void writeStamp() {
        QDir().mkpath(t.paths().templatesFolder());
        QImage stamp(40, 20, QImage::Format_RGB32);
        stamp.fill(Qt::blue);
        ASSERT_TRUE(stamp.save(StampPicturePath(t.paths()), "JPG"));
    }
    static QString text(const ReportDocument& doc, const QString& name) { return ElementText(doc, name); }
    // The page (1-based) that holds the element; 0 when none does.
    static int pageOf(const ReportDocument& doc, const QString& name) {
        // Pages are searched from the first, so an element that continues over several pages gives
        // the page where it starts.
        for (int page = 1; page <= doc.pageCount(); ++page)
            if (doc.find(name, page))
                return page;
        return 0;
    }
};

TEST(PrintLines, OwnerAddressAndPatientLinesOfTheThreePrints) {
    tmajitel o;
    o.FirstName = "Petr";
    o.Surname = "Dvořák";
    o.Street = "Dlouhá";
    o.HouseNo = "12";
    o.PostCode = "602 00";
    o.Town = "Brno";
    o.CompanyId = "123";
    o.VatId = "CZ123";
    tmajitel titled = o;
    titled.Title = "MVDr.";
    tmajitel noFirstName = o;
    noFirstName.FirstName = "";
    noFirstName.PostCode = "";
    struct OwnerCase {
        const tmajitel* owner;
        PrintLines kind;
        const char* line;
        const char* address;
    };
    // The kind decides the form. A request adds the owner's ids, a report leaves them out even
    // when they are set. Without a first name the report keeps the separating space, the
    // microbiology form starts with the surname. Without a post code the report joins house number
    // and town by a space, the microbiology form by a comma.
    const OwnerCase owners[] = {
        {&o, PrintLines::Report, "Petr Dvořák", "Dlouhá 12, 602 00  Brno"},
        {&titled, PrintLines::Report, "MVDr. Petr Dvořák", "Dlouhá 12, 602 00  Brno"},
        {&titled, PrintLines::Request, "MVDr. Petr Dvořák, IČ: 123, DIČ: CZ123", "Dlouhá 12, 602 00  Brno"},
        {&noFirstName, PrintLines::Report, " Dvořák", "Dlouhá 12 Brno"},
        {&noFirstName, PrintLines::Microbiology, "Dvořák", "Dlouhá 12, Brno"},
    };
    for (const OwnerCase& c : owners) {
        EXPECT_EQ(PrintLineTexts::owner(*c.owner, c.kind), QString(c.line));
        EXPECT_EQ(PrintLineTexts::address(*c.owner, c.kind), QString(c.address)) << c.line;
    }
    // Each id brings its own separator and label, so a missing company id leaves no empty "IČ:"
    // behind.
    tmajitel idsOnlyVat = o;
    idsOnlyVat.CompanyId = "";
    EXPECT_EQ(PrintLineTexts::owner(idsOnlyVat, PrintLines::Request), "Petr Dvořák, DIČ: CZ123");

    tpacient dog;
    dog.Species = "pes";
    dog.Breed = "bígl";
    dog.Name = "Bety";
    dog.Sex = "fena";
    dog.BirthDate = "12.05.2020";
    // Breed, sex and birth date stay empty here; the line must skip them without leaving stray
    // commas.
    tpacient bare;
    bare.Species = "kočka";
    bare.Name = "Micka";
    // The species "chov" switches to the farm and stable form: the breed is printed as the farm
    // and the name as the stable. The birth date is set to show that this form leaves it out.
    tpacient herd;
    herd.Species = "chov";
    herd.Breed = "Farma Lhota";
    herd.Name = "Stáj 2";
    herd.BirthDate = "01.01.2020";
    EXPECT_EQ(PrintLineTexts::patient(dog), "pacient: pes, bígl, Bety, fena, nar.12.05.2020");
    EXPECT_EQ(PrintLineTexts::patient(bare), "pacient: kočka, Micka");
    EXPECT_EQ(PrintLineTexts::patient(herd), "Farma: Farma Lhota  Stáj: Stáj 2");
    // The short form keeps species and birth date and drops breed, name and sex. The microbiology
    // test expects the same text in "zvire".
    EXPECT_EQ(PrintLineTexts::animal(dog), "pes, nar.12.05.2020");
}

TEST_F(TextPrintsTest, TheReportCarriesThePracticeAndTheCaseIdentifierWhenDocumentsDo) {
    for (const bool ident : {false, true}) {
        setOption("IdentNaDokladu", ident ? 1 : 0);
        MedicalReportPrint report(s, {"Datum: 15.03.2026", "Kontrola", "Zdráva.", false});
        const ReportDocument doc = report.build({});
        ASSERT_EQ(doc.pageCount(), 1);
        // With the option off the element stays in the document and just has no text.
        EXPECT_EQ(text(doc, "Lcislo"), ident ? "P-2026/17" : "") << ident;
        EXPECT_EQ(text(doc, "user1"), "Veterina Lhota");
        // The town stays in "user4" although the second street line is empty; the lines below a
        // gap do not move up.
        EXPECT_EQ(text(doc, "user4"), "Lhota");
        EXPECT_EQ(text(doc, "Lico"), "12345678");
        EXPECT_EQ(text(doc, "Ltel"), "777 111 222");
        EXPECT_EQ(text(doc, "Lnadpis"), "LÉKAŘSKÁ ZPRÁVA");
        EXPECT_EQ(text(doc, "Lmajitel"), "Ing. Petr Dvořák");  // no company id on a report
        EXPECT_EQ(text(doc, "Ladresa"), "Dlouhá 12, 602 00  Brno");
        EXPECT_EQ(text(doc, "pacient"), "pacient: pes, bígl, Bety, fena, nar.12.05.2020");
        EXPECT_EQ(text(doc, "Lucel"), "Kontrola");
        EXPECT_EQ(text(doc, "mText"), "Zdráva.");
        EXPECT_EQ(text(doc, "Ldatum"), "Datum: 15.03.2026");
        EXPECT_TRUE(doc.texts().contains("razítko a podpis"));
    }
}

TEST_F(TextPrintsTest, TheStampIsPrintedWhenAskedAndPresent) {
    struct Case {
        bool asked;
        bool file;
        bool printed;
    };
    // The order matters: a written stamp file stays for the rest of the test, so the case without
    // a file has to run first.
    for (const Case& k : {Case{true, false, false}, Case{false, true, false}, Case{true, true, true}}) {
        if (k.file && !QFileInfo::exists(StampPicturePath(t.paths())))
            writeStamp();
        MedicalReportPrint report(s, {"Datum: 15.03.2026", "Kontrola", "Text", k.asked});
        TextRequestPrint request(s, {0, "20260001", "Datum: 15.03.2026", "moč", "Text", k.asked});
        EXPECT_EQ(report.build({}).find("razitko") != nullptr, k.printed) << k.asked << k.file;
        EXPECT_EQ(request.build({}).find("razitko") != nullptr, k.printed) << k.asked << k.file;
    }
    // A stamp that was asked for but has no file is left out silently, without a message to the
    // user.
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_F(TextPrintsTest, ALongTextFlowsOnAndTheDateAndSignatureFollowItsEnd) {
    QStringList lines;
    // 120 lines are more than one page holds, which the page count below confirms before pages are
    // compared.
    for (int i = 1; i <= 120; ++i)
        lines << QString("Řádek %1 zprávy.").arg(i);
    MedicalReportPrint report(s, {"Datum: 15.03.2026", "Kontrola", lines.join('\n'), false});
    const ReportDocument doc = report.build({});
    ASSERT_GE(doc.pageCount(), 2);
    EXPECT_EQ(pageOf(doc, "Lnadpis"), 1);
    // As `pageOf` gives the first page with the element, this also shows that the date is not
    // printed on an earlier page.
    EXPECT_EQ(pageOf(doc, "Ldatum"), doc.pageCount());
    ASSERT_TRUE(doc.find("mText", 1));
    EXPECT_EQ(doc.find("mText", 1)->lines.first(), "Řádek 1 zprávy.");
    // The continuation on the last page holds the last line, above the date.
    const ReportElement* last = doc.find("mText", doc.pageCount());
    ASSERT_TRUE(last);
    EXPECT_EQ(last->lines.last(), "Řádek 120 zprávy.");
    EXPECT_LT(last->rect.top(), doc.find("Ldatum", doc.pageCount())->rect.top());
}

TEST_F(TextPrintsTest, TheRequestIsAddressedToItsLaboratory) {
    // The name has leading spaces on purpose; the print is expected to show it without them.
    const int lab = AddLaboratory(s, "  SVÚ Jihlava", 12, "Rantířovská 93", "586 05 Jihlava", "CZ");
    TextRequestPrint request(s, {lab, "20260004", "Datum: 15.03.2026", "Moč \"ranní\"", "Prosím.", false});
    ReportDocument doc = request.build({});
    EXPECT_EQ(text(doc, "user1"), "SVÚ Jihlava");
    EXPECT_EQ(text(doc, "user2"), "Rantířovská 93");
    EXPECT_EQ(text(doc, "user4"), "CZ");
    EXPECT_EQ(doc.find("Lico"), nullptr);  // nothing of the practice
    EXPECT_TRUE(doc.texts().contains("číslo:"));
    EXPECT_EQ(text(doc, "Lcislo"), "20260004");
    EXPECT_EQ(text(doc, "Lnadpis"), "ŽÁDANKA");
    // The request names the company id that the report for the same owner leaves out.
    EXPECT_EQ(text(doc, "Lmajitel"), "Ing. Petr Dvořák, IČ: 87654321");
    EXPECT_EQ(text(doc, "Lucel"), "Moč \"ranní\"");

    // A laboratory that is gone (0 when none existed) is said on the print.
    TextRequestPrint orphan(s, {0, "20260005", "Datum: 15.03.2026", "moč", "Prosím.", false});
    doc = orphan.build({});
    EXPECT_EQ(text(doc, "user1"), "Laboratoř nenalezena.");
    EXPECT_EQ(text(doc, "user2"), "");

    // A herd prints its farm and stable.
    s.CurrentPatient.Species = "chov";
    s.CurrentPatient.Breed = "Farma Lhota";
    s.CurrentPatient.Name = "Stáj 2";
    s.CurrentOwner.PostCode = "";
    // The same object is built again without being told of the changes, so it has to read patient
    // and owner from the session at this point.
    doc = orphan.build({});
    EXPECT_EQ(text(doc, "pacient"), "Farma: Farma Lhota  Stáj: Stáj 2");
    EXPECT_EQ(text(doc, "Ladresa"), "Dlouhá 12 Brno");
}

TEST_F(TextPrintsTest, TheMicrobiologyFormIsFilledFromTheVetTheOwnerAndTheCase) {
    // The vet's phone and workplace are taken from the user's database row. The session's practice
    // phone, 777 111 222, must not appear in "telefon".
    ASSERT_TRUE(
        db().execute(Sql("UPDATE users SET tel = '602 123 456', pracoviste = 'Ambulance' WHERE id = :id")
                         .bind("id", s.CurrentUser.UserId)));
    // An owner reduced to surname and address brings out the microbiology form's own rules: no
    // leading space in the name, and a comma before the town.
    s.CurrentOwner.Title = "";
    s.CurrentOwner.FirstName = "";
    s.CurrentOwner.PostCode = "";
    MicrobiologyRequestPrint print(s);
    ReportDocument doc = print.build({});
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(text(doc, "Lpripad"), "P-2026/17");
    EXPECT_EQ(text(doc, "doktor"), s.CurrentUser.UserName);
    EXPECT_EQ(text(doc, "telefon"), "602 123 456");
    EXPECT_EQ(text(doc, "pracoviste"), "Ambulance");
    EXPECT_EQ(text(doc, "majitel1"), "Dvořák");
    EXPECT_EQ(text(doc, "majitel2"), "Dlouhá 12, Brno");
    EXPECT_EQ(text(doc, "zvire"), "pes, nar.12.05.2020");
    EXPECT_EQ(text(doc, "laborator"), "");  // no laboratory line set: an empty line
    EXPECT_TRUE(doc.texts().contains("ZPRÁVA PRO OŠETŘUJÍCÍHO LÉKAŘE"));

    // The option is set after `print` was constructed and still shows, so it is read on each
    // build.
    setOption("MikrobiolLaborator", "Mikrobiologie FN, linka 314");
    EXPECT_EQ(text(print.build({}), "laborator"), "Mikrobiologie FN, linka 314");
}

TEST_F(TextPrintsTest, TheCaseCardsPrintsPreviewTheStoredRows) {
    main.registry.addRegistered();
    const int lab = AddLaboratory(s, "Alfa");
    const int request = AddLabRequest(s, 20260011, 0, lab, "Moč");
    // The date is fixed here so that the preview can be told from one that shows the current day.
    ASSERT_TRUE(db().execute(Sql("UPDATE zadanky SET text = :t, datum = '2026-03-12' WHERE id = :id")
                                 .bind("t", "a\r\nb")
                                 .bind("id", request)));
    const int report =
        int(db().insertReturningId(Sql("INSERT INTO zpravy (pripad, navsteva, duvod, datum, text) "
                                       "VALUES (:c, :v, 'Kontrola', '2026-03-14', 'x') RETURNING id")
                                       .bind("c", caseId)
                                       .bind("v", visit))
                .value_or(0));
    QStringList previewed;
    // Runs in place of the modal loop: it reads title, date and heading from the form's document,
    // then closes the preview by rejecting it.
    const auto preview = [&](QDialog& d) {
        auto& form = static_cast<TPrevForm&>(d);
        form.show();
        previewed << text(form.document(), "Lnadpis") + " " + text(form.document(), "Ldatum") + " " +
                         text(form.document(), "user1");
        d.reject();
        return d.result();
    };
    // One run for each of the three windows that open. The later attempt with a deleted row has
    // none left, as it must fail before any preview.
    ui().modalRuns = {preview, preview, preview};
    // The result is true although the preview was rejected: it tells that the print could be
    // shown, not how the user closed it.
    EXPECT_TRUE(c.windows.open(lab::ReportPrint, c, {.id = report, .stamp = false}));
    EXPECT_TRUE(c.windows.open(lab::TextRequestPrint, c, {.id = request, .stamp = true}));
    EXPECT_TRUE(c.windows.open(lab::MicrobiologyRequest, c));
    EXPECT_EQ(previewed, (QStringList{"LÉKAŘSKÁ ZPRÁVA Datum: 14.03.2026 Veterina Lhota",
                                      "ŽÁDANKA Datum: 12.03.2026 Alfa", "<none> <none> <none>"}));
    // A row deleted meanwhile prints nothing and says why.
    ASSERT_TRUE(db().execute(Sql("DELETE FROM zpravy WHERE id = :id").bind("id", report)));
    EXPECT_FALSE(c.windows.open(lab::ReportPrint, c, {.id = report, .stamp = false}));
    EXPECT_EQ(ui().lastMessage(), "Záznam již v databázi neexistuje.");
}

}  // namespace
}  // namespace karmo
