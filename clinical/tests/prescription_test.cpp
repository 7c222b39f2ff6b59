/*
 * Checks the printed prescription of one visit: which drug lines reach the paper, how they are
 * spread over sheets, and how the paper and the practice stamp follow the settings. Tests store
 * drug lines through the fixture, build the report into a ReportDocument and read the named
 * elements back from its pages, so nothing is printed. The last test goes through the window
 * registry instead and checks what the user sees with and without something prescribed.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QImage>

#include "clinical/prescription_report.h"
#include "clinical/windows.h"
#include "core/report/stamp.h"
#include "core/settings/ini_file.h"
#include "testing/practice_fixture.h"

namespace karmo {
namespace {

using namespace testing;

class PrescriptionTest : public ::testing::Test, protected PracticeFixture {
  protected:
    // Stores the line with prescribed set, the flag that puts a drug on the prescription.
    void prescribe(const QString& name, double count, const QString& dosage) {
        AddDrugLine(s, {.visit = visit, .name = name, .dosage = dosage, .count = count, .prescribed = true});
    }
    // The templates folder has to exist before the save, because QImage::save does not create
    // folders.
    void writeStamp() {
        QDir().mkpath(t.paths().templatesFolder());
        QImage stamp(40, 20, QImage::Format_RGB32);
        stamp.fill(Qt::blue);
        ASSERT_TRUE(stamp.save(StampPicturePath(t.paths()), "JPG"));
    }
    // Elements of the same name repeat on a page, one for each drug, so the texts come back in
    // page order and can be compared as a list.
    static QStringList pageTexts(const ReportDocument& doc, int page, const QString& name) {
        QStringList texts;
        for (const ReportElement& e : doc.pages[page].elements)
            if (e.name == name)
                texts << e.text;
        return texts;
    }
};

TEST_F(PrescriptionTest, TwoDrugsASheetWithTheirCountWords) {
    prescribe("Amoxicilin tbl.", 9, "1-0-1");
    // This line is not prescribed, so it must take no place on the sheet and no progress step:
    // three steps are expected for four stored lines.
    AddDrugLine(s, {.visit = visit, .name = "Podaný lék", .prescribed = false});
    prescribe("Mast \"A\"", 1, "na noc");
    prescribe("Kapky", 13, "");
    PrescriptionReport report(s, visit, false);
    int steps = 0;
    const ReportDocument doc = report.build([&](int total) {
        ++steps;
        EXPECT_EQ(total, 3);
    });
    EXPECT_EQ(steps, 3);
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(pageTexts(doc, 0, "Name"), (QStringList{"Amoxicilin tbl.", "Mast \"A\""}));
    // Counts 9 and 1 are printed as Roman numerals with the Latin word, while 13 on the next sheet
    // stays a plain number.
    EXPECT_EQ(pageTexts(doc, 0, "Count"), (QStringList{"Exp.orig.No IX (nonem)", "Exp.orig.No I (unam)"}));
    EXPECT_EQ(pageTexts(doc, 0, "Dosage"), (QStringList{"1-0-1", "na noc"}));
    EXPECT_EQ(pageTexts(doc, 1, "Name"), QStringList{"Kapky"});
    EXPECT_EQ(pageTexts(doc, 1, "Count"), QStringList{"Exp.orig.No 13"});
    for (int page = 0; page < 2; ++page) {
        const QStringList texts = doc.pages[page].texts();
        EXPECT_TRUE(texts.contains("Razítko veterinárního zařízení")) << page;
        EXPECT_TRUE(texts.contains(" Chovatel:")) << page;
        EXPECT_TRUE(texts.contains("hal")) << page;
        EXPECT_TRUE(texts.contains("Razítko a podpis veterinárního lékaře")) << page;
    }
}

TEST_F(PrescriptionTest, TheStampAndThePaperFollowTheirSettings) {
    prescribe("Amoxicilin tbl.", 1, "");
    struct Case {
        int layout;  // 0: no Karmo.ini
        bool stamp;
        bool stampFile;
        QSizeF paper;
        double left;
        bool stampPrinted;
    };
    // The order of the cases matters: the stamp picture and the ini value stay once written, so
    // the case without a picture and those without an ini file come first.
    const Case cases[] = {
        {0, true, false, {210, 148}, 5, false},  // no file: an empty area and no message
        {0, true, true, {210, 148}, 5, true},   {1, false, true, {105, 148}, 5, false},
        {1, true, true, {105, 148}, 5, true},   {2, true, true, {210, 148}, 55, true},
    };
    for (const Case& c : cases) {
        if (c.stampFile && !QFileInfo::exists(StampPicturePath(t.paths())))
            writeStamp();
        if (c.layout > 0) {
            ASSERT_TRUE(IniFile(t.paths().iniFile()).writeInteger("settings", "pozvanky", c.layout));
        }
        const ReportDocument doc = PrescriptionReport(s, visit, c.stamp).build({});
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_NEAR(doc.setup.paperSize().width(), c.paper.width(), 0.5) << c.layout;
        EXPECT_NEAR(doc.setup.paperSize().height(), c.paper.height(), 0.5) << c.layout;
        EXPECT_NEAR(doc.find("Emblem")->rect.left(), c.left, 0.01) << c.layout;
        EXPECT_EQ(doc.find("razitko") != nullptr, c.stampPrinted) << c.layout << c.stamp;
    }
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_F(PrescriptionTest, TheCaseCardButtonPreviewsOnlyAPrescription) {
    main.registry.addRegistered();
    EXPECT_TRUE(c.windows.has(clinical::Prescription));
    c.windows.open(clinical::Prescription, c, {visit, false});
    EXPECT_EQ(ui().messageTexts(), QStringList{"Neni vytvořen žádný recept."});
    EXPECT_TRUE(ui().unexpected.isEmpty());

    prescribe("Amoxicilin tbl.", 2, "");
    bool previewed = false;
    // Stands in for running the preview dialog; the flag proves that it was opened.
    ui().modalRuns.push_back([&](QDialog&) {
        previewed = true;
        return int(QDialog::Rejected);
    });
    c.windows.open(clinical::Prescription, c, {visit, true});
    EXPECT_TRUE(previewed);
    // Still the one message from the first attempt, so the second opening added none.
    EXPECT_EQ(ui().messages.size(), 1);
}

}  // namespace
}  // namespace karmo
