#pragma once

#include <functional>
#include <optional>

#include "clients/card_merge.h"
#include "clients/ui_owner_merge_dialog.h"
#include "clients/windows.h"
#include "core/base/form_dialog.h"

class QLabel;

namespace karmo {

class Session;
struct CommandContext;

// Picks an owner from the owner list: his id and description, nothing when none was picked.
using OwnerPicker = std::function<std::optional<clients::PickedOwner>()>;

// The owner register opened for picking through the registered windows.
std::optional<clients::PickedOwner> PickOwnerFromList(CommandContext& context);

// "Sloučení majitelů": the owner selected in the card index is kept; the owner picked from the
// owner list is merged into it. Several merges can be done in one opening; Merged() tells whether
// any succeeded.
class TfSlouceniM : public UiFormDialog<Ui::TfSlouceniM> {
    Q_OBJECT

  public:
    TfSlouceniM(Session& session, QWidget* parent, OwnerPicker pickOwner);

    bool Merged() const { return merged_; }

    QLabel* OldMajitel() const { return ui.OldMajitel; }
    QLabel* OldID() const { return ui.OldID; }
    QLabel* NewMajitel() const { return ui.NewMajitel; }
    QLabel* NewID() const { return ui.NewID; }

    void FormShow();
    void NewMajitelBtnClick();
    void ZmenaClick();
    void HelpBtnClick();

  private:
    Session& session_;
    OwnerPicker pickOwner_;
    bool merged_ = false;
};

// The owner merge as the card index opens it; true when a merge succeeded.
bool RunOwnerMerge(CommandContext& context);

}  // namespace karmo
