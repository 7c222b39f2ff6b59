#pragma once

#include "app/ui_new_database_dialog.h"
#include "core/base/form_dialog.h"

namespace karmo {

class Session;
struct DatabaseLogin;

// Asks for the first administrator's password (with a repeat field) when the data folder holds no
// database yet.
class NewDatabaseDialog : public UiFormDialog<Ui::NewDatabaseDialog> {
    Q_OBJECT

  public:
    NewDatabaseDialog(Session& session, const QString& dataFolder, QWidget* parent = nullptr);

    QString password() const;

    // Accepts only a non-empty password typed the same twice; otherwise says why and stays open.
    void accept() override;

  protected:
    void retranslate() override;

  private:
    Session& session_;
    QString dataFolder_;
};

// When the user agrees, creates the practice database in the data folder with the administrator's
// password from the dialog. False when the user cancelled or the creation failed (then said why).
bool OfferNewDatabase(Session& session, const QString& dataFolder, const DatabaseLogin& login);

// Checks a new administrator password; an empty text when it is acceptable, else the reason.
QString NewPasswordProblem(const QString& password, const QString& repeated);

}  // namespace karmo
