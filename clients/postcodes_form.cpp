/*
 * Runs the windows that list and edit postcodes and cadastral areas, and loads or removes the
 * entries of a whole district. One window class serves both tables: the AddressCodeList it holds
 * selects the columns, the editor and the texts. The list window reaches editEntry through the
 * callbacks of its definition; that runs a modal editor, which saves through saveAddressEditor and
 * hands back the entry's id. The district buttons gather names from a file or the table, let the
 * user choose one, change the database and then show the list again. An editor must be told IsNew
 * and EntryId before FormShow, and be filled after it.
 */
#include "clients/postcodes_form.h"

#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/dialogs/count_dialog.h"
#include "core/dialogs/list_window.h"

namespace karmo {

namespace {

// Opening of an editor: a new entry starts empty, the first edit has the focus.
void showAddressEditor(const QList<QLineEdit*>& edits, bool isNew) {
    // The edits of an existing entry are left as they are; editEntry fills them after this call.
    if (isNew) {
        for (QLineEdit* edit : edits)
            edit->clear();
    }
    edits.first()->setFocus();
}

// Saving of an editor into the entry `id` (a new one when `isNew`); `edits` follow the list's
// columns, the first two are required. The entry's id when saved.
std::optional<int> saveAddressEditor(Session& session, const AddressCodeList& list,
                                     const QList<QLineEdit*>& edits, bool isNew, int id,
                                     const QString& noName, const QString& noCode) {
    // The name and the code lose their leading blanks, in the edits too.
    for (QLineEdit* edit : {edits[0], edits[1]}) {
        // Only the space character counts as a blank, and only in front: two spaces, "Brno" and a
        // space become "Brno" and a space. A text of nothing but spaces ends up empty and so fails
        // the checks below.
        QString text = edit->text();
        qsizetype blanks = 0;
        while (blanks < text.size() && text[blanks] == u' ')
            ++blanks;
        if (blanks > 0)
            edit->setText(text.mid(blanks));
    }
    // The checks stop at the first gap, so with both missing only the name is reported. Returning
    // nothing keeps the editor open, because OKbtnClick accepts only when it gets an id.
    if (edits[0]->text().isEmpty()) {
        session.ui.message(Severity::Information, noName);
        edits[0]->setFocus();
        return std::nullopt;
    }
    if (edits[1]->text().isEmpty()) {
        session.ui.message(Severity::Information, noCode);
        edits[1]->setFocus();
        return std::nullopt;
    }
    // Values are matched to columns by position alone, so a wrong order in edits() would write
    // texts into the wrong columns. They are collected after the trimming, so the shortened texts
    // are the ones saved.
    QStringList values;
    for (QLineEdit* edit : edits)
        values.append(edit->text());
    // The id is handed over only for an existing entry; without one a new entry is made and its id
    // comes back.
    return SaveAddressEntry(session.db, list, values, isNew ? std::nullopt : std::optional<int>(id));
}

}  // namespace

// ---- TfCisPSC -------------------------------------------------------------------------------

ListDefinition TfCisPSC::definitionFor(const AddressCodeList& list) {
    const bool postcodes = list.kind == AddressCodeList::Postcodes;
    ListDefinition d;
    d.objectName = postcodes ? QStringLiteral("fCisPSC") : QStringLiteral("fCisKatastru");
    d.caption = postcodes ? tr("Seznam PSČ") : tr("Seznam katastrů");
    d.select = AddressListSelect(list);
    d.initialOrder = {QStringLiteral("nazev")};
    if (postcodes) {
        d.columns = {
            {QStringLiteral("NAZEV"), tr("Obec"), 0, Qt::AlignLeft, {}, {}, {}},
            {QStringLiteral("PSC"), tr("PSČ"), 0, Qt::AlignLeft, {}, {}, {}},
            {QStringLiteral("POSTA"), tr("Pošta"), 0, Qt::AlignLeft, {}, {}, {}},
            {QStringLiteral("OKRES"), tr("Okres"), 0, Qt::AlignLeft, {}, {}, {}},
            {QStringLiteral("KODOKRESU"), tr("Kód okresu"), 0, Qt::AlignLeft, {}, {}, {}},
        };
    } else {
        d.columns = {
            {QStringLiteral("NAZEV"), tr("Název"), 0, Qt::AlignLeft, {}, {}, {}},
            {QStringLiteral("KOD"), tr("Kód"), 0, Qt::AlignLeft, {}, {}, {}},
            {QStringLiteral("OKRES"), tr("Okres"), 0, Qt::AlignLeft, {}, {}, {}},
            {QStringLiteral("KRAJ"), tr("Kraj"), 0, Qt::AlignLeft, {}, {}, {}},
            {QStringLiteral("NUTS"), tr("NUTS"), 0, Qt::AlignLeft, {}, {}, {}},
            {QStringLiteral("POZN"), tr("Poznámka"), 0, Qt::AlignLeft, {}, {}, {}},
        };
    }
    d.sort = ListSort::ByColumn;
    d.searchColumn = 0;
    // The cast holds because this definition is given only to the TfCisPSC constructor, so the
    // window is always one. The null record asks editEntry for a new entry.
    d.onNew = [](ListWindow& w) { return static_cast<TfCisPSC&>(w).editEntry(nullptr); };
    d.onEdit = [](ListWindow& w, const QSqlRecord& record) {
        return static_cast<TfCisPSC&>(w).editEntry(&record);
    };
    d.deleteTable = list.table;
    // The lambda keeps a reference, so the list must live at least as long as the definition.
    d.pickText = [&list](const QSqlRecord& row) { return AddressPickText(list, row); };
    return d;
}

TfCisPSC::TfCisPSC(Session& session, QWidget* parent)
    : TfCisPSC(session, AddressCodeList::postcodes(), parent) {}

// The lambda captures the address of the parameter's object and not list_, because the base is
// built before list_ is initialised and may ask for the definition at once.
TfCisPSC::TfCisPSC(Session& session, const AddressCodeList& list, QWidget* parent)
    : ListWindow(
          session, [l = &list] { return definitionFor(*l); }, parent),
      list_(list) {
    newButton()->setToolTip(tr("nový záznam do seznamu"));
    deleteButton()->setToolTip(tr("smazání záznamu"));
    pickButton()->setToolTip(tr("přenese záznam"));

    QHBoxLayout* buttons = buttonLayout();
    // The new widgets take consecutive places after the delete button, so each index counts on the
    // insertions before it. With the delete button at 2, the three buttons go to 3, 4 and 5 and
    // the two labels to 6 and 7.
    const int at = buttons->indexOf(deleteButton()) + 1;
    auto* addBtn = AddListButton(buttons, at, QStringLiteral("AddBtn"), tr("Přidat okres"), QString());
    auto* delBtn = AddListButton(buttons, at + 1, QStringLiteral("DelBtn"), tr("Odebrat okres"), QString());
    auto* helpBtn =
        AddListButton(buttons, at + 2, QStringLiteral("HelpBtn"), QStringLiteral("?"), tr("nápověda"));
    auto* sortLabel = new QLabel(tr("Třídění dle:"));
    sortLabel->setObjectName(QStringLiteral("Label1"));
    buttons->insertWidget(at + 3, sortLabel);
    trida_ = new QLabel;
    trida_->setObjectName(QStringLiteral("trida"));
    QFont bold = trida_->font();
    bold.setBold(true);
    trida_->setFont(bold);
    buttons->insertWidget(at + 4, trida_);
    connect(addBtn, &QPushButton::clicked, this, &TfCisPSC::AddBtnClick);
    connect(delBtn, &QPushButton::clicked, this, &TfCisPSC::DelBtnClick);
    connect(helpBtn, &QPushButton::clicked, this, &TfCisPSC::HelpBtnClick);
    // After the base has sorted by the clicked title.
    connect(grid()->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] { showSortTitle(); });
}

