/*
 * Shows the packages of the session's current store from cis_ukonu and, in pick mode, turns the
 * chosen one into a booking or into text. The definition built here holds the query, the columns
 * and the callbacks; the constructor hands it to ListWindow and adds the three count edits.
 * FormShow must run before each use, because it clears the last result and puts the counts back to
 * 1. A pick ends in OkBtnClick, which sets PickedId and closes the window only once the package
 * has been dealt with.
 */
#include "items/procedure_package_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/grid/numeric_edit.h"
#include "core/routines/store_tables.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"
#include "items/procedure_package.h"

namespace karmo {

namespace {

ListColumn packageListColumn(const QString& field, const QString& title, int width) {
    ListColumn c;
    c.field = field;
    c.title = title;
    c.width = width;
    return c;
}

// The callbacks receive a plain ListWindow and cast it to TfUkony, so this definition may only be
// given to that class.
ListDefinition packageListDefinition(const Session& session, bool pickMode) {
    ListDefinition d;
    d.objectName = QStringLiteral("fUkony");
    d.caption = TfUkony::tr("Seznam úkonů");
    d.select = QStringLiteral("SELECT * FROM cis_ukonu");
    // A pick offers only the packages of type "S" ("ostatní").
    d.where = pickMode ? QStringLiteral("sklad = :sklad AND typ = 'S'") : QStringLiteral("sklad = :sklad");
    d.values = {{QStringLiteral("sklad"), session.CurrentStoreTable}};
    d.initialOrder = {QStringLiteral("nazev")};
    d.sort = ListSort::None;
    d.columns = {packageListColumn(QStringLiteral("nazev"), TfUkony::tr("název"), 140),
                 packageListColumn(QStringLiteral("typ"), TfUkony::tr("typ"), 0),
                 packageListColumn(QStringLiteral("svykon1"), TfUkony::tr("úkon 1"), 0),
                 packageListColumn(QStringLiteral("svykon2"), TfUkony::tr("úkon 2"), 0),
                 packageListColumn(QStringLiteral("svykon3"), TfUkony::tr("úkon 3"), 0)};
    // The drug columns are numbered from 1: k = 1 gives the field slek1, k = 6 gives slek6.
    for (int k = 1; k <= 6; ++k)
        d.columns.append(
            packageListColumn(QStringLiteral("slek%1").arg(k), TfUkony::tr("lék %1").arg(k), 130));
    d.deleteTable = QStringLiteral("cis_ukonu");
    d.deleteQuestion = TfUkony::tr("Chcete opravdu smazat záznam?");
    // Id 0 asks the editor for a new package. An empty result means that nothing was saved.
    d.onNew = [](ListWindow& w) -> std::optional<QVariant> {
        if (!HasRight(w.session(), RightAccounting))
            return std::nullopt;
        const auto id = RunPackageEditor(w.session(), &w, 0, static_cast<TfUkony&>(w).host);
        return id ? std::optional<QVariant>(*id) : std::nullopt;
    };
    d.onEdit = [](ListWindow& w, const QSqlRecord& row) -> std::optional<QVariant> {
        // Without the right the double click and Enter of the maintenance list do nothing.
        if (!HasRight(w.session(), RightAccounting))
            return std::nullopt;
        const auto id =
            RunPackageEditor(w.session(), &w, row.value("id").toInt(), static_cast<TfUkony&>(w).host);
        return id ? std::optional<QVariant>(*id) : std::nullopt;
    };
    // The outcome of OkBtnClick is not passed on: a refused pick simply leaves the window open,
    // since accept() is called only inside it.
    d.onPick = [](ListWindow& w, const QSqlRecord&) {
        static_cast<TfUkony&>(w).OkBtnClick();
        return true;
    };
    return d;
}

// Label and edit share one box, and the box is the edit's parent. FormShow relies on this when it
// hides edit->parentWidget() to make both disappear.
TFnpNumericEdit* addCountEdit(QHBoxLayout* layout, int index, const QString& name, const QString& label,
                              int decimals, const QString& hint) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(label));
    auto* edit = new TFnpNumericEdit(box);
    edit->setObjectName(name);
    edit->setDecimals(decimals);
    edit->setMinValue(0);
    edit->setToolTip(hint);
    edit->setMaximumWidth(70);
    column->addWidget(edit);
    layout->insertWidget(index, box);
    return edit;
}

}  // namespace

