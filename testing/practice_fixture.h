#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include "core/base/session.h"
#include "core/db/database.h"
#include "core/plugin/commands.h"
#include "testing/recording_main_window.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"
#include "testing/typed_windows.h"

namespace karmo::testing {

// What the practice of a test holds at the start.
struct PracticeSetup {
    NewOwner owner = {.surname = QStringLiteral("Dvořák"), .firstName = QStringLiteral("Petr")};
    NewPatient patient = {.name = QStringLiteral("Bety"), .breed = QStringLiteral("bígl")};
    // An open case of the patient with one visit, the session on that visit; without it the
    // session is on the patient alone.
    bool withVisit = true;
    QDateTime visitAt{};  // unset: now
};

// A logged-in practice: the administrator on the workstation "10.0.0.1", an owner with a dog
// and, unless the setup says otherwise, a case of the dog with a visit, selected as the card
// index and the case card select them. The main window is a recording one whose typed windows
// are empty: a test registers the real windows or the fakes it needs (registerWindow).
//
//     class VisitTest : public ::testing::Test, protected PracticeFixture {};
//     TEST_F(VisitTest, …) { AddServiceLine(s, {.visit = visit}); … }
class PracticeFixture {
  public:
    explicit PracticeFixture(const PracticeSetup& setup = {});
    virtual ~PracticeFixture() = default;

    TestDatabase t;
    Session& s = t.session();
    RecordingMainWindow main;
    CommandContext c{s, nullptr, main};
    int owner = 0;
    int patient = 0;
    int caseId = 0;  // 0 without a visit
    int visit = 0;

    Database& db() { return t.db(); }
    ScriptedInteraction& ui() { return t.ui(); }

    // Selects the patient as the card index does: its owner and the patient become current, no
    // case; 0 selects none. The visit id is left as it was.
    void selectPatient(int patientId);
    // Selects the case (of any patient) as the card index does before the case card opens, and
    // `visitId` as the visit the card starts on (0: none); the visit's date and time are left as
    // they were.
    void selectCase(int caseId, int visitId = 0);
    // Selects the visit as the case card does: its case, and its date and time as the session's.
    void selectVisit(int visitId);

    // Sets a subsystem's practice option by its `config` column, as the options loader does.
    void setOption(const char* column, const QVariant& value);

    // The rows of a statement with one parameter :id.
    Rows rows(const QString& sql, int id = 0);
    // The first value of a statement with one parameter :id; null when there is no row.
    QVariant value(const QString& sql, int id = 0);
};

}  // namespace karmo::testing