void TfCisPSC::retranslate() {
    // The label repeats a column title, so it is refreshed only after the base has dealt with the
    // new language.
    ListWindow::retranslate();
    showSortTitle();
}

void TfCisPSC::showSortTitle() {
    trida_->setText(sortTitle());
}

void TfCisPSC::FormShow() {
    // Set before the base's opening, so that a first show happening during it does not start the
    // opening again.
    shown_ = true;
    ListWindow::FormShow();
    showSortTitle();
}

void TfCisPSC::firstShow() {
    // A caller that prepared the list itself is not overruled.
    if (!shown_)
        FormShow();
}

std::optional<QVariant> TfCisPSC::editEntry(const QSqlRecord* record) {
    // The 0 of a new entry is never saved under: with IsNew set, saveAddressEditor passes no id
    // on.
    const int id = record ? record->value(definition().idField).toInt() : 0;
    // The two editors are built from different template instances and have no common editor base,
    // so a generic lambda runs the same steps on either.
    const auto run = [&](auto& form) -> std::optional<QVariant> {
        form.IsNew = record == nullptr;
        form.EntryId = id;
        // FormShow reads IsNew, so the flags come first. Calling it here also marks the editor as
        // prepared, and its firstShow then leaves the edits alone when the dialog appears.
        form.FormShow();
        const QList<QLineEdit*> edits = form.edits();
        if (record) {
            // Edit i takes the value of column i, so edits() must have at least as many entries as
            // list_.columns.
            for (int i = 0; i < list_.columns.size(); ++i)
                edits[i]->setText(record->value(list_.columns[i]).toString());
        }
        // The outcome is judged by savedId() and not by how the dialog closed; after a cancel it
        // is empty, since FormShow reset it.
        session().ui.runModal(form);
        if (const auto saved = form.savedId())
            return QVariant(*saved);
        return std::nullopt;
    };
    if (list_.kind == AddressCodeList::Postcodes) {
        TfCis_PSC form(session(), this);
        return run(form);
    }
    TfCis_Katastru form(session(), this);
    return run(form);
}

