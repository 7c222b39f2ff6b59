#pragma once

#include <QString>
#include <QStringList>

#include "casecard/windows.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/plugin/commands.h"
#include "core/plugin/window_host.h"
#include "core/users/user_accounts.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"

namespace karmo::testing {

// The main window as the case commands see it: it records what they ask of it.
class CaseCommandsMainWindow final : public MainWindowServices {
  public:
    // The typed windows a test registers (real ones or fakes).
    WindowRegistry registry;
    WindowHost windowHost{nullptr};
    WindowRegistry& windows() override { return registry; }
    WindowHost& host() override { return windowHost; }

    // The case card is a fake that records its openings.
    explicit CaseCommandsMainWindow(Session& session) : session_(session) {
        registry.add<Nothing, Nothing>(casecard::CaseCard, [this](CommandContext&, const Nothing&) {
            opened.append(casecard::CaseCard.qname());
            caseAtOpen = session_.CurrentCase.Id;
            visitAtOpen = session_.CurrentVisitId;
            return std::optional<Nothing>(Nothing{});
        });
    }

    QStringList opened;    // the windows opened, in order
    int caseAtOpen = 0;    // CurrentCase when the last window opened
    int visitAtOpen = -1;  // CurrentVisitId then
    int refreshes = 0;
    int logins = 0;

    void afterLogin() override { ++logins; }
    void applyUserRights() override {}
    void refreshCardIndex() override { ++refreshes; }
    void refreshAppointments() override {}
    void refreshAll() override {}
    bool runCommand(const QString&) override { return false; }

  private:
    Session& session_;
};

// A practice with the administrator logged in and one owner with a dog selected in the card index.
class CaseCommandsFixture {
  protected:
    TestDatabase t;
    Session& s = t.session();
    CaseCommandsMainWindow main{s};
    CommandContext c{s, nullptr, main};
    int owner = 0;
    int patient = 0;

    CaseCommandsFixture() {
        int attempts = 0;
        LogInWithPassword(s, kAdminPassword, attempts);
        owner = AddOwner(s, {.surname = "Dvořák", .firstName = "Petr", .email = "petr@example.cz"});
        patient = AddPatient(s, {.owner = owner, .name = "Bety", .species = "pes", .breed = "bígl"});
        selectPatient(patient);
    }

    // What the card index fills when the patient (and the case) is selected.
    void selectPatient(int patientId, int caseId = 0) {
        const auto row = *t.db().selectFirst(
            Sql("SELECT pacient.id, pacient.majitel, pacient.druh, pacient.rasa, pacient.jmeno AS jmeno_1, "
                "majitel.prijmeni, majitel.jmeno, majitel.email FROM pacient JOIN majitel ON majitel.id = "
                "pacient.majitel WHERE pacient.id = :id")
                .bind("id", patientId));
        s.CurrentOwner = {};
        s.CurrentPatient = {};
        s.CurrentCase = {};
        if (!row)
            return;
        s.CurrentOwner.Id = row->value("majitel").toInt();
        s.CurrentOwner.Surname = row->value("prijmeni").toString();
        s.CurrentOwner.FirstName = row->value("jmeno").toString();
        s.CurrentOwner.Email = row->value("email").toString();
        s.CurrentPatient.Id = patientId;
        s.CurrentPatient.OwnerId = s.CurrentOwner.Id;
        s.CurrentPatient.Species = row->value("druh").toString();
        s.CurrentPatient.Breed = row->value("rasa").toString();
        s.CurrentPatient.Name = row->value("jmeno_1").toString();
        if (caseId > 0) {
            const auto pripad = *t.db().selectFirst(
                Sql("SELECT id, typ, otevreno, uzavreno, nazev FROM pripady WHERE id = :id")
                    .bind("id", caseId));
            s.CurrentCase.Id = caseId;
            s.CurrentCase.Kind = pripad->value("typ").toString();
            s.CurrentCase.Name = pripad->value("nazev").toString();
            s.CurrentCase.Opened = pripad->value("otevreno").toDate().toString("dd.MM.yyyy");
            s.CurrentCase.Closed = pripad->value("uzavreno").toString();
        }
    }

    Rows rows(const QString& sql, int id) { return t.db().select(Sql(sql).bind("id", id)).value_or(Rows()); }
    Rows casesOfPatient() { return rows("SELECT * FROM pripady WHERE pacient = :id ORDER BY id", patient); }
    Rows visitsOfCase(int caseId) {
        return rows("SELECT * FROM navsteva WHERE pripad = :id ORDER BY id", caseId);
    }
};

}  // namespace karmo::testing
