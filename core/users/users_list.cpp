#include "core/users/users_list.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "core/db/database.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/users/user_accounts.h"
#include "core/users/user_card.h"

namespace karmo {

namespace {

enum Column { NameColumn, ActiveColumn, StoreColumn, ColumnCount };

constexpr int kIdRole = Qt::UserRole + 1;
constexpr int kArchivedRole = Qt::UserRole + 2;

}  // namespace

UsersList::UsersList(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("UsersList"));
    model_ = new QStandardItemModel(0, ColumnCount, this);
    model_->setHorizontalHeaderLabels({tr("Jméno"), tr("Aktivní"), tr("Sklad")});
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("UsersGrid"));
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    connect(grid_, &QTableView::doubleClicked, this, &UsersList::OpravaClick);

    Novy_ = new QPushButton(tr("Přidat"), this);
    Novy_->setObjectName(QStringLiteral("Novy"));
    Oprava_ = new QPushButton(tr("Opravit"), this);
    Oprava_->setObjectName(QStringLiteral("Oprava"));
    Zruseni_ = new QPushButton(tr("Odstranit"), this);
    Zruseni_->setObjectName(QStringLiteral("Zruseni"));
    connect(Novy_, &QPushButton::clicked, this, &UsersList::NovyClick);
    connect(Oprava_, &QPushButton::clicked, this, &UsersList::OpravaClick);
    connect(Zruseni_, &QPushButton::clicked, this, &UsersList::ZruseniClick);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Novy_);
    buttons->addWidget(Oprava_);
    buttons->addWidget(Zruseni_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(buttons);
}

bool UsersList::open() {
    auto rows =
        session_.db.select(Sql("SELECT id, jmeno, aktivni, sklad, archiv FROM users ORDER BY archiv, jmeno"));
    model_->removeRows(0, model_->rowCount());
    if (!rows)
        return false;
    for (const Row& r : *rows) {
        const bool archived = r.value("archiv").toInt() == 1;
        QList<QStandardItem*> items;
        items << new QStandardItem(r.value("jmeno").toString())
              << new QStandardItem(QString::number(r.value("aktivni").toInt()))
              << new QStandardItem(QString::number(r.value("sklad").toInt()));
        items[ActiveColumn]->setTextAlignment(Qt::AlignCenter);
        items[StoreColumn]->setTextAlignment(Qt::AlignCenter);
        for (QStandardItem* item : items) {
            item->setData(r.value("id").toInt(), kIdRole);
            item->setData(archived, kArchivedRole);
            if (archived)
                item->setForeground(QColor(Qt::gray));
        }
        model_->appendRow(items);
    }
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(0, NameColumn));
    return true;
}

bool UsersList::locate(int userId) {
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (model_->item(row, NameColumn)->data(kIdRole).toInt() == userId) {
            grid_->setCurrentIndex(model_->index(row, NameColumn));
            grid_->scrollTo(model_->index(row, NameColumn));
            return true;
        }
    }
    return false;
}

int UsersList::currentId() const {
    const QModelIndex index = grid_->currentIndex();
    if (!index.isValid())
        return 0;
    return model_->item(index.row(), NameColumn)->data(kIdRole).toInt();
}

void UsersList::openCard(bool isNew) {
    TfUzivatel card(session_, this);
    if (!isNew) {
        const int id = currentId();
        const auto account = ReadUserAccount(session_.db, id);
        if (!account || account->id == 0)
            return;
        card.setAccount(*account);
        session_.DialogId = id;
    }
    card.IsNew = isNew;
    card.FormShow();
    session_.DialogOk = false;
    session_.ui.runModal(card);
    if (!session_.DialogOk)
        return;
    open();
    locate(session_.DialogId);
}

void UsersList::NovyClick() {
    openCard(true);
}

void UsersList::OpravaClick() {
    const QModelIndex index = grid_->currentIndex();
    if (!index.isValid())
        return;
    // An archived user is never opened again.
    if (model_->item(index.row(), NameColumn)->data(kArchivedRole).toBool())
        return;
    openCard(false);
}

void UsersList::ZruseniClick() {
    const QModelIndex index = grid_->currentIndex();
    if (!index.isValid())
        return;
    const int row = index.row();
    if (DeleteUser(session_, currentId()) != UserDeletion::Deleted)
        return;
    open();
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(qMin(row, model_->rowCount() - 1), NameColumn));
}

}  // namespace karmo
