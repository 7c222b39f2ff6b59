#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>

#include "casecard/tests/case_card_fixture.h"
#include "clinical/windows.h"

namespace karmo {
namespace {

using namespace testing;

// After "exitus" and "eutanasie" the card offers the confirmation of the death or the euthanasia.
class ConsentQuestionsTest : public ::testing::Test, protected CaseCardFixture {
  protected:
    ConsentQuestionsTest() {
        registerWindow(main.registry, clinical::ConsentPrint,
                       [this](CommandContext&, const clinical::ConsentRequest& r) -> std::optional<Nothing> {
                           printed << QString("%1 %2").arg(int(r.form)).arg(r.stamp);
                           return Nothing{};
                       });
    }

    // Chooses the outcome on the card; the questions are answered by `answers`.
    void assess(int caseId, int outcome, std::deque<Answer> answers, bool stamp = false) {
        ui().answers = std::move(answers);
        EXPECT_TRUE(runCard(caseId, 0, [&](FormDriver& d) {
            d.child<QCheckBox>("ChkRazitko")->setChecked(stamp);
            auto* assessment = d.child<QComboBox>("cmbHodnoceni");
            assessment->setCurrentIndex(outcome);
            emit assessment->activated(outcome);
            d.click("ChancelBtn");
        }));
        EXPECT_TRUE(ui().answers.empty());
    }

    QStringList printed;
};

TEST_F(ConsentQuestionsTest, ExitusAndEuthanasiaOfferTheirConfirmation) {
    const int caseId = AddCase(s, {.patient = patient});
    AddVisit(s, {.caseId = caseId, .record = "x"});

    // Not marked dead, then the death confirmation printed with the stamp.
    assess(caseId, 2, {Answer::No, Answer::Yes}, true);
    EXPECT_EQ(ui().questions.last(), "Vytisknout potvrzení o úhynu?");
    EXPECT_EQ(printed, QStringList{"2 1"});

    // Marked dead; the euthanasia confirmation declined prints nothing.
    assess(caseId, 3, {Answer::Yes, Answer::No});
    EXPECT_EQ(ui().questions.last(), "Vytisknout potvrzení o provedení eutanasie?");
    EXPECT_EQ(printed.size(), 1);

    // A dead patient is asked only about the confirmation.
    const int asked = int(ui().questions.size());
    assess(caseId, 3, {Answer::Yes});
    EXPECT_EQ(ui().questions.size(), asked + 1);
    EXPECT_EQ(printed.last(), "1 0");

    // Other outcomes ask nothing.
    for (int outcome : {0, 1, 4, 7})
        assess(caseId, outcome, {});
    EXPECT_EQ(ui().questions.size(), asked + 1);
    EXPECT_EQ(printed.size(), 2);
}

}  // namespace
}  // namespace karmo
