#pragma once

#include "clinical/ui_record_presets_form.h"
#include "core/base/form_dialog.h"

namespace karmo {

class Session;

// "Přednastavení lékařské zprávy": which headings the record of a new visit starts with (the
// practice's presets). "Uložit" (Enter) stores them and closes; a failed store leaves the window
// open. "Storno" and Esc close without storing.
class TfParZaznamu : public UiFormDialog<Ui::TfParZaznamu> {
    Q_OBJECT

  public:
    explicit TfParZaznamu(Session& session, QWidget* parent = nullptr);

    void FormShow();
    void UlozitBtnClick();

  private:
    void anamnesisToggled(bool on);

    Session& session_;
};

}  // namespace karmo
