#include "core/dialogs/code_list_dialog.h"

#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"

namespace karmo {

TfCiselnik::TfCiselnik(Session& session, QWidget* parent)
    : UiFormDialog(parent), ItemsMemo(ui.ItemsMemo), session_(session) {
    connect(ui.OkBtn, &QPushButton::clicked, this, &TfCiselnik::OKBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &TfCiselnik::StornoBtnClick);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfCiselnik::HelpBtnClick);
}

void TfCiselnik::retranslate() {
    // The caption is the caller's (the list's name).
    const QString caption = windowTitle();
    UiFormDialog::retranslate();
    setWindowTitle(caption);
}

void TfCiselnik::FormShow() {
    prepared_ = true;
    ItemsMemo->clear();
    if (const auto items = LoadCodeList(session_.db, TableName, ListIndex))
        ItemsMemo->setPlainText(MemoText(*items));
    ItemsMemo->setFocus();
}

void TfCiselnik::OKBtnClick() {
    // A failed save is reported and changes nothing; the items stay here to be saved again.
    if (!SaveCodeList(session_.db, TableName, ListIndex, MemoLines(ItemsMemo->toPlainText())))
        return;
    accept();
}

void TfCiselnik::StornoBtnClick() {
    reject();
}

void TfCiselnik::HelpBtnClick() {
    ShowHelp(session_, 62);
}

void TfCiselnik::firstShow() {
    // A caller that prepared the form itself is not overruled.
    if (!prepared_)
        FormShow();
}

}  // namespace karmo
