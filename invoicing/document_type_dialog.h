#pragma once

#include "core/base/form_dialog.h"
#include "invoicing/document_type_settings.h"
#include "invoicing/ui_document_type_dialog.h"

namespace karmo {

class Session;

// "Nastavení typu účtenky": the title, layout and payment form the composer preselects, four
// options of the printed document and the card-payment fee with its item name. "Uložit" and Enter
// anywhere save and close; "Storno" and Esc close unsaved; a failed save keeps it open.
class TfTypUctenky : public UiFormDialog<Ui::TfTypUctenky> {
    Q_OBJECT

  public:
    explicit TfTypUctenky(Session& session, QWidget* parent = nullptr);

    // Sets every control from the session.
    void FormShow();
    // The settings as the controls hold them.
    DocumentTypeSettings edited() const;
    void OkBtnClick();

  protected:
    void retranslate() override;

  private:
    void fillPaymentForms();

    Session& session_;
    DocumentTypeSettings shown_;
};

}  // namespace karmo
