/*
 * Shows the users as rows of a table and adds, opens or deletes the one in the current row. The
 * table stays empty until open() is called, which rebuilds every row from the database. Changes
 * are not patched into the rows: after a saved card or a deletion the list is read again, and the
 * current row is then restored, by id through locate() or by position.
 */
#include "core/users/users_list.h"

#include <QEvent>
#include <QHeaderView>
#include <QStandardItemModel>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/users/user_accounts.h"
#include "core/users/user_card_dialog.h"
#include "core/users/users_list_query.h"

namespace karmo {

namespace {

enum UsersGridColumn { NameColumn, ActiveColumn, StoreColumn, ColumnCount };

// Custom item roles have to start above Qt::UserRole, since the lower numbers belong to Qt.
constexpr int kIdRole = Qt::UserRole + 1;
constexpr int kArchivedRole = Qt::UserRole + 2;

}  // namespace

UsersList::UsersList(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    ui.setupUi(this);
    // The rows come from the database into a model of the form's own; Designer knows neither the
    // model nor the stretch of its name column.
    model_ = new QStandardItemModel(0, ColumnCount, this);
    ui.UsersGrid->setModel(model_);
    ui.UsersGrid->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    retranslate();
    connect(ui.UsersGrid, &QTableView::doubleClicked, this, &UsersList::OpravaClick);
    connect(ui.Novy, &QPushButton::clicked, this, &UsersList::NovyClick);
    connect(ui.Oprava, &QPushButton::clicked, this, &UsersList::OpravaClick);
    connect(ui.Zruseni, &QPushButton::clicked, this, &UsersList::ZruseniClick);
}

// The column headings live in the model, so retranslateUi() does not reach them and they are set
// again separately.
void UsersList::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        ui.retranslateUi(this);
        retranslate();
    }
    QWidget::changeEvent(event);
}

void UsersList::retranslate() {
    model_->setHorizontalHeaderLabels({tr("Jméno"), tr("Aktivní"), tr("Sklad")});
}

// The old rows are dropped even when the read failed, so a false result leaves an empty list.
bool UsersList::open() {
    const auto users = ReadUsersList(session_.db);
    model_->removeRows(0, model_->rowCount());
    if (!users)
        return false;
    for (const UsersListRow& user : *users) {
        QList<QStandardItem*> items;
        items << new QStandardItem(user.name) << new QStandardItem(QString::number(user.active))
              << new QStandardItem(QString::number(user.store));
        items[ActiveColumn]->setTextAlignment(Qt::AlignCenter);
        items[StoreColumn]->setTextAlignment(Qt::AlignCenter);
        // Colour is held per item, so every cell of an archived user is greyed; id and flag are
        // read back from the name cell.
        for (QStandardItem* item : items) {
            item->setData(user.id, kIdRole);
            item->setData(user.archived, kArchivedRole);
            if (user.archived)
                item->setForeground(QColor(Qt::gray));
        }
        model_->appendRow(items);
    }
    if (model_->rowCount() > 0)
        ui.UsersGrid->setCurrentIndex(model_->index(0, NameColumn));
    return true;
}

bool UsersList::locate(int userId) {
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (model_->item(row, NameColumn)->data(kIdRole).toInt() == userId) {
            ui.UsersGrid->setCurrentIndex(model_->index(row, NameColumn));
            ui.UsersGrid->scrollTo(model_->index(row, NameColumn));
            return true;
        }
    }
    return false;
}

int UsersList::currentId() const {
    const QModelIndex index = ui.UsersGrid->currentIndex();
    if (!index.isValid())
        return 0;
    return model_->item(index.row(), NameColumn)->data(kIdRole).toInt();
}

// An existing user is read afresh by id, so the card does not start from possibly outdated list
// values. With no current row the id is 0. Unless the card was saved, the list and its current row
// stay as they are.
void UsersList::openCard(bool isNew) {
    TfUzivatel card(session_, this);
    if (!isNew) {
        const int id = currentId();
        const auto account = ReadUserAccount(session_.db, id);
        if (!account || account->id == 0)
            return;
        card.setAccount(*account);
    }
    card.IsNew = isNew;
    card.FormShow();
    session_.ui.runModal(card);
    const std::optional<int> saved = card.savedId();
    if (!saved)
        return;
    open();
    locate(*saved);
}

void UsersList::NovyClick() {
    openCard(true);
}

void UsersList::OpravaClick() {
    const QModelIndex index = ui.UsersGrid->currentIndex();
    if (!index.isValid())
        return;
    // An archived user is never opened again.
    if (model_->item(index.row(), NameColumn)->data(kArchivedRole).toBool())
        return;
    openCard(false);
}

void UsersList::ZruseniClick() {
    const QModelIndex index = ui.UsersGrid->currentIndex();
    if (!index.isValid())
        return;
    // Taken before open(), which moves the current row to the first. Deleting row 4 of rows 0 to 4
    // leaves four rows, so qMin(4, 3) selects row 3; deleting row 1 selects the user who followed.
    const int row = index.row();
    if (DeleteUser(session_, currentId()) != UserDeletion::Deleted)
        return;
    open();
    if (model_->rowCount() > 0)
        ui.UsersGrid->setCurrentIndex(model_->index(qMin(row, model_->rowCount() - 1), NameColumn));
}

}  // namespace karmo
