// The estimate's three outputs, byte for byte: the template "Kalkulace", the text print and the
// contract from the template "Smlouva".
#include <QFile>

#include "sales/cost_estimate.h"
#include "sales/estimate_prints.h"
#include "sales/tests/estimate_test_support.h"

namespace karmo {
namespace {

using estimatetest::EstimateTest;

// Every placeholder of the estimate, each once, "<misto>" at the end.
const QByteArray kEstimateTemplate =
    "{\\rtf1 "
    "<pacient>|<dtnar>|<majitel1>|<majitel2>|<majitel3>|<majitel4>|<tel>|<email>|<doklad>|<narozen>\\par\r\n"
    "<datum1> <doktor> <zakrok>\\par\r\n"
    "\\f1 <ukony><celkem>\\par\r\n"
    "<datum> <misto>}";

// The item table's head and rule, as the template print writes them.
const QByteArray kEstimateTableHead =
    "\\f1 Polo\\u382?ka                                             Po\\u269?et Cena/jedn.  DPH%     Celkem "
    "Celk.v\\u269?.DPH\r\n"
    "\\par "
    "-------------------------------------------------------------------------------------------------\r\n";
// Closes the item rows with the same rule that ends the head. Each table line opens with its own
// "\par", so the total that follows needs none from here.
const QByteArray kEstimateTableRule =
    "\\par "
    "-------------------------------------------------------------------------------------------------\r\n";

// Adds to the base fixture what the prints show of the practice and the client's e-mail. The
// outputs are compared as whole files, so changing a value here changes the expected bytes in
// several tests.
class EstimatePrintsTest : public EstimateTest {
  protected:
    EstimatePrintsTest() {
        s.CurrentOwner.Email = "petr@example.cz";
        s.CurrentUser.PracticeName = "Veterina Lhota";
        s.CurrentUser.PracticeStreet = "Hlavní 1";
        s.CurrentUser.PracticeTown = "Lhota";
    }

