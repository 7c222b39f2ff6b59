/*
 * Shows the code list of diagnoses as a sortable list, for maintenance or for picking one. A
 * static definition describes query, columns and callbacks to the base ListWindow, and its new and
 * edit callbacks both lead to editDiagnosis, which runs the dialog. The right to write is checked
 * both at the buttons and in the callbacks. FormShow must run before the window is shown; run()
 * does both and then sets Picked.
 */
#include "clinical/diagnosis_list.h"

#include <QCoreApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

#include "clinical/diagnosis_codes.h"
#include "clinical/diagnosis_dialog.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"

namespace karmo {

namespace {

constexpr int kDiagnosisListHelp = 34;

// Looks up the texts marked with QT_TRANSLATE_NOOP when it is called, in the translation context
// of the window's class.
QString diagnosisListText(const char* text) {
    return QCoreApplication::translate("karmo::TfCisDG", text);
}

ListColumn diagnosisColumn(const char* field, const QString& title, int width) {
    ListColumn column;
    column.field = QString::fromLatin1(field);
    column.title = title;
    column.width = width;
    return column;
}

}  // namespace

// The constructor hands the base this function and not a finished definition, so the texts are
// translated when the function is called.
ListDefinition TfCisDG::definition() {
    ListDefinition d;
    d.objectName = QStringLiteral("fCisDG");
    d.caption = diagnosisListText(QT_TRANSLATE_NOOP("karmo::TfCisDG", "Seznam diagnóz"));
    d.select = QStringLiteral("SELECT id, nazev, kod, skupina, pozn FROM cis_dg");
    d.initialOrder = {QStringLiteral("nazev"), QStringLiteral("id")};
    d.columns = {
        diagnosisColumn("nazev", diagnosisListText(QT_TRANSLATE_NOOP("karmo::TfCisDG", "Název diagnózy")),
                        220),
        diagnosisColumn("kod", diagnosisListText(QT_TRANSLATE_NOOP("karmo::TfCisDG", "Kód")), 60),
        diagnosisColumn("skupina", diagnosisListText(QT_TRANSLATE_NOOP("karmo::TfCisDG", "Skupina dg.")),
                        150),
        diagnosisColumn("pozn", diagnosisListText(QT_TRANSLATE_NOOP("karmo::TfCisDG", "Poznámka")), 200),
    };
    // Rows of equal values keep one order whatever column sorts them.
    for (ListColumn& column : d.columns) {
        // The clicked column leads, then name and id decide between equal values: "kod" sorts by
        // kod, nazev, id. The name column has its own case because it would otherwise appear
        // twice.
        column.sortOrder = column.field == QLatin1String("nazev")
                               ? QStringList{QStringLiteral("nazev"), QStringLiteral("id")}
                               : QStringList{column.field, QStringLiteral("nazev"), QStringLiteral("id")};
    }
    d.sort = ListSort::ByColumn;
    d.searchColumn = 0;
    // The cast holds because this definition is passed on by TfCisDG's own constructor, so the
    // window is a TfCisDG. A null record stands for a new diagnosis.
    d.onNew = [](ListWindow& w) { return static_cast<TfCisDG&>(w).editDiagnosis(nullptr); };
    d.onEdit = [](ListWindow& w, const QSqlRecord& record) {
        return static_cast<TfCisDG&>(w).editDiagnosis(&record);
    };
    d.deleteTable = QStringLiteral("cis_dg");
    // Asks for the right again at the deletion itself, apart from the disabled button.
    d.canDelete = [](ListWindow& w, const QSqlRecord&) { return MayEditClinicalCodeLists(w.session()); };
    d.pickText = [](const QSqlRecord& record) { return record.value(QStringLiteral("nazev")).toString(); };
    return d;
}

TfCisDG::TfCisDG(Session& session, QWidget* parent) : ListWindow(session, &TfCisDG::definition, parent) {
    newButton()->setToolTip(tr("nový záznam"));
    editButton()->setToolTip(tr("oprava záznamu"));
    deleteButton()->setToolTip(tr("smaže záznam"));
    pickButton()->setToolTip(tr("přenese záznam"));
    QHBoxLayout* buttons = buttonLayout();
    // The position is taken before anything is inserted, so both labels land in front of the New
    // button: if it was at 0, the caption takes 0, the sort title 1 and the button moves to 2.
    const int at = buttons->indexOf(newButton());
    auto* sortCaption = new QLabel(tr("Třídění dle:"));
    sortCaption->setObjectName(QStringLiteral("Label1"));
    buttons->insertWidget(at, sortCaption);
    trida_ = new QLabel;
    trida_->setObjectName(QStringLiteral("trida"));
    QFont bold = trida_->font();
    bold.setBold(true);
    trida_->setFont(bold);
    buttons->insertWidget(at + 1, trida_);
    auto* help =
        AddListButton(buttons, buttons->count(), QStringLiteral("HelpBtn"), tr("Nápověda"), tr("nápověda"));
    connect(help, &QPushButton::clicked, this, &TfCisDG::HelpBtnClick);
    // After the base has sorted by the clicked title.
    connect(grid()->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] { showSortTitle(); });
    // A read-only user can still open, sort and pick; only the three changing buttons are
    // disabled.
    const bool write = MayEditClinicalCodeLists(session);
    newButton()->setEnabled(write);
    editButton()->setEnabled(write);
    deleteButton()->setEnabled(write);
}

// An empty string when no row was picked.
QString TfCisDG::pickedName() const {
    return picked() ? picked()->text : QString();
}

// The base prepares the list first; the sort title and the search for the row build on that. An
// empty or unknown name gives no id, and the list stays where the base put it.
void TfCisDG::FormShow(const QString& current) {
    Picked = false;
    ListWindow::FormShow();
    showSortTitle();
    if (const auto id = DiagnosisIdByName(session(), current))
        locateId(*id);
}

void TfCisDG::run(const QString& current) {
    FormShow(current);
    session().ui.runModal(*this);
    // Outside pick mode Picked stays false, whatever the base reports.
    Picked = PickMode && picked().has_value();
}

void TfCisDG::HelpBtnClick() {
    ShowHelp(session(), kDiagnosisListHelp);
    // Returns the keyboard to the list, as the click had moved the focus to the button.
    grid()->setFocus();
}

void TfCisDG::retranslate() {
    ListWindow::retranslate();
    // The label holds a copy of the title, so it must be set again after the base has changed the
    // language.
    showSortTitle();
}

void TfCisDG::showSortTitle() {
    trida_->setText(sortTitle());
}

std::optional<QVariant> TfCisDG::editDiagnosis(const QSqlRecord* record) {
    // The double click of the maintained list edits too; nothing changes for a read-only user.
    if (!MayEditClinicalCodeLists(session()))
        return std::nullopt;
    TfCis_DG editor(session(), this);
    editor.IsNew = record == nullptr;
    if (record) {
        // The values follow the member order of Diagnosis: id, name, code, group, note. A swapped
        // pair of texts would still compile.
        editor.showDiagnosis({record->value(QStringLiteral("id")).toInt(),
                              record->value(QStringLiteral("nazev")).toString(),
                              record->value(QStringLiteral("kod")).toString(),
                              record->value(QStringLiteral("skupina")).toString(),
                              record->value(QStringLiteral("pozn")).toString()});
    }
    // Returns the id of the saved row, new or edited, and nothing when the dialog closed without a
    // save.
    const auto id = editor.run();
    return id ? std::optional<QVariant>(*id) : std::nullopt;
}

}  // namespace karmo
