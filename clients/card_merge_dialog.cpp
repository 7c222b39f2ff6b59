/*
 * Lets the user pick two animals or two cases from a pair of identical lists and merges the right
 * one into the left one. CardListsMergeForm holds the whole flow, while TfSlouceniZ and
 * TfSlouceniP only fill in a Kind with texts, columns, the read function and the merge function.
 * The lists are filled during construction, and a merge reads them again with the dialog still
 * open. Callers learn through Merged() whether anything changed. The end of the code registers
 * these dialogs and the owner merge with the window registry.
 */
#include "clients/card_merge_dialog.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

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

GridColumn RowListColumn(const QString& title, const QString& field, const QString& dateFormat) {
    GridColumn column{field, title};
    // The field and format are captured by value because the column keeps this function after
    // RowListColumn has returned.
    column.text = [field, dateFormat](const QSqlRecord& row) {
        const QVariant value = row.value(field);
        if (dateFormat.isEmpty())
            return value.toString().trimmed();
        // A NULL converts to an invalid QDateTime and is shown as empty text. With "dd.MM.yyyy", 5
        // March 2024 becomes "05.03.2024".
        const QDateTime at = value.toDateTime();
        return at.isValid() ? at.toString(dateFormat) : QString();
    };
    return column;
}

// The list must already have a RowsModel, as the cast is unchecked.
void ShowListRows(QTableView& list, Rows rows) {
    auto* model = static_cast<RowsModel*>(list.model());
    // Noted before the move below, after which `rows` must no longer be asked. With no rows there
    // is no first index to make current.
    const bool any = !rows.isEmpty();
    model->setRows(std::move(rows));
    if (any)
        list.setCurrentIndex(model->index(0, 0));
}

int CurrentRowId(const QTableView& list) {
    const auto* model = static_cast<const RowsModel*>(list.model());
    // An invalid current index has row -1, which the check below turns into the 0 that stands for
    // no choice.
    const int row = list.currentIndex().row();
    if (!model || row < 0)
        return 0;
    return model->row(row).value(QStringLiteral("id")).toInt();
}

// The first match wins. When the id is absent, or the list has no model, the current row stays as
// it was.
bool LocateRowId(QTableView& list, int id) {
    const auto* model = static_cast<const RowsModel*>(list.model());
    for (int row = 0; model && row < model->rowCount(); ++row) {
        if (model->row(row).value(QStringLiteral("id")).toInt() == id) {
            list.setCurrentIndex(model->index(row, 0));
            return true;
        }
    }
    return false;
}

// ---- The patient and case merges -------------------------------------------------------------

CardListsMergeForm::CardListsMergeForm(Session& session, QWidget* parent, Kind kind)
    : UiFormDialog(parent), session_(session), kind_(std::move(kind)) {
    setObjectName(kind_.objectName);
    // The models have to be in place before FormShow, because filling the lists casts each view's
    // model to RowsModel. The form is their parent and deletes them with itself.
    ShowRows(ui.DBGrid1, new RowsModel(kind_.keptColumns, this));
    ShowRows(ui.DBGrid2, new RowsModel(kind_.mergedColumns, this));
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
    // The result is not needed here: if the read fails the dialog still opens, with both lists
    // empty.
    openLists();
    session_.ui.setBusy(false);
}

// One read feeds both lists, so they show the same rows in the same order and both start on the
// first one. A failed read leaves their former contents in place.
bool CardListsMergeForm::openLists() {
    const auto rows = kind_.read(session_);
    if (!rows)
        return false;
    ShowListRows(*ui.DBGrid1, *rows);
    ShowListRows(*ui.DBGrid2, *rows);
    return true;
}

void CardListsMergeForm::ZmenaClick() {
    const int keptId = CurrentRowId(*ui.DBGrid1);
    const int mergedId = CurrentRowId(*ui.DBGrid2);
    // Both lists start on the same row, so pressing OK without choosing lands here. So do two
    // empty lists, whose ids are both 0.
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
        // Busy is switched off before the message, since the user has to answer it; the success
        // path below does the same.
        session_.ui.setBusy(false);
        ReportMergeRefusal(session_, result, kind_.sameCardMessage);
        return;
    }
    // Refilling puts both lists on their first row, so the kept card is then looked up again on
    // the left. After merging 15 into 12, for example, the left list returns to 12, ready to take
    // in another card.
    openLists();
    LocateRowId(*ui.DBGrid1, keptId);
    // Set even if the refill failed, because the database has already changed. A later refused or
    // failed attempt in the same dialog does not clear it.
    merged_ = true;
    session_.ui.setBusy(false);
    session_.ui.message(Severity::Information, kind_.doneMessage);
}