void TfCisPSC::districtChoiceCancelled() {
    if (list_.kind == AddressCodeList::CadastralAreas)
        session().ui.message(Severity::Information, AddressCodeListTexts::chooseDistrict());
}

std::optional<QString> TfCisPSC::chooseDistrict(const QStringList& districts) {
    const auto choice = AskChoice(session(), AddressCodeListTexts::districtsCaption(),
                                  AddressCodeListTexts::districtsPrompt(), districts);
    // A cancel and an empty choice both end as nothing, so the callers need a single test; they
    // differ only in what the user sees, a message for the cadastral list or the list shown again.
    if (!choice) {
        districtChoiceCancelled();
        return std::nullopt;
    }
    if (choice->text.isEmpty()) {
        openList();
        return std::nullopt;
    }
    return choice->text;
}

void TfCisPSC::AddBtnClick() {
    const auto path = session().ui.openFileName(QString(), session().paths.file(QStringLiteral("data/local")),
                                                list_.defaultFileName, list_.fileFilter);
    if (!path)
        return;
    // The file is read before the question, because the districts offered come from its rows.
    // Leaving at any step up to the choice leaves the table untouched.
    const auto rows = ReadReferenceRows(session(), list_, *path);
    if (!rows)
        return;
    const auto chosen = chooseDistrict(ReferenceDistricts(*rows));
    if (!chosen)
        return;
    const QString district = *chosen;
    // The busy state covers the import alone and ends before the list and the messages come up.
    session().ui.setBusy(true);
    const DistrictImport result = ImportDistrict(session().db, list_, *rows, district);
    session().ui.setBusy(false);
    openList();
    grid()->setFocus();
    // Rows the table refused are counted; the district is then not reported as loaded.
    if (result.skipped > 0)
        session().ui.message(Severity::Warning,
                             AddressCodeListTexts::importedPartly(list_, district, result.skipped));
    else
        session().ui.message(Severity::Information, AddressCodeListTexts::imported(list_, district));
}

