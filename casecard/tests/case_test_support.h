#pragma once

#include <QString>
#include <QStringList>

#include "casecard/windows.h"
#include "core/plugin/commands.h"
#include "testing/practice_fixture.h"

namespace karmo::testing {

// The practice the case commands' tests start from: Petr Dvořák's dog Bety selected in the card
// index, without a case yet. The case card is a fake that records its openings.
class CaseCommandsFixture : public PracticeFixture {
  protected:
    QStringList opened;    // the windows opened, in order
    int caseAtOpen = 0;    // CurrentCase when the last window opened
    int visitAtOpen = -1;  // CurrentVisitId then

    CaseCommandsFixture()
        : PracticeFixture({.owner = {.surname = "Dvořák", .firstName = "Petr", .email = "petr@example.cz"},
                           .withVisit = false}) {
        registerWindow(main.registry, casecard::CaseCard, [this](CommandContext&, const Nothing&) {
            opened.append(casecard::CaseCard.qname());
            caseAtOpen = s.CurrentCase.Id;
            visitAtOpen = s.CurrentVisitId;
            return std::optional<Nothing>(Nothing{});
        });
    }

    using PracticeFixture::selectPatient;
    // What the card index fills when the patient and its case are selected.
    void selectPatient(int patientId, int caseId) {
        if (caseId > 0)
            selectCase(caseId, s.CurrentVisitId);
        else
            selectPatient(patientId);
    }

    Rows casesOfPatient() { return rows("SELECT * FROM pripady WHERE pacient = :id ORDER BY id", patient); }
    Rows visitsOfCase(int caseId) {
        return rows("SELECT * FROM navsteva WHERE pripad = :id ORDER BY id", caseId);
    }
};

}  // namespace karmo::testing
