#include "app/new_database_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/db/database.h"
#include "core/db/database_setup.h"
#include "core/base/interaction.h"
#include "core/base/session.h"

namespace karmo {

QString NewPasswordProblem(const QString& password, const QString& repeated) {
    if (password.isEmpty())
        return NewDatabaseDialog::tr("Heslo nesmí být prázdné.");
    if (password != repeated)
        return NewDatabaseDialog::tr("Zadaná hesla se neshodují.");
    return {};
}

NewDatabaseDialog::NewDatabaseDialog(Session& session, const QString& dataFolder, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("NewDatabaseDialog"));
    setWindowTitle(tr("Nová databáze"));
    auto* text = new QLabel(tr("Ve složce %1 není databáze. Bude založena nová databáze praxe "
                               "s uživatelem Administrátor, který má všechna práva.\n"
                               "Zadejte jeho heslo:")
                                .arg(dataFolder),
                            this);
    text->setWordWrap(true);
    Edit1_ = new QLineEdit(this);
    Edit1_->setObjectName(QStringLiteral("Edit1"));
    Edit1_->setEchoMode(QLineEdit::Password);
    Edit2_ = new QLineEdit(this);
    Edit2_->setObjectName(QStringLiteral("Edit2"));
    Edit2_->setEchoMode(QLineEdit::Password);
    BtnOK_ = new QPushButton(tr("Založit"), this);
    BtnOK_->setObjectName(QStringLiteral("BtnOK"));
    BtnOK_->setDefault(true);
    BtnStorno_ = new QPushButton(tr("Storno"), this);
    BtnStorno_->setObjectName(QStringLiteral("BtnStorno"));
    connect(BtnOK_, &QPushButton::clicked, this, &NewDatabaseDialog::accept);
    connect(BtnStorno_, &QPushButton::clicked, this, &NewDatabaseDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(tr("Heslo:"), Edit1_);
    form->addRow(tr("Heslo znovu:"), Edit2_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOK_);
    buttons->addWidget(BtnStorno_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

QString NewDatabaseDialog::password() const {
    return Edit1_->text();
}

void NewDatabaseDialog::accept() {
    const QString problem = NewPasswordProblem(Edit1_->text(), Edit2_->text());
    if (!problem.isEmpty()) {
        session_.ui.message(Severity::Warning, problem);
        Edit1_->setFocus();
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
    session.db.close();
    if (!created) {
        session.ui.message(Severity::Error, NewDatabaseDialog::tr("Databázi nelze založit: ") + error);
        return false;
    }
    return true;
}

}  // namespace karmo