void TfCisPSC::DelBtnClick() {
    // Here the districts come from the table and not from a file.
    const auto districts = DistrictsInTable(session().db, list_);
    if (!districts)
        return;
    const auto chosen = chooseDistrict(*districts);
    if (!chosen)
        return;
    const QString district = *chosen;
    // Any answer other than Yes keeps the district, and the list is shown again as after an empty
    // choice.
    if (session().ui.ask(AddressCodeListTexts::removeQuestion(list_, district), {Answer::Yes, Answer::No},
                         Severity::Information) != Answer::Yes) {
        openList();
        return;
    }
    // When the removal fails, the method ends without the message of success.
    if (!RemoveDistrict(session().db, list_, district))
        return;
    openList();
    grid()->setFocus();
    session().ui.message(Severity::Information, AddressCodeListTexts::removed(list_, district));
}

void TfCisPSC::HelpBtnClick() {
    ShowHelp(session(), list_.kind == AddressCodeList::Postcodes ? 87 : 37);
    grid()->setFocus();
}

TfCisKatastru::TfCisKatastru(Session& session, QWidget* parent)
    : TfCisPSC(session, AddressCodeList::cadastralAreas(), parent) {}

// ---- AddressEditor --------------------------------------------------------------------------

template <class Ui>
AddressEditor<Ui>::AddressEditor(Session& session, QWidget* parent)
    : UiFormDialog<Ui>(parent), session_(session) {
    // The base class depends on the template parameter, so its members are found only through
    // this-> or a qualified name such as QObject::connect.
    QObject::connect(this->ui.OkBtn, &QPushButton::clicked, this, [this] { OKbtnClick(); });
    QObject::connect(this->ui.StornoBtn, &QPushButton::clicked, this, [this] { StornoBtnClick(); });
}

template <class Ui>
void AddressEditor<Ui>::FormShow() {
    prepared_ = true;
    // Forgets an earlier save, so that a later cancel cannot be taken for one.
    saved_.reset();
    showAddressEditor(edits(), IsNew);
}

template <class Ui>
void AddressEditor<Ui>::OKbtnClick() {
    const auto id = saveAddressEditor(session_, codeList(), edits(), IsNew, EntryId, noName(), noCode());
    if (!id)
        return;
    // Both are set before accept(), so the caller finds the id as soon as the dialog has closed.
    // For a new entry this is where EntryId gets its real value.
    EntryId = *id;
    saved_ = *id;
    this->accept();
}

template <class Ui>
void AddressEditor<Ui>::StornoBtnClick() {
    this->reject();
}

template <class Ui>
void AddressEditor<Ui>::firstShow() {
    // A caller such as editEntry has already prepared the editor; a second run would empty the
    // edits of a new entry.
    if (!prepared_)
        FormShow();
}

// The template's members are defined here and not in the header, so other source files can link to
// them only through these instantiations. Another editor type needs its own line.
template class AddressEditor<Ui::TfCis_PSC>;
template class AddressEditor<Ui::TfCis_Katastru>;

// ---- TfCis_PSC ------------------------------------------------------------------------------

TfCis_PSC::TfCis_PSC(Session& session, QWidget* parent) : AddressEditor(session, parent) {}

// The position decides the column an edit is saved to; the first two are the name and the
// postcode, which saveAddressEditor requires.
QList<QLineEdit*> TfCis_PSC::edits() const {
    return {ui.Edit1, ui.Edit2, ui.Edit3, ui.Edit4, ui.Edit5};
}

const AddressCodeList& TfCis_PSC::codeList() const {
    return AddressCodeList::postcodes();
}

QString TfCis_PSC::noName() const {
    return tr("Zadejte název obce!");
}

QString TfCis_PSC::noCode() const {
    return tr("Zadejte PSČ!");
}

// ---- TfCis_Katastru -------------------------------------------------------------------------

TfCis_Katastru::TfCis_Katastru(Session& session, QWidget* parent) : AddressEditor(session, parent) {}

QList<QLineEdit*> TfCis_Katastru::edits() const {
    // The note is the third edit on the form and the last column of the table.
    return {ui.Edit1, ui.Edit2, ui.Edit4, ui.Edit5, ui.Edit6, ui.Edit3};
}

const AddressCodeList& TfCis_Katastru::codeList() const {
    return AddressCodeList::cadastralAreas();
}

QString TfCis_Katastru::noName() const {
    return tr("Zadejte název katastru!");
}

QString TfCis_Katastru::noCode() const {
    return tr("Zadejte kód katastru!");
}

}  // namespace karmo
