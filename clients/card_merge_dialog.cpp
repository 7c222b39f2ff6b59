#include "clients/card_merge_dialog.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "clients/card_merge.h"
#include "clients/owner_merge_dialog.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/plugin/commands.h"
#include "core/plugin/openers.h"

namespace karmo {

namespace {

const QString kMergeCrLf = QStringLiteral("\r\n");

}  // namespace

void FillRowList(QTableWidget& list, const QList<RowListColumn>& columns, const Rows& rows) {
    list.clear();
    list.setColumnCount(int(columns.size()));
    QStringList titles;
    for (const RowListColumn& column : columns)
        titles << column.title;
    list.setHorizontalHeaderLabels(titles);
    list.setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < columns.size(); ++c) {
            const QVariant value = rows[r].value(columns[c].field);
            QString text;
            if (!columns[c].dateFormat.isEmpty()) {
                const QDateTime at = value.toDateTime();
                text = at.isValid() ? at.toString(columns[c].dateFormat) : QString();
            } else {
                text = value.toString().trimmed();
            }
            auto* item = new QTableWidgetItem(text);
            if (c == 0)
                item->setData(Qt::UserRole, rows[r].value("id"));
            list.setItem(r, c, item);
        }
    }
    if (!rows.isEmpty())
        list.setCurrentCell(0, 0);
}

int CurrentRowId(const QTableWidget& list) {
    const int row = list.currentRow();
    if (row < 0 || !list.item(row, 0))
        return 0;
    return list.item(row, 0)->data(Qt::UserRole).toInt();
}

bool LocateRowId(QTableWidget& list, int id) {
    for (int row = 0; row < list.rowCount(); ++row) {
        if (list.item(row, 0) && list.item(row, 0)->data(Qt::UserRole).toInt() == id) {
            list.setCurrentCell(row, 0);
            return true;
        }
    }
    return false;
}

// ---- The patient and case merges -------------------------------------------------------------

CardListsMergeForm::CardListsMergeForm(Session& session, QWidget* parent, Kind kind)
    : UiFormDialog(parent), session_(session), kind_(std::move(kind)) {
    setObjectName(kind_.objectName);
    connect(ui.OkBtn, &QPushButton::clicked, this, &CardListsMergeForm::ZmenaClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &CardListsMergeForm::HelpBtnClick);
    FormShow();
}

void CardListsMergeForm::FormShow() {
    merged_ = false;
    session_.ui.setBusy(true);
    setWindowTitle(kind_.caption);
    ui.Label1->setText(kind_.heading);
    ui.Label2->setText(kind_.keptHeading);
    ui.Label3->setText(kind_.mergedHeading);
    openLists();
    session_.ui.setBusy(false);
}

bool CardListsMergeForm::openLists() {
    const auto rows = kind_.read(session_);
    if (!rows)
        return false;
    FillRowList(*ui.DBGrid1, kind_.keptColumns, *rows);
    FillRowList(*ui.DBGrid2, kind_.mergedColumns, *rows);
    return true;
}

void CardListsMergeForm::ZmenaClick() {
    const int keptId = CurrentRowId(*ui.DBGrid1);
    const int mergedId = CurrentRowId(*ui.DBGrid2);
    if (keptId == mergedId) {
        session_.ui.message(Severity::Warning, kind_.sameCardMessage);
        ui.DBGrid1->setFocus();
        return;
    }
    if (session_.ui.ask(kind_.question, {Answer::Yes, Answer::No}) != Answer::Yes)
        return;
    session_.ui.setBusy(true);
    const MergeResult result = kind_.merge(session_, keptId, mergedId);
    if (result != MergeResult::Merged) {
        session_.ui.setBusy(false);
        ReportMergeRefusal(session_, result, kind_.sameCardMessage);
        return;
    }
    openLists();
    LocateRowId(*ui.DBGrid1, keptId);
    merged_ = true;
    session_.ui.setBusy(false);
    session_.ui.message(Severity::Information, kind_.doneMessage);
}

void CardListsMergeForm::HelpBtnClick() {
    ShowHelp(session_, kind_.helpContext);
}

