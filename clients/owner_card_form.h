#pragma once

#include <QSqlRecord>
#include <optional>

#include "clients/owner_card.h"
#include "clients/ui_owner_card_form.h"
#include "core/base/form_dialog.h"

class QWidget;

namespace karmo {

class Session;

// The owner card "fMajitel": IsNew 1 creates an owner, else it edits the owner of the row given to
// fillFromRow before it is shown. A save gives the owner's id (savedOwnerId()); "Storno" and Esc
// give nothing.
class TfMajitel : public UiFormDialog<Ui::TfMajitel> {
    Q_OBJECT

  public:
    explicit TfMajitel(Session& session, QWidget* parent = nullptr);

    bool IsNew = true;

    // Fills the controls from a `majitel` row (an edit of that owner).
    void fillFromRow(const QSqlRecord& row);
    // The id of the owner the last save wrote; nothing until a save.
    std::optional<int> savedOwnerId() const { return saved_; }
    // The values as the controls hold them.
    OwnerValues values() const;

    void FormShow();
    void UlozitClick();
    void StornoClick();
    void ChKreditBtnClick();
    void SpeedButton2MouseUp();
    void PSCBtnClick();
    void HelpBtnClick();

  protected:
    void firstShow() override;
    void retranslate() override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void setNoteColour(int value);

    Session& session_;
    bool prepared_ = false;
    bool creditUnlocked_ = false;
    int noteColour_ = kWindowTextColourValue;
    OwnerValues loaded_;
    int ownerId_ = 0;
    std::optional<int> saved_;
};

// Opens the owner card for a new owner (ownerId 0) or for the owner `ownerId`; the saved owner's
// id, nothing when it was closed without saving or the owner does not exist.
std::optional<int> RunOwnerCard(Session& session, QWidget* parent, int ownerId);

}  // namespace karmo
