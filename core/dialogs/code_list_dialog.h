#pragma once

#include <QString>
#include <QStringList>

#include "core/base/form_dialog.h"
#include "core/dialogs/code_list_store.h"
#include "core/dialogs/ui_code_list_dialog.h"

namespace karmo {

class Session;

// The code-list editor "fCiselnik": the list's items as the lines of a memo. The caller sets
// the caption, TableName and ListIndex, shows it modally and reads the list again afterwards.
// Esc is Storno; Enter starts a new line.
class TfCiselnik : public UiFormDialog<Ui::TfCiselnik> {
    Q_OBJECT

  public:
    explicit TfCiselnik(Session& session, QWidget* parent = nullptr);

    QString TableName;
    int ListIndex = 0;

    QPlainTextEdit* ItemsMemo;

    void FormShow();
    void OKBtnClick();
    void StornoBtnClick();
    void HelpBtnClick();

  protected:
    void retranslate() override;
    void firstShow() override;

  private:
    Session& session_;
    bool prepared_ = false;
};

}  // namespace karmo