    // Two items, the procedure, the vet and the tolerance typed.
    CostEstimate twoItems() {
        // The amounts behind the expected totals: 2.5 × 100 = 250,00, with 21 % VAT 302,50; 1 ×
        // 300 = 300,00, with VAT 363,00; together 550,00 and 665,50.
        CostEstimate e = NewCostEstimate(s);
        AddEstimateItem(s, e, "Vakcína", 2.5, 100, 21);
        AddEstimateItem(s, e, "Vyšetření", 1, 300, 21);
        // Braces delimit groups in RTF, so this text shows whether a typed value is escaped before
        // it enters a template. The text print has to keep it as typed.
        e.procedure = "Kastrace {psa}";
        e.doctor = "Novák";
        e.tolerance = 15;
        return e;
    }
};

TEST_F(EstimatePrintsTest, TheTemplateTakesTheClientTheAnimalTheItemsAndTheTotalsEscaped) {
    writeTemplate("Kalkulace.rtf", kEstimateTemplate);
    ASSERT_TRUE(PrintEstimateTemplate(s, twoItems()));
    // "<datum1>" gives the date alone and "<datum>" the date with the time. The output ends with a
    // line break after the last brace, which the template does not have.
    EXPECT_EQ(
        tempFile("sestava.rtf"),
        "{\\rtf1 pes - b\\u237?gl - Bety, fena, nar.:12.05.2020|12.05.2020|Dvo\\u345?\\u225?k Petr|"
        "Dlouh\\u225? 12|602 00  Brno||602111222|petr@example.cz|204123456|3.4.1970\\par\r\n"
        "15.03.2026 Nov\\u225?k Kastrace \\{psa\\}\\par\r\n" +
            kEstimateTableHead +
            "\\par Vakc\\u237?na                                               2.5     100,00    21     "
            "250,00 "
            "     302,50\r\n"
            "\\par Vy\\u353?et\\u345?en\\u237?                                               1     300,00    "
            "21     300,00      363,00\r\n" +
            kEstimateTableRule +
            "\\par Celkem:                                                                        550,00     "
            " "
            "665,50 K\\u269?\\par\r\n"
            // Without a Karmo.ini of the workstation the place stays as written.
            "15.03.2026 10:30 <misto>}\r\n");
    EXPECT_EQ(ui().openedFiles, QStringList{s.paths.tempFolder() + "sestava.rtf"});
}

TEST_F(EstimatePrintsTest, AHerdWithoutItemsPrintsOneEmptyRowAndThePlaceOfTheWorkstation) {
    // For a herd "<pacient>" gives the farm and the stable instead of species, breed and name, and
    // "<dtnar>" becomes a single space.
    selectPatient(testing::AddHerd(s, {.owner = owner, .farm = "Farma Lhota", .stable = "Stáj 2"}));
    // Set after the herd is selected, so the expected contact details hold whatever the selection
    // did to the current owner.
    s.CurrentOwner.Phones = "602111222";
    s.CurrentOwner.Email = "petr@example.cz";
    writeIni("[settings]\r\nmisto=Brno-Líšeň\r\n");
    writeTemplate("Kalkulace.rtf", kEstimateTemplate);
    CostEstimate e = NewCostEstimate(s);
    e.procedure = "Kastrace {psa}";
    e.doctor = "Novák";
    ASSERT_TRUE(PrintEstimateTemplate(s, e));
    // An estimate without items keeps the shape of the table: one row of 97 spaces stands between
    // the two rules and both totals are 0,00. The place from the ini file is escaped like the
    // other values.
    EXPECT_EQ(
        tempFile("sestava.rtf"),
        "{\\rtf1 Farma: Farma Lhota  St\\u225?j: St\\u225?j 2| |Dvo\\u345?\\u225?k Petr|Dlouh\\u225? 12|"
        "602 00  Brno||602111222|petr@example.cz|204123456|3.4.1970\\par\r\n"
        "15.03.2026 Nov\\u225?k Kastrace \\{psa\\}\\par\r\n" +
            kEstimateTableHead + "\\par " + QByteArray(97, ' ') + "\r\n" + kEstimateTableRule +
            "\\par Celkem:                                                                          0,00     "
            "   0,00 K\\u269?\\par\r\n"
            "15.03.2026 10:30 Brno-L\\u237?\\u353?e\\u328?}\r\n");
}

// The expected lines are split into head and tail because the euro line, when there is one, goes
// between the total and the closing text. The rest must be the same with and without the
// conversion.
TEST_F(EstimatePrintsTest, TheTextPrintEndsWithTheClientsAcceptanceAndHasTheEuroLineOnlyWithTheConversion) {
    const QStringList head = {
        "Veterina Lhota, Hlavní 1  Lhota",
        "",
        "Kalkulace lékařského zákroku",
        "Zákrok:  Kastrace {psa}",
        "",
        "Klient:  Petr Dvořák, Dlouhá 12, Brno, tel.:602111222, doklad:204123456",
        "Pacient: pes, bígl, Bety, fena, nar.12.05.2020",
        "",
        "Položka                                   Počet Cena/jedn.  DPH%     Celkem Celk.vč.DP",
        "--------------------------------------------------------------------------------------",
        "Vakcína                                     2.5     100,00    21     250,00     302,50",
        "Vyšetření                                     1     300,00    21     300,00     363,00",
        "--------------------------------------------------------------------------------------",
        "                                                         Celkem:     550,00     665,50 Kč",
    };
    // 665,50 / 25,5 = 26,098, shown rounded as 26,10; the conversion starts from the total with
    // VAT.
    const QString euro =
        "                                              Aktuální kurs = 25,5 Kč/Euro       26,10 Euro";
    const QStringList tail = {
        "",
        "Výsledná cena zákroku se může v závislosti na aktuálních cenách dodavatelů",
        "a komplikaci ošetření lišit s toleranci ±15%.",
        "",
        "Kalkulováno: 15.03.2026 10:30",
        "",
        "",
        "",
        "Cenu akceptuji a v plné výši uhradím.           ------------------------",
        "                                                     podpis klienta",
    };
    CostEstimate e = twoItems();
    ASSERT_TRUE(PrintEstimateText(s, e));
    // The file is read as UTF-8, with CRLF between the lines and also after the last one.
    EXPECT_EQ(QString::fromUtf8(tempFile("sestava.txt")), (head + tail).join("\r\n") + "\r\n");
    // The message shows the path with the platform's separators, while the file is opened under
    // the path as the program builds it.
    EXPECT_EQ(ui().messageTexts(),
              QStringList{"Sestava byla uložena do souboru " +
                          QDir::toNativeSeparators(s.paths.tempFolder() + "sestava.txt")});
    EXPECT_EQ(ui().openedFiles, QStringList{s.paths.tempFolder() + "sestava.txt"});

    // The rate is stored before the conversion is switched on, so that the estimate can take it
    // up. The first print above ran without either and has no euro line.
    ASSERT_TRUE(db().execute(Sql("UPDATE config SET kurs = 25.5")));
    ASSERT_TRUE(PressEstimateEuro(s, e));
    // Compares the lines directly, so no second file or message is produced.
    EXPECT_EQ(EstimateTextLines(s, e), head + QStringList{euro} + tail);
}

TEST_F(EstimatePrintsTest, TheContractIsFilledWithTheEstimateAndThenWithTheStandardPlaceholders) {
    // A place is configured here on purpose: "<misto>" staying in the contract then cannot be put
    // down to a missing setting.
    writeIni("[settings]\r\nmisto=Brno\r\n");
    // "<majitel1>" gives the whole name, while "<mprijmeni>" and "<mjmeno>" give surname and first
    // name apart; both ways end up as "Dvořák Petr". "<cena>" takes the total with VAT, 665,50,
    // without the currency, which the template writes itself.
    writeTemplate("Smlouva.rtf",
                  "{\\rtf1 <pacient>, <dtnar>: <zakrok> za <cena> K\\u269?, <misto>\\par\r\n"
                  "<majitel1> / <mprijmeni> <mjmeno>, <firma>, <doktor>, <datum>}");
    ASSERT_TRUE(PrintEstimateContract(s, twoItems()));
    // The animal without its birth date, the place left, the total with VAT as shown; then the
    // owner's and the practice's own placeholders.
    EXPECT_EQ(tempFile("sestava.rtf"),
              "{\\rtf1 pes - b\\u237?gl - Bety, fena, 12.05.2020: Kastrace \\{psa\\} za 665,50 K\\u269?, "
              "<misto>\\par\r\n"
              "Dvo\\u345?\\u225?k Petr / Dvo\\u345?\\u225?k Petr, Veterina Lhota, Nov\\u225?k, 15.03.2026 "
              "10:30}\r\n");
    EXPECT_EQ(ui().openedFiles, QStringList{s.paths.tempFolder() + "sestava.rtf"});
}

TEST_F(EstimatePrintsTest, AMissingTemplateIsNamedAndNothingIsWritten) {
    // The shipped templates are "rtf"; a workstation writing another format has to bring its own.
    writeIni("[settings]\r\nsablony=doc\r\n");
    const CostEstimate e = twoItems();
    // Each print has to return false and leave one message, so the list below holds two, in the
    // order of the calls. Only the contract's message carries the path.
    EXPECT_FALSE(PrintEstimateTemplate(s, e));
    EXPECT_FALSE(PrintEstimateContract(s, e));
    // The extra parentheses are needed because the preprocessor does not treat braces as grouping
    // and would split the macro's arguments at the comma inside the list.
    EXPECT_EQ(
        ui().messageTexts(),
        (QStringList{"Soubor šablony nenalezen!",
                     "Soubor šablony " + QDir::toNativeSeparators(s.paths.templatesFolder() + "Smlouva.doc") +
                         " nenalezen!"}));
    EXPECT_FALSE(QFile::exists(s.paths.tempFolder() + "sestava.doc"));
    EXPECT_TRUE(ui().openedFiles.isEmpty());
}

TEST_F(EstimatePrintsTest, ANewHomeFolderPrintsWithTheShippedTemplates) {
    // No template is written in this test, so both prints depend on the shipped ones.
    const CostEstimate e = twoItems();
    ASSERT_TRUE(PrintEstimateTemplate(s, e));
    // Both prints write to the same "sestava.rtf", so the estimate must be read before the
    // contract replaces it.
    const QByteArray estimate = tempFile("sestava.rtf");
    EXPECT_TRUE(estimate.contains("Vakc\\u237?na")) << estimate.constData();
    ASSERT_TRUE(PrintEstimateContract(s, e));
    const QByteArray contract = tempFile("sestava.rtf");
    EXPECT_TRUE(contract.contains("665,50")) << contract.constData();
    // A shipped template may change its wording freely; only leftover placeholders and the two
    // sample values above are checked. "<misto>" is not in the list, as it can rightly stay when
    // no place is configured.
    for (const QByteArray& filled : {estimate, contract}) {
        for (const char* placeholder : {"<ukony>", "<celkem>", "<zakrok>", "<cena>", "<firma>", "<majitel1>"})
            EXPECT_FALSE(filled.contains(placeholder)) << placeholder;
    }
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().lastMessage().toStdString();
}

}  // namespace
}  // namespace karmo
