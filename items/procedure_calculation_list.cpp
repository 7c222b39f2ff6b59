/*
 * Shows the calculations of the current store for upkeep or for picking one to book. The
 * definition built here supplies the query and the callbacks for new, edit, pick and row colour,
 * which the list window runs. Editing goes through RunCalculationEditor and needs the accounting
 * right. Picking ends in OkBtnClick, which packs the current row and the three flat quantities
 * into the pick that the caller reads after the dialog closes. FormShow must run at each showing,
 * because it drops the previous pick and the remembered availability.
 */
#include "items/procedure_calculation_list.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/base/session.h"
#include "core/grid/numeric_edit.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"
#include "items/procedure_calculation_editor_dialog.h"

namespace karmo {

namespace {

ListColumn calculationListColumn(const QString& field, const QString& title, int width) {
    ListColumn c;
    c.field = field;
    c.title = title;
    c.width = width;
    return c;
}

// The callbacks cast the window to TfUkonyE, which holds because only that class's constructor
// uses this definition. `list` must outlive the definition, since the row colouring keeps the
// pointer.
ListDefinition calculationListDefinition(const Session& session, TfUkonyE* list) {
    ListDefinition d;
    d.objectName = QStringLiteral("fUkonyE");
    d.caption = TfUkonyE::tr("Seznam kalkulací úkonů");
    d.select = QStringLiteral("SELECT * FROM cis_ukony");
    d.where = QStringLiteral("sklad = :sklad");
    // Takes the store current at the moment the definition is built; it is bound as a value and
    // does not follow later changes by itself.
    d.values = {{QStringLiteral("sklad"), session.CurrentStoreTable}};
    d.initialOrder = {QStringLiteral("nazev")};
    d.sort = ListSort::None;
    d.columns = {calculationListColumn(QStringLiteral("nazev"), TfUkonyE::tr("název"), 200),
                 calculationListColumn(QStringLiteral("popis"), TfUkonyE::tr("popis"), 300)};
    // Checks the right itself rather than relying on FormShow hiding the button. An empty result
    // means that nothing was saved.
    d.onNew = [](ListWindow& w) -> std::optional<QVariant> {
        if (!HasRight(w.session(), RightAccounting))
            return std::nullopt;
        const auto id = RunCalculationEditor(w.session(), &w, 0, static_cast<TfUkonyE&>(w).host);
        return id ? std::optional<QVariant>(*id) : std::nullopt;
    };
    d.onEdit = [](ListWindow& w, const QSqlRecord& row) -> std::optional<QVariant> {
        // Without the right the double click and Enter of the maintenance list do nothing.
        if (!HasRight(w.session(), RightAccounting))
            return std::nullopt;
        const auto id =
            RunCalculationEditor(w.session(), &w, row.value("id").toInt(), static_cast<TfUkonyE&>(w).host);
        return id ? std::optional<QVariant>(*id) : std::nullopt;
    };
    d.deleteTable = QStringLiteral("cis_ukony");
    d.deleteQuestion = TfUkonyE::tr("Chcete opravdu smazat záznam?");
    // Picking a row does the same as "Vybrat"; the row passed in is not used, because OkBtnClick
    // takes the current record.
    d.onPick = [](ListWindow& w, const QSqlRecord&) {
        static_cast<TfUkonyE&>(w).OkBtnClick();
        return true;
    };
    // Rows that cannot be booked now are silver, red while selected.
    d.rowLook = [list](const QSqlRecord& row, bool highlighted, ListRowLook& look) {
        // Changes only the text colour; the row can still be picked.
        if (!list->available(row))
            look.text = highlighted ? QColor(Qt::red) : QColor(0xC0, 0xC0, 0xC0);
    };
    return d;
}

}  // namespace

// The list gets a function that builds its definition, so the current store is read whenever that
// function runs. `this` is captured while the base is still being built, so available() must not
// be called before the constructor's members exist.
TfUkonyE::TfUkonyE(Session& session, bool pickMode, QWidget* parent)
    : ListWindow(
          session, [s = &session, this] { return calculationListDefinition(*s, this); }, parent) {
    PickMode = pickMode;
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("flatPanel"));
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(tr("Paušální počty:")));
    const char* names[3][2] = {{"ChB1", "mn"}, {"ChB2", "poc"}, {"ChB3", "pzt"}};
    const QString labels[3] = {tr("léků"), tr("úkonů"), tr("PZT")};
    const QString hints[3] = {tr("násobitel léků hromadného úkonu (ne úkonu)"),
                              tr("násobitel léků hromadného úkonu (ne úkonu)"),
                              tr("přiúčtuje se paušál za pzt")};
    // The order is drugs, services, materials, and OkBtnClick reads flat_ by the same positions,
    // so the two must change together.
    for (int i = 0; i < 3; ++i) {
        auto* box = new QCheckBox(labels[i]);
        box->setObjectName(QString::fromLatin1(names[i][0]));
        auto* edit = new TFnpNumericEdit;
        edit->setObjectName(QString::fromLatin1(names[i][1]));
        // Services are counted in whole numbers, which fits the cast to int in OkBtnClick; the
        // other two take two decimals.
        edit->setDecimals(i == 1 ? 0 : 2);
        if (i == 1) {
            edit->setMinValue(1);
            edit->setMaxValue(10000);
        }
        edit->setToolTip(hints[i]);
        edit->setMaximumWidth(70);
        layout->addWidget(box);
        layout->addWidget(edit);
        flat_[i] = {box, edit};
        // OkBtnClick reads the field and not the tick, so unticking has to reset the value as well
        // as disable the field.
        connect(box, &QCheckBox::toggled, this, [edit](bool on) {
            edit->setEnabled(on);
            if (on)
                edit->setFocus();
            else
                edit->setValue(0);
        });
    }
    buttonLayout()->insertWidget(0, panel);
}

