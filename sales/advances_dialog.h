#pragma once

#include <optional>

#include "core/base/form_dialog.h"
#include "sales/advances.h"
#include "sales/ui_advances_dialog.h"

namespace karmo {

struct CommandContext;
class Session;

// "Zálohová platba": one advance, new or edited. The payer comes from the owner register
// ("Adresář"); an advance returned shows its return, which "Nevrácena" takes back. Enter saves,
// Esc closes.
class TfZaloha : public UiFormDialog<Ui::TfZaloha> {
    Q_OBJECT

  public:
    TfZaloha(CommandContext& context, QWidget* parent = nullptr);

    // Edits `advance` (id 0: a new one, preset as FormShow presets it); the saved advance's id,
    // nothing when the window was closed without saving.
    static std::optional<int> run(CommandContext& context, QWidget* parent, const Advance& advance);

    // A new advance: no payer, cash, received now by the current user, no amount, no return. An
    // advance to edit: as it is stored.
    void FormShow(const Advance& advance);
    std::optional<int> savedId() const { return savedId_; }
    int PayerId() const { return payerId_; }

    void AdresarBtnClick();
    void NevracenaBtnClick();
    void UlozitBtnClick();
    void HelpBtnClick();

  private:
    bool isNew() const { return advance_.id == 0; }

    CommandContext& context_;
    Session& session_;
    Advance advance_;
    int payerId_ = 0;
    std::optional<int> savedId_;
};

}  // namespace karmo
