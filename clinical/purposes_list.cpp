/*
 * Declares the list of purposes and adds a help button to the common list window.
 * purposesDefinition() supplies the query, columns, order and the handlers for new, edit and
 * delete, which ListWindow works from. New and edit both go through TfUcel::run and hand back the
 * key of the row saved, or nothing when none was saved. All three changes are refused to a
 * read-only user.
 */
#include "clinical/purposes_list.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "clinical/purposes_dialog.h"
#include "clinical/purposes_table.h"
#include "core/base/help.h"
#include "core/base/session.h"

namespace karmo {

namespace {

ListDefinition purposesDefinition() {
    ListDefinition d;
    d.objectName = QStringLiteral("fUcely");
    d.caption = TfUcely::tr("Čiselník účelů lékařských zpráv");
    d.select = PurposesSelect();
    // Purposes may share an order number; the key as second column gives such rows a fixed order.
    d.initialOrder = {QStringLiteral("id"), kPurposesKey};
    d.idField = kPurposesKey;
    d.sort = ListSort::None;
    d.searchColumn = 1;
    d.columns = {{.field = QStringLiteral("ID"),
                  .title = TfUcely::tr("Poř."),
                  .width = 40,
                  .alignment = Qt::AlignRight},
                 {.field = QStringLiteral("TEXT"),
                  .title = TfUcely::tr("Text účelu vydání lékařské zprávy"),
                  .width = 420}};
    d.onNew = [](ListWindow& list) -> std::optional<QVariant> {
        if (list.session().ReadOnlyUser)
            return std::nullopt;
        // The order number after the rows listed, whatever numbers are in use.
        const auto key = TfUcel::run(list.session(), &list, 0, list.count() + 1, QString());
        return key ? std::optional<QVariant>(*key) : std::nullopt;
    };
    d.onEdit = [](ListWindow& list, const QSqlRecord& row) -> std::optional<QVariant> {
        if (list.session().ReadOnlyUser)
            return std::nullopt;
        // The key, not the order number, says which row is edited.
        const auto key = TfUcel::run(list.session(), &list, row.value(kPurposesKey).toInt(),
                                     row.value(QStringLiteral("id")).toInt(),
                                     row.value(QStringLiteral("text")).toString());
        return key ? std::optional<QVariant>(*key) : std::nullopt;
    };
    d.deleteTable = kPurposesTable;
    d.canDelete = [](ListWindow& list, const QSqlRecord&) { return !list.session().ReadOnlyUser; };
    return d;
}

}  // namespace

TfUcely::TfUcely(Session& session, QWidget* parent)
    : ListWindow(session, ListDeclaration(purposesDefinition), parent) {
    QHBoxLayout* buttons = buttonLayout();
    // Placed by the delete button's position, so the help button comes right after it whatever
    // else the row of buttons holds.
    help_ = AddListButton(buttons, buttons->indexOf(deleteButton()) + 1, QStringLiteral("HelpBtn"),
                          QStringLiteral("?"), tr("nápověda"));
    connect(help_, &QPushButton::clicked, this, &TfUcely::HelpBtnClick);
    resize(560, 420);
}

// The help button is added by this class, so its tooltip is set again here, after the base class
// has renewed its own texts.
void TfUcely::retranslate() {
    ListWindow::retranslate();
    help_->setToolTip(tr("nápověda"));
}

void TfUcely::HelpBtnClick() {
    ShowHelp(session(), 27);
    // The click may have moved the focus to the button; giving it back lets typed letters search
    // the list again.
    grid()->setFocus();
}

}  // namespace karmo