TfUkonyE::~TfUkonyE() = default;

// Clears the state of the last showing before the base class shows the list, so that rows are not
// coloured from old answers.
void TfUkonyE::FormShow() {
    Session& s = session();
    pick_.reset();
    available_.clear();
    const bool maintain = HasRight(s, RightAccounting);
    newButton()->setVisible(maintain);
    editButton()->setVisible(maintain);
    deleteButton()->setVisible(maintain);
    for (const Flat& f : flat_) {
        // Unticking a box that is already clear sends no toggled signal, so the value and the
        // enabled state are set explicitly as well.
        f.box->setChecked(false);
        f.edit->setValue(0);
        f.edit->setEnabled(false);
    }
    ListWindow::FormShow();
}

// Rows are coloured again and again as the list is drawn, so the answer is worked out once per id
// and kept until the next FormShow. Changes to stock or to the calculation in between do not alter
// it.
bool TfUkonyE::available(const QSqlRecord& row) {
    const int id = row.value("id").toInt();
    const auto found = available_.constFind(id);
    if (found != available_.constEnd())
        return *found;
    const bool ok =
        CalculationAvailable(session().db, CalculationFromRecord(row), session().CurrentStoreTable);
    available_.insert(id, ok);
    return ok;
}

// With no current row nothing happens and the dialog stays open. Availability is not checked, so a
// silver row can be given back too.
void TfUkonyE::OkBtnClick() {
    const auto record = currentRecord();
    if (!record)
        return;
    items::CalculationPick pick;
    pick.calculationId = record->value("id").toInt();
    pick.drugMultiplier = flat_[0].edit->value();
    pick.packageCount = static_cast<int>(flat_[1].edit->value());
    pick.materialFee = flat_[2].edit->value();
    pick.parts = CalculationParts(CalculationFromRecord(*record));
    // Stored before the dialog closes, so that the caller finds it once the modal run returns.
    pick_ = pick;
    accept();
}

}  // namespace karmo
