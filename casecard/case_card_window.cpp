#include "casecard/case_card_window.h"

#include <QHeaderView>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/plugin/commands.h"
#include "core/routines/routines.h"

namespace karmo {

QList<CaseCardVisit> ReadCaseVisits(Session& session, int caseId) {
    QList<CaseCardVisit> visits;
    const auto rows = session.db.select(
        Sql("SELECT navsteva.id, navsteva.Datum, navsteva.userID, navsteva.Vaha, navsteva.C_celkem, "
            "navsteva.zaznam, users.jmeno FROM navsteva LEFT JOIN users ON users.id = navsteva.userID "
            "WHERE navsteva.pripad = :pripad ORDER BY navsteva.Datum, navsteva.id")
            .bind("pripad", caseId));
    if (!rows)
        return visits;
    for (const Row& row : *rows) {
        CaseCardVisit v;
        v.id = row.value("id").toInt();
        v.at = row.value("Datum").toDateTime();
        v.userId = row.value("userID").toInt();
        v.userName = row.value("jmeno").toString();
        v.weight = row.value("Vaha").toDouble();
        v.total = row.value("C_celkem").toDouble();
        v.record = row.value("zaznam").toString();
        visits.append(v);
    }
    return visits;
}

int CaseCardStartIndex(const Session& session, const QList<CaseCardVisit>& visits) {
    if (visits.isEmpty())
        return -1;
    if (session.CurrentVisitId > 0) {
        for (int i = 0; i < visits.size(); ++i) {
            if (visits[i].id == session.CurrentVisitId)
                return i;
        }
    }
    return 0;
}

void SelectCaseVisit(Session& session, const QList<CaseCardVisit>& visits, int index) {
    if (index < 0 || index >= visits.size()) {
        const QDateTime now = session.clock.now();
        session.CurrentVisitId = 0;
        session.CurrentVisitDate = now.toString(QStringLiteral("dd.MM.yyyy"));
        session.CurrentVisitTime = now.toString(QStringLiteral("hh:mm:ss"));
        session.CurrentCase.VisitUserId = 0;
        session.CurrentCase.VisitWeight = 0;
        return;
    }
    const CaseCardVisit& v = visits[index];
    session.CurrentVisitId = v.id;
    session.CurrentVisitDate = v.at.toString(QStringLiteral("dd.MM.yyyy"));
    session.CurrentVisitTime = v.at.toString(QStringLiteral("hh:mm:ss"));
    session.CurrentCase.VisitUserId = v.userId;
    session.CurrentCase.VisitWeight = v.weight;
}

TfKartaPripadu::TfKartaPripadu(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    ui.DBGrid1->horizontalHeader()->setStretchLastSection(true);
    ui.DBGrid1->verticalHeader()->hide();
    connect(ui.ZavritBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.DBGrid1, &QTableWidget::currentCellChanged, this, [this] { visitChanged(); });
}

void TfKartaPripadu::FormShow() {
    const tmajitel& owner = session_.CurrentOwner;
    const tpacient& patient = session_.CurrentPatient;
    const tpripad& pripad = session_.CurrentCase;
    ui.OwnerT->setText(owner.Surname + u' ' + owner.FirstName);
    ui.PatientT->setText(patient.Name + QStringLiteral(", ") + patient.Species + u' ' + patient.Breed);
    ui.CaseT->setText((pripad.Ident.isEmpty() ? QString() : pripad.Ident + QStringLiteral("  ")) +
                      pripad.Opened + QStringLiteral("  ") + pripad.Name);

    visits_ = ReadCaseVisits(session_, pripad.Id);
    const int start = CaseCardStartIndex(session_, visits_);
    const QSignalBlocker blocker(ui.DBGrid1);
    ui.DBGrid1->setRowCount(int(visits_.size()));
    for (int row = 0; row < visits_.size(); ++row) {
        const CaseCardVisit& v = visits_[row];
        const QStringList cells = {v.at.toString(QStringLiteral("dd.MM.yyyy hh:mm")), v.userName,
                                   v.weight > 0 ? FormatTwoDecimals(v.weight) : QString(),
                                   FormatTwoDecimals(v.total)};
        for (int column = 0; column < cells.size(); ++column)
            ui.DBGrid1->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    if (start >= 0)
        ui.DBGrid1->setCurrentCell(start, 0);
    SelectCaseVisit(session_, visits_, start);
    ui.Zaznam->setPlainText(start >= 0 ? visits_[start].record : QString());
}

void TfKartaPripadu::visitChanged() {
    const int row = ui.DBGrid1->currentRow();
    SelectCaseVisit(session_, visits_, row);
    ui.Zaznam->setPlainText(row >= 0 && row < visits_.size() ? visits_[row].record : QString());
}

KARMO_REGISTER_COMMANDS(Subsystem::CaseCard, [](SubsystemCommands& r) {
    r.addWindow(QStringLiteral("TfKartaPripadu"), [](CommandContext& c) {
        TfKartaPripadu form(c.session, c.parent);
        form.FormShow();
        c.session.ui.runModal(form);
    });
});

}  // namespace karmo
