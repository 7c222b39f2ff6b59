#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>

#include "casecard/tests/case_card_fixture.h"
#include "clinical/windows.h"

namespace karmo {
namespace {

using namespace testing;

// The printing tools of the items tab: the prescription windows of the clinical side, the
// practice's own prescription form and the record text.
class VisitItemsToolsTest : public ::testing::Test, protected CaseCardFixture {
  protected:
    int caseId = 0;
    int visit = 0;
    VisitItemsToolsTest() {
        caseId = AddCase(s, {.patient = patient, .name = "otitis"});
        visit = AddVisit(s, {.caseId = caseId, .record = "Zvrací."});
    }
};

TEST_F(VisitItemsToolsTest, ThePrescriptionWindowsOpenOnlyWhenRegisteredAndTheRecordGoesToAFile) {
    QList<clinical::PrescriptionRequest> opened;
    main.registry.add(clinical::Prescription, [&](CommandContext&, const clinical::PrescriptionRequest& r) {
        opened << r;
        return std::optional<Nothing>(Nothing{});
    });
    EXPECT_TRUE(runCard(caseId, visit, [&](FormDriver& d) {
        EXPECT_TRUE(d.child<QPushButton>("ReceptBtn")->isEnabled());
        EXPECT_FALSE(d.child<QPushButton>("MagistraliterBtn")->isEnabled());  // nobody registered it
        d.child<QCheckBox>("ChkRazitkoRp")->setChecked(true);
        d.click("ReceptBtn");
        // The practice's form without a drug on prescription says so and writes nothing.
        d.click("SpeedButton1");
        EXPECT_EQ(t.ui().lastMessage(), "Neni zapsán žádný lék na recept.");
        d.child<QPlainTextEdit>("MemoZaznam")->setPlainText("Zvrací.\nDieta 2 dny");
        d.click("ExpChorobopis");
        d.click("ChancelBtn");
    }));
    EXPECT_EQ(opened, (QList<clinical::PrescriptionRequest>{{.visitId = visit, .stamp = true}}));
    QFile file(t.paths().tempFolder() + "sestava.txt");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "Zvrací.\r\nDieta 2 dny\r\n");
}

}  // namespace
}  // namespace karmo