// The base class takes the definition function before the members of this class exist, so the
// lambda captures the session pointer and the mode, not this. The session must outlive the window.
TfUkony::TfUkony(Session& session, bool pickMode, bool applyToVisit, QWidget* parent)
    : ListWindow(
          session, [s = &session, pickMode] { return packageListDefinition(*s, pickMode); }, parent),
      ApplyToVisit(applyToVisit) {
    PickMode = pickMode;
    const QString hint = tr("násobitel léků hromadného úkonu (ne úkonu)");
    poc_ = addCountEdit(buttonLayout(), 0, QStringLiteral("poc"), tr("Počet úkonů"), 0, hint);
    mn_ = addCountEdit(buttonLayout(), 1, QStringLiteral("mn"), tr("Počet léků"), 2, hint);
    pzt_ = addCountEdit(buttonLayout(), 2, QStringLiteral("pzt"), tr("Počet PZT"), 2,
                        tr("přiúčtuje se paušál za pzt"));
    auto* help = AddListButton(buttonLayout(), buttonLayout()->count(), QStringLiteral("HelpBtn"),
                               tr("Nápověda"), tr("nápověda"));
    connect(help, &QPushButton::clicked, this, [this] {
        ShowHelp(this->session(), 32);
        grid()->setFocus();
    });
}

TfUkony::~TfUkony() = default;

// The edits go back to 1 even when they are hidden, so counts left from an earlier showing cannot
// carry over.
void TfUkony::FormShow() {
    PickedId.reset();
    ContentsText.clear();
    for (TFnpNumericEdit* edit : {poc_, mn_, pzt_}) {
        edit->setValue(1);
        edit->parentWidget()->setVisible(PickMode);
    }
    // Hiding the buttons does not close every way in, which is why onNew and onEdit test the same
    // right again.
    const bool maintain = HasRight(session(), RightAccounting);
    newButton()->setVisible(maintain);
    editButton()->setVisible(maintain);
    deleteButton()->setVisible(maintain);
    ListWindow::FormShow();
}

// Each refusal returns before PickedId is set, so a caller finds an id there only after a
// completed pick.
bool TfUkony::OkBtnClick() {
    Session& s = session();
    const auto record = currentRecord();
    if (!record) {
        s.ui.message(Severity::Information, tr("Nadefinujte nejdříve seznam úkonů!"));
        closeButton()->setFocus();
        return false;
    }
    if (mn_->value() == 0) {
        s.ui.message(Severity::Information, tr("Vykazujete zaúčtování v nulovém počtu!"));
        mn_->setFocus();
        return false;
    }
    // The order is services, drugs, materials: edits showing 2, 1.5 and 1 double the services,
    // take the drugs one and a half times and leave the materials as they are.
    const PackageCounts counts{poc_->value(), mn_->value(), pzt_->value()};
    const int id = record->value("id").toInt();
    // Without ApplyToVisit the package is only read and described in ContentsText; the other
    // branch books it.
    if (!ApplyToVisit) {
        const auto package = LoadProcedurePackage(s.db, id);
        if (!package)
            return false;
        ContentsText = PackageContentsText(*package, counts);
    } else if (ApplyProcedurePackage(s, id, counts) != PackageApplyResult::Applied) {
        // Re-pointed slots of the stock test stay; the list shows them.
        openList();
        locateId(id);
        return false;
    }
    PickedId = id;
    accept();
    return true;
}

}  // namespace karmo