void CardListsMergeForm::HelpBtnClick() {
    ShowHelp(session_, kind_.helpContext);
}

// The Kind is built by a lambda called on the spot, before the base class exists. It may therefore
// use the session and the static tr(), but no member of the form.
TfSlouceniZ::TfSlouceniZ(Session& session, QWidget* parent)
    : CardListsMergeForm(session, parent, [&session] {
          Kind k;
          k.objectName = QStringLiteral("TfSlouceniZ");
          k.caption = tr("Sloučení pacientů");
          k.heading = tr("Majitel: ") + OwnerAddressLine(session.CurrentOwner);
          k.keptHeading = tr("Zachované zvíře (karta pacienta zůstane zachována)");
          k.mergedHeading = tr("Přípojené zvíře (karta pacienta bude po převodu smazána)");
          k.keptColumns = [] {
              return QList<GridColumn>{
                  RowListColumn(tr("Druh "), "druh"),
                  RowListColumn(tr("Plemeno"), "rasa"),
                  RowListColumn(tr("Jméno"), "jmeno"),
                  RowListColumn(tr("Reg.číslo(ID)"), "id"),
                  RowListColumn(tr("Datum nar."), "dt_nar", QStringLiteral("dd.MM.yyyy")),
                  RowListColumn(tr("Pohlaví"), "pohlavi"),
                  RowListColumn(tr("RFID"), "rfid"),
                  RowListColumn(tr("Lysetka"), "LYSS"),
                  RowListColumn(tr("Tetování"), "tetovani"),
                  RowListColumn(tr("Barva "), "barva"),
              };
          };
          k.mergedColumns = k.keptColumns;
          // The owner is taken from the session at each read, so the refill after a merge asks for
          // the current owner's animals again.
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
          // An empty species or breed leaves blanks in front: with both empty and the name "Rex",
          // the text starts with two blanks, which are removed here. The labels for birth date and
          // RFID stay even when their values are empty.
          while (animal.startsWith(u' '))
              animal.remove(0, 1);
          Kind k;
          k.objectName = QStringLiteral("TfSlouceniP");
          k.caption = tr("Sloučení případů");
          k.heading = tr("Pacient: ") + animal;
          k.keptHeading = tr("Zachovaný případ (karta případu zůstane zachována)");
          k.mergedHeading = tr("Připojený případ (karta případu bude po převodu smazána)");
          // The two lists differ only in how the opening is written.
          const auto columns = [](const QString& openedFormat) {
              return QList<GridColumn>{
                  RowListColumn(tr("Otevřeno"), "otevreno", openedFormat),
                  RowListColumn(tr("Uzavřeno"), "uzavreno"),
                  RowListColumn(tr("Typ"), "typ"),
                  RowListColumn(tr("Diagnóza"), "nazev"),
                  RowListColumn(tr("Referent"), "referent"),
                  RowListColumn(tr("Identifikace"), "ident"),
                  RowListColumn(tr("Karta ID"), "id"),
              };
          };
          // `columns` is copied into both lambdas because the form keeps them after this function
          // has ended. An opening on 5 March 2024 at 14:30 reads "05.03.2024" on the left and
          // "05.03.2024 14:30:00" on the right.
          k.keptColumns = [columns] { return columns(QStringLiteral("dd.MM.yyyy")); };
          k.mergedColumns = [columns] { return columns(QStringLiteral("dd.MM.yyyy hh:mm:ss")); };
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

// The form lives on the stack, so its outcome has to be read after the modal call and before it is
// destroyed on return.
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

// Each result is wrapped in an optional, so a dialog closed without a merge yields an optional
// holding false, not an empty one.
KARMO_REGISTER_WINDOWS(Subsystem::Clients, [](SubsystemWindows& w) {
    w.add<Nothing, bool>(clients::OwnerMerge,
                         [](CommandContext& c, const Nothing&) { return std::optional(RunOwnerMerge(c)); });
    w.add<Nothing, bool>(clients::PatientMerge,
                         [](CommandContext& c, const Nothing&) { return std::optional(RunPatientMerge(c)); });
    w.add<Nothing, bool>(clients::CaseMerge,
                         [](CommandContext& c, const Nothing&) { return std::optional(RunCaseMerge(c)); });
});

}  // namespace karmo
