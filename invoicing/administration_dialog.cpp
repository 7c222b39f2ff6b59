#include "invoicing/administration_dialog.h"

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "invoicing/administrations.h"

namespace karmo {

TfOVSka::TfOVSka(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    // The address lines are on the background of hints, as the practice knows them.
    for (QLineEdit* edit : edits()) {
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
        palette.setColor(QPalette::Text, palette.color(QPalette::ToolTipText));
        edit->setPalette(palette);
    }
    connect(ui.OkBtn, &QPushButton::clicked, this, &TfOVSka::OkBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TfOVSka::showLines(const QStringList& lines) {
    const QList<QLineEdit*> lineEdits = edits();
    for (qsizetype i = 0; i < lineEdits.size(); ++i)
        lineEdits[i]->setText(lines.value(i));
}

void TfOVSka::FormShow() {
    SavedId.reset();
    if (IsNew) {
        for (QLineEdit* edit : edits())
            edit->clear();
    }
    ui.Edit1->setFocus();
}

std::optional<int> TfOVSka::run() {
    FormShow();
    session_.ui.runModal(*this);
    return SavedId;
}

void TfOVSka::OkBtnClick() {
    ui.Edit1->setText(AdministrationFirstLine(ui.Edit1->text()));
    if (ui.Edit1->text().isEmpty()) {
        session_.ui.message(Severity::Warning, tr("Zadejte alespoň 1. řádek adresy!"));
        ui.Edit1->setFocus();
        return;
    }
    QStringList lines;
    for (QLineEdit* edit : edits())
        lines.append(edit->text());
    const auto id = SaveAdministration(session_, lines, IsNew ? 0 : AdministrationId);
    if (!id)
        return;
    SavedId = *id;
    accept();
}

}  // namespace karmo
