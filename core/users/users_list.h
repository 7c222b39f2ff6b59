#pragma once

#include <QWidget>

#include "core/users/ui_users_list.h"

class QStandardItemModel;

namespace karmo {

class Session;

// The practice's users, ordered archived last and then by name, with "Přidat", "Opravit" and
// "Odstranit". The registration dialog shows it on its "Uživatelé" tab. Archived users are grey
// and cannot be opened.
class UsersList : public QWidget {
    Q_OBJECT

  public:
    explicit UsersList(Session& session, QWidget* parent = nullptr);

    // (Re)reads the list; false when the statement failed.
    bool open();
    // Makes the user's row current; false when he is not in the list.
    bool locate(int userId);
    // The id of the current row, 0 without one.
    int currentId() const;

    void NovyClick();
    void OpravaClick();
    void ZruseniClick();

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void retranslate();
    void openCard(bool isNew);

    Session& session_;
    Ui::UsersList ui;
    QStandardItemModel* model_;
};

}  // namespace karmo
