/*
 * Lists animals, narrows the list by four search fields and passes the selected animal to another
 * owner through one of two change functions. openList reads the rows and remembers the filter,
 * which runChange uses again to show the same list after a change. The current grid row supplies
 * the animal and its former owner, while the labels NewID and NewMajitel hold the picked one.
 * OwnerChanged gathers the outcome of one opening, and the opener registered at the end refreshes
 * the card index when it is true.
 */
#include "clients/owner_register_form.h"

#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>

#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/plugin/commands.h"
#include "core/plugin/openers.h"

namespace karmo {

namespace {

const QString kRegisterCrLf = QStringLiteral("\r\n");

// The owner line of a register row.
QString registerOwnerLine(const QSqlRecord& row) {
    // The row joins an animal with its owner, and some column names occur twice: jmeno is the
    // animal's name shown in the grid, jmeno_1 the owner's. In the same way runChange reads the
    // animal from id and the owner from id_1.
    return OwnerAddressLine(row.value("titul").toString(), row.value("jmeno_1").toString(),
                            row.value("prijmeni").toString(), row.value("ulice").toString(),
                            row.value("cp").toString(), row.value("psc").toString(),
                            row.value("obec").toString());
}

}  // namespace

TfRegistr::TfRegistr(Session& session, QWidget* parent, OwnerPicker pickOwner)
    : UiFormDialog(parent), session_(session), pickOwner_(std::move(pickOwner)) {
    // The upper limit is the largest int, so what is typed fits the toInt in DBGrid1Find. A larger
    // number would convert to 0, just like an empty field.
    ui.Edit4->setValidator(new QIntValidator(0, 2147483647, ui.Edit4));
    connect(ui.BitBtn6, &QPushButton::clicked, this, &TfRegistr::DBGrid1Find);
    connect(ui.BitBtn5, &QPushButton::clicked, this, &TfRegistr::DBGrid1All);
    connect(ui.NewMajitelBtn, &QPushButton::clicked, this, &TfRegistr::NewMajitelBtnClick);
    connect(ui.OkBtn, &QPushButton::clicked, this, &TfRegistr::ZmenaClick);
    connect(ui.ChBtn, &QPushButton::clicked, this, &TfRegistr::ChBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfRegistr::HelpBtnClick);
    rows_ = new RowsModel(
        [] {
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
        },
        this);
    ShowRows(ui.DBGrid1, rows_);
    // This has to come after ShowRows: a view gets its selection model together with its model, so
    // an earlier connection would not reach the one in use.
    connect(ui.DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { DataSource1DataChange(); });
    FormShow();
}

void TfRegistr::FormShow() {
    OwnerChanged = false;
    for (QLineEdit* edit : {ui.Edit1, ui.Edit2, ui.Edit3, ui.Edit4})
        edit->clear();
    ui.OldMajitel->clear();
    ui.NewMajitel->clear();
    ui.NewID->clear();
    session_.ui.setBusy(true);
    // The current animal can be located only once the unfiltered list has been read. Id 0 means
    // that no animal is current, and the list's own selection stays.
    if (openList({}) && session_.CurrentPatient.Id != 0)
        LocateRowId(*ui.DBGrid1, session_.CurrentPatient.Id);
    // Needed when the reading failed, as openList then returns before it updates the owner line.
    DataSource1DataChange();
    session_.ui.setBusy(false);
    ui.Edit1->setFocus();
}

bool TfRegistr::openList(const PatientRegisterFilter& filter) {
    const auto rows = ReadPatientRegister(session_, filter);
    if (!rows)
        return false;
    // Stored only after a successful read, so filter_ describes the rows on screen. After a failed
    // search the old list and its filter stay together.
    filter_ = filter;
    {
        // Keeps DataSource1DataChange from running while the rows are being replaced. The inner
        // block ends the silence before the single call below brings the owner line up to date.
        const QSignalBlocker quiet(ui.DBGrid1->selectionModel());
        ShowListRows(*ui.DBGrid1, *rows);
    }
    DataSource1DataChange();
    return true;
}

void TfRegistr::DBGrid1Find() {
    PatientRegisterFilter filter{ui.Edit1->text(), ui.Edit2->text(), ui.Edit3->text(),
                                 ui.Edit4->text().toInt()};
    // An empty search is refused instead of listing everything; DBGrid1All is the way to the whole
    // list.
    if (filter.empty()) {
        session_.ui.message(Severity::Warning, tr("Vyplňte pole pro hledání."));
        ui.Edit1->setFocus();
        return;
    }
    session_.ui.setBusy(true);
    openList(filter);
    session_.ui.setBusy(false);
}

void TfRegistr::DBGrid1All() {
    for (QLineEdit* edit : {ui.Edit1, ui.Edit2, ui.Edit3, ui.Edit4})
        edit->clear();
    session_.ui.setBusy(true);
    openList({});
    session_.ui.setBusy(false);
}

void TfRegistr::DataSource1DataChange() {
    // An invalid index has row -1, so an empty grid clears the owner line.
    const int row = ui.DBGrid1->currentIndex().row();
    ui.OldMajitel->setText(row >= 0 ? registerOwnerLine(rows_->row(row)) : QString());
}

void TfRegistr::NewMajitelBtnClick() {
    const auto picked = pickOwner_ ? pickOwner_() : std::nullopt;
    if (!picked)
        return;
    ui.NewID->setText(QString::number(picked->ownerId));
    ui.NewMajitel->setText(picked->text);
}

void TfRegistr::ZmenaClick() {
    // The question only makes the user confirm; the refusal over unbilled visits comes from the
    // change function as UnbilledVisits.
    runChange(ChangeOwnerSimply, tr("Máte účetně uzavřeny všechny návštěvy pacienta?") + kRegisterCrLf +
                                     tr("Podrobnosti najdete v nápovědě."));
}

void TfRegistr::ChBtnClick() {
    runChange(ChangeOwnerCompletely, tr("Na pacienta nesmí být vystaveny žádné účetní doklady.") +
                                         kRegisterCrLf + tr("Podrobnosti najdete v nápovědě.") +
                                         kRegisterCrLf + tr("Je tomu tak?"));
}

void TfRegistr::runChange(OwnerChangeResult (*change)(Session&, const OwnerChange&),
                          const QString& question) {
    const int row = ui.DBGrid1->currentIndex().row();
    if (row < 0)
        return;
    const QSqlRecord current = rows_->row(row);
    // The pick is judged by its text, which a successful change clears together with the id. Each
    // further animal therefore needs a new pick.
    if (ui.NewMajitel->text().isEmpty()) {
        session_.ui.message(Severity::Warning, tr("Vyberte nového majitele!"));
        ui.NewMajitelBtn->setFocus();
        return;
    }
    if (session_.ui.ask(question, {Answer::Yes, Answer::No}) != Answer::Yes)
        return;
    // The ids are copied before the change runs. The former owner is the one the row showed when
    // the user confirmed, and the patient id is needed again after the list has been replaced.
    const OwnerChange request{current.value("id").toInt(), current.value("id_1").toInt(),
                              ui.NewID->text().toInt()};
    session_.ui.setBusy(true);
    const OwnerChangeResult result = change(session_, request);
    session_.ui.setBusy(false);
    switch (result) {
        // Only this result goes on to the code below the switch. The others return with the picked
        // owner still in place, so the user can remove the obstacle and try again.
        case OwnerChangeResult::Changed:
            break;
        case OwnerChangeResult::UnbilledVisits:
            session_.ui.message(Severity::Warning, tr("Pacient má nevyúčtované návštěvy.") + kRegisterCrLf +
                                                       tr("Změnu nelze provést dokud nezaúčtujete") +
                                                       kRegisterCrLf +
                                                       tr("nebo nesmažete všechny návštěvy bez dokladu."));
            return;
        case OwnerChangeResult::Documents:
            session_.ui.message(
                Severity::Warning,
                tr("Na pacienta jsou vystaveny účetní doklady.") + kRegisterCrLf +
                    tr("Změnu lze provést pouze pokud nejsou vystaveny žádné účetní doklady."));
            return;
        case OwnerChangeResult::NoRight:
            session_.ui.message(Severity::Warning, tr("Nemáte oprávnění měnit majitele."));
            return;
        case OwnerChangeResult::NoPatient:
        case OwnerChangeResult::NoNewOwner:
        case OwnerChangeResult::Failed:
            return;
    }
    ui.NewMajitel->clear();
    ui.NewID->clear();
    session_.ui.setBusy(true);
    // The animal is found again by id, because its row number may differ in the newly read list.
    // If it no longer matches the filter, there is no row of it to select.
    if (openList(filter_))
        LocateRowId(*ui.DBGrid1, request.patientId);
    DataSource1DataChange();
    // Set even when reading the list again failed, since the change itself is already stored and
    // the card index has to learn of it.
    OwnerChanged = true;
    session_.ui.setBusy(false);
    session_.ui.message(Severity::Information, tr("Změna majitele byla provedena."));
}

void TfRegistr::HelpBtnClick() {
    ShowHelp(session_, 23);
}

bool RunPatientRegister(CommandContext& context) {
    TfRegistr form(context.session, context.parent, [&context] { return PickOwnerFromList(context); });
    ShowCentredModal(context, form);
    return form.OwnerChanged;
}

KARMO_REGISTER_OPENERS(Subsystem::Clients, {{"ZmenaMajitele",
                                             "TfRegistr",
                                             Opener::Life::PerUse,
                                             {},
                                             RunPatientRegister,
                                             [](CommandContext& c, bool changed) {
                                                 // The flag is what RunPatientRegister returned; with
                                                 // no owner changed the card index is left as it is.
                                                 if (!changed)
                                                     return;
                                                 c.main.refreshCardIndex();
                                             }}});

}  // namespace karmo
