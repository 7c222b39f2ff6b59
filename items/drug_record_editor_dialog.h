#pragma once

#include <optional>

#include "core/base/form_dialog.h"
#include "items/drug_record_editor.h"
#include "items/ui_drug_record_editor_dialog.h"

namespace karmo {

class Session;

// The drug record editor "Popis léku": creates a drug of the code list (IsNew) or changes the drug
// DrugId after the caller filled the edits. A save gives the drug's id (SavedId) and closes the
// editor; a refused or failed save keeps it open.
class TfCisLek : public UiFormDialog<Ui::TfCisLek> {
    Q_OBJECT

  public:
    explicit TfCisLek(Session& session, QWidget* parent = nullptr);

    bool IsNew = true;
    int DrugId = 0;  // the drug edited
    // Result: the saved drug's id; nothing while it was not saved.
    std::optional<int> SavedId;

    // Fills the edits from a drug of the code list (editing).
    void showDrug(const QString& name, int expiry, const QString& ean, const QString& pdk,
                  const QString& registrationCode, const QString& package, const QString& kindCode,
                  int group);

    // Prepares a showing; run() shows the editor modally after it and gives the saved drug's id.
    void FormShow();
    std::optional<int> run();
    void OKbtnClick();

  protected:
    void retranslate() override;

  private:
    void fillBoxes();
    DrugRecord readDrug() const;

    Session& session_;
};

}  // namespace karmo