TfSlouceniZ::TfSlouceniZ(Session& session, QWidget* parent)
    : CardListsMergeForm(session, parent, [&session] {
          Kind k;
          k.objectName = QStringLiteral("TfSlouceniZ");
          k.caption = tr("Sloučení pacientů");
          k.heading = tr("Majitel: ") + OwnerAddressLine(session.CurrentOwner);
          k.keptHeading = tr("Zachované zvíře (karta pacienta zůstane zachována)");
          k.mergedHeading = tr("Přípojené zvíře (karta pacienta bude po převodu smazána)");
          k.keptColumns = {
              {tr("Druh "), "druh", {}},
              {tr("Plemeno"), "rasa", {}},
              {tr("Jméno"), "jmeno", {}},
              {tr("Reg.číslo(ID)"), "id", {}},
              {tr("Datum nar."), "dt_nar", QStringLiteral("dd.MM.yyyy")},
              {tr("Pohlaví"), "pohlavi", {}},
              {tr("RFID"), "rfid", {}},
              {tr("Lysetka"), "LYSS", {}},
              {tr("Tetování"), "tetovani", {}},
              {tr("Barva "), "barva", {}},
          };
          k.mergedColumns = k.keptColumns;
          k.read = [](Session& s) { return ReadOwnerAnimalsToMerge(s, s.CurrentOwner.Id); };
          k.sameCardMessage = tr("Vyberte rozdílná zvířata!");
          k.question = tr("Opravdu chcete převést kartu převáděného zvířete") + kMergeCrLf +
                       tr("a všechny na ni odkazující záznamy na kartu zachovaného zvířete?") + kMergeCrLf +
                       tr("Tato změna je nevratná!");
          k.doneMessage = tr("Sloučení karet bylo provedeno.");
          k.helpContext = 97;
          k.merge = MergePatients;
          return k;
      }()) {}

TfSlouceniP::TfSlouceniP(Session& session, QWidget* parent)
    : CardListsMergeForm(session, parent, [&session] {
          const tpacient& p = session.CurrentPatient;
          QString animal = p.Species + u' ' + p.Breed + u' ' + p.Name + QStringLiteral(", ") + p.Sex +
                           tr(", nar.") + p.BirthDate + tr(", RFID:") + p.Rfid;
          while (animal.startsWith(u' '))
              animal.remove(0, 1);
          Kind k;
          k.objectName = QStringLiteral("TfSlouceniP");
          k.caption = tr("Sloučení případů");
          k.heading = tr("Pacient: ") + animal;
          k.keptHeading = tr("Zachovaný případ (karta případu zůstane zachována)");
          k.mergedHeading = tr("Připojený případ (karta případu bude po převodu smazána)");
          const QList<RowListColumn> rest = {
              {tr("Uzavřeno"), "uzavreno", {}},  {tr("Typ"), "typ", {}},
              {tr("Diagnóza"), "nazev", {}},     {tr("Referent"), "referent", {}},
              {tr("Identifikace"), "ident", {}}, {tr("Karta ID"), "id", {}},
          };
          k.keptColumns =
              QList<RowListColumn>{{tr("Otevřeno"), "otevreno", QStringLiteral("dd.MM.yyyy")}} + rest;
          k.mergedColumns =
              QList<RowListColumn>{{tr("Otevřeno"), "otevreno", QStringLiteral("dd.MM.yyyy hh:mm:ss")}} +
              rest;
          k.read = [](Session& s) { return ReadPatientCasesToMerge(s, s.CurrentPatient.Id); };
          k.sameCardMessage = tr("Vyberte rozdílné případy!");
          k.question = tr("Opravdu chcete převést kartu převáděného případu") + kMergeCrLf +
                       tr("a všechny na ni odkazující záznamy na kartu zachovaného případu?") + kMergeCrLf +
                       tr("Tato změna je nevratná!");
          k.doneMessage = tr("Sloučení karet bylo provedeno.");
          k.helpContext = 98;
          k.merge = MergeCases;
          return k;
      }()) {}

// ---- Opening them ----------------------------------------------------------------------------

namespace {

template <class Form, class... Args>
bool runMergeForm(CommandContext& context, Args&&... args) {
    Form form(context.session, context.parent, std::forward<Args>(args)...);
    ShowCentredModal(context, form);
    return form.Merged();
}

}  // namespace

bool RunPatientMerge(CommandContext& context) {
    return runMergeForm<TfSlouceniZ>(context);
}

bool RunCaseMerge(CommandContext& context) {
    return runMergeForm<TfSlouceniP>(context);
}

KARMO_REGISTER_WINDOWS(Subsystem::Clients, [](SubsystemWindows& w) {
    w.add<Nothing, bool>(clients::OwnerMerge,
                         [](CommandContext& c, const Nothing&) { return std::optional(RunOwnerMerge(c)); });
    w.add<Nothing, bool>(clients::PatientMerge,
                         [](CommandContext& c, const Nothing&) { return std::optional(RunPatientMerge(c)); });
    w.add<Nothing, bool>(clients::CaseMerge,
                         [](CommandContext& c, const Nothing&) { return std::optional(RunCaseMerge(c)); });
});

}  // namespace karmo
