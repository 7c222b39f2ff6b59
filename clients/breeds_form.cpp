/*
 * Lists the breeds, all or those of one species, and lets the user pick, add and change them. The
 * list's new and edit callbacks both go through editBreed(), which runs the editor TfPlemeno
 * modally and returns the id it saved. For the editor, EditMode and, for a change, BreedId are set
 * first, then FormShow() is called, and the field texts are filled in last.
 */
#include "clients/breeds_form.h"

#include <QPushButton>

#include "clients/new_patient.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"

namespace karmo {

// ---- TfPlemena ------------------------------------------------------------------------------

ListDefinition TfPlemena::definitionFor(const QString& speciesFilter) {
    ListDefinition d;
    d.objectName = QStringLiteral("fPlemena");
    d.caption = tr("Číselník plemen");
    d.select = BreedListSelect();
    // Compares lower-case keys on both sides, so a filter "Pes" finds rows stored under "pes". An
    // empty filter sets no condition and lists every species.
    if (!speciesFilter.isEmpty()) {
        d.where = QStringLiteral("sdruh = :sdruh");
        d.values = {{QStringLiteral("sdruh"), BreedSpeciesKey(speciesFilter)}};
    }
    d.initialOrder = {QStringLiteral("druh"), QStringLiteral("plemeno")};
    d.columns = {
        {QStringLiteral("druh"), tr("Druh zvířete"), 69, Qt::AlignLeft, {}, {}, {}},
        {QStringLiteral("plemeno"), tr("Plemeno"), 212, Qt::AlignLeft, {}, {}, {}},
        {QStringLiteral("poznamka"), tr("Poznámka"), 142, Qt::AlignLeft, {}, {}, {}},
    };
    d.sort = ListSort::None;
    d.searchColumn = 1;
    // Typed letters stay within the current row's species.
    d.findRow = [](ListWindow& w, const QString& text) {
        // With nothing typed the search goes to the first row, or gives -1 in an empty list.
        if (text.isEmpty())
            return w.count() > 0 ? 0 : -1;
        const auto current = w.currentRecord();
        // Without a current row the species is empty, and as every text starts with an empty one,
        // the search then covers all species.
        const QString species = current ? current->value("druh").toString() : QString();
        // The first match in list order wins: on a row of species "pes", typing "l" finds the
        // first "pes" breed beginning with L and passes over such breeds of other species.
        for (int row = 0; row < w.count(); ++row) {
            const QSqlRecord& r = w.rows()[row];
            if (r.value("druh").toString().startsWith(species, Qt::CaseInsensitive) &&
                r.value("plemeno").toString().startsWith(text, Qt::CaseInsensitive))
                return row;
        }
        return -1;
    };
    // The definition is built without a window at hand, so the callbacks get it as a parameter.
    // The cast holds only as long as this definition is used for TfPlemena windows.
    d.onNew = [](ListWindow& w) { return static_cast<TfPlemena&>(w).editBreed(nullptr); };
    d.onEdit = [](ListWindow& w, const QSqlRecord& record) {
        return static_cast<TfPlemena&>(w).editBreed(&record);
    };
    d.deleteTable = QStringLiteral("plemena");
    d.pickText = [](const QSqlRecord& r) { return r.value("plemeno").toString(); };
    return d;
}

// The base class is built before the member SpeciesFilter, so the function given to it keeps its
// own copy of the filter.
TfPlemena::TfPlemena(Session& session, QWidget* parent, const QString& speciesFilter)
    : ListWindow(
          session, [speciesFilter] { return definitionFor(speciesFilter); }, parent),
      SpeciesFilter(speciesFilter) {
    auto* helpBtn = new QPushButton(QStringLiteral("?"));
    helpBtn->setObjectName(QStringLiteral("HelpBtn"));
    helpBtn->setToolTip(tr("nápověda"));
    helpBtn->setAutoDefault(false);
    buttonLayout()->insertWidget(buttonLayout()->indexOf(deleteButton()) + 1, helpBtn);
    connect(helpBtn, &QPushButton::clicked, this, &TfPlemena::HelpBtnClick);
}

std::optional<QVariant> TfPlemena::editBreed(const QSqlRecord* record) {
    TfPlemeno editor(session(), this);
    if (record) {
        editor.EditMode = QStringLiteral("oprava");
        editor.BreedId = record->value(definition().idField).toInt();
        // Has to come before the fields are set, because it refills the species box and would lose
        // the text put there.
        editor.FormShow();
        // Set as text and not by index, so a species missing from the list of names is kept as
        // well.
        editor.cmbDruh()->setEditText(record->value("druh").toString());
        editor.Edit1()->setText(record->value("plemeno").toString());
        editor.Edit2()->setText(record->value("poznamka").toString());
    } else {
        editor.EditMode = QStringLiteral("novy");
        editor.FormShow();
    }
    session().ui.runModal(editor);
    // Empty when the editor was closed without saving, which tells the list that nothing changed.
    if (const auto id = editor.savedId())
        return QVariant(*id);
    return std::nullopt;
}

void TfPlemena::HelpBtnClick() {
    ShowHelp(session(), 25);
    grid()->setFocus();
}

// ---- TfPlemeno ------------------------------------------------------------------------------

TfPlemeno::TfPlemeno(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    setEscapeKey(EscapeKey::Close);
    connect(ui.OkBtn, &QPushButton::clicked, this, &TfPlemeno::OkBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &TfPlemeno::StornoBtnClick);
}

void TfPlemeno::FormShow() {
    prepared_ = true;
    // Forgets the id of an earlier run, so that cancelling this one does not report it as saved.
    saved_.reset();
    ui.cmbDruh->clear();
    ui.cmbDruh->addItems(SpeciesNames(session_));
    // Only a new breed gets cleared fields and the first species; for a change the caller fills
    // them in after this call.
    if (EditMode == QLatin1String("novy")) {
        ui.cmbDruh->setCurrentIndex(ui.cmbDruh->count() > 0 ? 0 : -1);
        ui.Edit1->clear();
        ui.Edit2->clear();
    }
    ui.cmbDruh->setFocus();
}

void TfPlemeno::OkBtnClick() {
    const Breed breed{ui.cmbDruh->currentText(), ui.Edit1->text(), ui.Edit2->text()};
    // For a missing field the message is shown, the focus goes to that field and the editor stays
    // open.
    switch (MissingBreedField(breed)) {
        case BreedGap::Species:
            session_.ui.message(Severity::Information, tr("Zadejte druh zvířete!"));
            ui.cmbDruh->setFocus();
            return;
        case BreedGap::Name:
            session_.ui.message(Severity::Information, tr("Zadejte název plemena zvířete!"));
            ui.Edit1->setFocus();
            return;
        case BreedGap::None:
            break;
    }
    // Any mode other than "novy" updates the row BreedId.
    const bool isNew = EditMode == QLatin1String("novy");
    const auto id = SaveBreed(session_.db, breed, isNew ? std::nullopt : std::optional<int>(BreedId));
    // After a failed statement the editor stays open with the input, and saved_ remains empty.
    if (!id)
        return;
    BreedId = *id;
    // Set before accept(), since the caller reads savedId() as soon as the modal run ends.
    saved_ = *id;
    accept();
}

void TfPlemeno::StornoBtnClick() {
    reject();
}

void TfPlemeno::firstShow() {
    // A caller that prepared the form itself is not overruled.
    if (!prepared_)
        FormShow();
}

}  // namespace karmo
