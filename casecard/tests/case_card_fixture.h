#pragma once

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "casecard/case_card_window.h"
#include "casecard/windows.h"
#include "core/grid/numeric_edit.h"
#include "core/plugin/commands.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"

namespace karmo::testing {

// The practice the case card's tests start from: Ing. Petr Dvořák's dog Bety without a case
// yet, the case card registered as the card index opens it.
class CaseCardFixture : public PracticeFixture {
  protected:
    CommandRegistry registry;

    CaseCardFixture()
        : PracticeFixture(
              {.owner = {.surname = "Dvořák", .firstName = "Petr", .title = "Ing."}, .withVisit = false}) {
        registry.addRegistered();
        registerWindow(main.registry, casecard::CaseCard,
                       [](CommandContext& context, const Nothing&) { return OpenCaseCard(context); });
    }

    // What the card index fills before the card opens on the case.
    void openCase(int caseId, int visitId = 0) { selectCase(caseId, visitId); }

    // Opens the card on the case as the card index does and lets `script` work on it; false when
    // the card did not open.
    bool runCard(int caseId, int visitId, std::function<void(FormDriver&)> script) {
        openCase(caseId, visitId);
        bool shown = false;
        AnswerNextModal(t.ui(), [&](FormDriver& d) {
            shown = true;
            script(d);
        });
        c.windows.open(casecard::CaseCard, c);
        if (!shown)
            t.ui().modalRuns.clear();
        return shown;
    }

    // Answers the next number question (AskNumber) with `number`, or cancels it.
    void answerNumber(std::optional<double> number) {
        t.ui().modalRuns.push_back([number](QDialog& d) {
            if (number) {
                d.findChild<TFnpNumericEdit*>("pocet")->setValue(*number);
                d.findChild<QPushButton*>("Button1")->click();
            } else {
                d.findChild<QPushButton*>("Button2")->click();
            }
            return d.result();
        });
    }
    // Answers the next choice question (AskChoice) with the item at `index`.
    void answerChoice(int index) {
        t.ui().modalRuns.push_back([index](QDialog& d) {
            d.findChild<QComboBox*>("ComboBox1")->setCurrentIndex(index);
            d.findChild<QPushButton*>("Button1")->click();
            return d.result();
        });
    }

    // Types one character on a widget, as the keyboard sends it.
    static void typeChar(QWidget* widget, QChar ch) {
        QKeyEvent event(QEvent::KeyPress, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(widget, &event);
    }
};

}  // namespace karmo::testing
