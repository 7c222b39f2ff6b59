/*
 * Asks for a new administrator password and creates the database with it. OfferNewDatabase runs
 * the dialog modally; accept() closes it only when NewPasswordProblem returns an empty text, so
 * the password read afterwards has passed the check.
 */
#include "app/new_database_dialog.h"

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/db/database_setup.h"

namespace karmo {

QString NewPasswordProblem(const QString& password, const QString& repeated) {
    // Tested before the comparison, since two empty fields are equal and would otherwise pass.
    if (password.isEmpty())
        return NewDatabaseDialog::tr("Heslo nesmí být prázdné.");
    if (password != repeated)
        return NewDatabaseDialog::tr("Zadaná hesla se neshodují.");
    return {};
}

NewDatabaseDialog::NewDatabaseDialog(Session& session, const QString& dataFolder, QWidget* parent)
    : UiFormDialog(parent), session_(session), dataFolder_(dataFolder) {
    retranslate();
}

void NewDatabaseDialog::retranslate() {
    // Runs first to put back the label's text with its placeholder, which arg() below uses up.
    UiFormDialog::retranslate();
    ui.Label1->setText(ui.Label1->text().arg(dataFolder_));
}

QString NewDatabaseDialog::password() const {
    return ui.Edit1->text();
}

void NewDatabaseDialog::accept() {
    const QString problem = NewPasswordProblem(ui.Edit1->text(), ui.Edit2->text());
    if (!problem.isEmpty()) {
        session_.ui.message(Severity::Warning, problem);
        ui.Edit1->setFocus();
        return;
    }
    QDialog::accept();
}

bool OfferNewDatabase(Session& session, const QString& dataFolder, const DatabaseLogin& login) {
    NewDatabaseDialog dialog(session, dataFolder);
    if (session.ui.runModal(dialog) != QDialog::Accepted)
        return false;
    QString error;
    const bool created = CreatePracticeDatabase(session.db, dataFolder, login, dialog.password(), &error);
    // Closed after a success as well as after a failure, so the caller has to connect anew.
    session.db.close();
    if (!created) {
        session.ui.message(Severity::Error, NewDatabaseDialog::tr("Databázi nelze založit: ") + error);
        return false;
    }
    return true;
}

}  // namespace karmo
