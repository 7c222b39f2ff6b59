#pragma once

#include <QString>
#include <optional>

#include "clinical/ui_purposes_dialog.h"
#include "core/base/form_dialog.h"

namespace karmo {

class Session;

// "Definice účelu lék. zprávy": the order number and text of one purpose of medical reports, a new
// one or the row `Key` of `ucely`. Enter saves, Esc closes without saving.
class TfUcel : public UiFormDialog<Ui::TfUcel> {
    Q_OBJECT

  public:
    explicit TfUcel(Session& session, QWidget* parent = nullptr);

    // Opens the dialog on the purpose (key 0: a new one) with its order number and text; the key of
    // the row saved, nothing when it was closed without saving.
    static std::optional<int> run(Session& session, QWidget* parent, int key, int order, const QString& text);

    int Key = 0;

    void FormShow(int order, const QString& text);
    void UlozitBtnClick();
    std::optional<int> saved() const { return saved_; }

  private:
    Session& session_;
    std::optional<int> saved_;
};

}  // namespace karmo
