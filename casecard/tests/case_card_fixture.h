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
#include "casecard/tests/typed_fakes.h"
#include "casecard/windows.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/grid/numeric_edit.h"
#include "core/plugin/commands.h"
#include "core/plugin/window_host.h"
#include "core/users/user_accounts.h"
#include "testing/form_driver.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"

namespace karmo::testing {

// The main window as the case card sees it.
class CardMainWindow final : public MainWindowServices {
  public:
    int cardIndexRefreshes = 0;
    int appointmentRefreshes = 0;
    QStringList commandsRun;
    // The card index's moves, as "<owner> <patient> <case>".
    QStringList cardIndexMoves;
    bool moveCardIndexTo(int ownerId, int patientId, int caseId) override {
        cardIndexMoves << QStringLiteral("%1 %2 %3").arg(ownerId).arg(patientId).arg(caseId);
        return false;
    }
    // The typed windows of other subsystems a test registers (real ones or fakes).
    WindowRegistry registry;
    WindowHost windowHost{nullptr};
    WindowRegistry& windows() override { return registry; }
    WindowHost& host() override { return windowHost; }
    void afterLogin() override {}
    void applyUserRights() override {}
    void refreshCardIndex() override { ++cardIndexRefreshes; }
    void refreshAppointments() override { ++appointmentRefreshes; }
    void refreshAll() override {}
    bool runCommand(const QString& name) override {
        commandsRun << name;
        return false;
    }
};

// A practice with the administrator logged in on the workstation "10.0.0.1" and a dog of one
// owner; `openCase` fills what the card index fills before the card opens.
class CaseCardFixture {
  protected:
    TestDatabase t;
    Session& s = t.session();
    CardMainWindow main;
    CommandContext c{s, nullptr, main};
    CommandRegistry registry;
    int owner = 0;
    int patient = 0;

    CaseCardFixture() {
        int attempts = 0;
        LogInWithPassword(s, kAdminPassword, attempts);
        s.Workstation.ClientIp = QStringLiteral("10.0.0.1");
        owner = AddOwner(s, {.surname = "Dvořák", .firstName = "Petr", .title = "Ing."});
        patient = AddPatient(s, {.owner = owner, .name = "Bety", .species = "pes", .breed = "bígl"});
        registry.addRegistered();
        registerWindow(main.registry, casecard::CaseCard,
                       [](CommandContext& context, const Nothing&) { return OpenCaseCard(context); });
    }

    void setOption(const char* column, const QVariant& value) {
        s.Settings.subsystemOptions.insert(QString::fromLatin1(column).toLower(), value);
    }

    void openCase(int caseId, int visitId = 0) {
        const auto row = *t.db().selectFirst(
            Sql("SELECT p.typ, p.nazev, p.uzavreno, p.referent, p.ident, p.organy, a.druh, a.rasa, a.jmeno, "
                "a.rfid, m.prijmeni, m.jmeno AS mjmeno, m.titul, m.ulice, m.cp, m.psc, m.obec FROM pripady p "
                "JOIN pacient a ON a.id = p.pacient JOIN majitel m ON m.id = p.majitel WHERE p.id = :id")
                .bind("id", caseId));
        s.CurrentOwner = {};
        s.CurrentOwner.Id = owner;
        s.CurrentOwner.Surname = row->value("prijmeni").toString();
        s.CurrentOwner.FirstName = row->value("mjmeno").toString();
        s.CurrentOwner.Title = row->value("titul").toString();
        s.CurrentOwner.Street = row->value("ulice").toString();
        s.CurrentOwner.HouseNo = row->value("cp").toString();
        s.CurrentOwner.PostCode = row->value("psc").toString();
        s.CurrentOwner.Town = row->value("obec").toString();
        s.CurrentPatient = {};
        s.CurrentPatient.Id = patient;
        s.CurrentPatient.Species = row->value("druh").toString();
        s.CurrentPatient.Breed = row->value("rasa").toString();
        s.CurrentPatient.Name = row->value("jmeno").toString();
        s.CurrentCase = {};
        s.CurrentCase.Id = caseId;
        s.CurrentCase.Kind = row->value("typ").toString();
        s.CurrentCase.Name = row->value("nazev").toString();
        s.CurrentCase.Closed = row->value("uzavreno").toString();
        s.CurrentCase.Referent = row->value("referent").toString();
        s.CurrentCase.Ident = row->value("ident").toString();
        s.CurrentCase.Organs = row->value("organy").toInt();
        s.CurrentVisitId = visitId;
    }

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

    QVariant value(const QString& sql, int id) {
        const auto row = t.db().selectFirst(Sql(sql).bind("id", id));
        return row && row->has_value() ? (*row)->value(0) : QVariant();
    }
};

}  // namespace karmo::testing
