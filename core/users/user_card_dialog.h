#pragma once

#include <array>
#include <optional>

#include "core/base/form_dialog.h"
#include "core/users/ui_user_card_dialog.h"
#include "core/users/user_accounts.h"

namespace karmo {

class Session;

// The object name of the user card's rights box of a UserRight bit: bits 0..9 by digit, then
// bit 10.. by letter from A ("Bit0", "BitA", "BitP").
QString UserRightBoxName(int bit);

// "Karta uživatele": creates or edits one user. The password edit is masked and starts empty; for
// an existing user an empty edit keeps his password. After a save savedId() is the user's id. Enter
// saves wherever the focus is; Esc is Storno.
class TfUzivatel : public UiFormDialog<Ui::TfUzivatel> {
    Q_OBJECT

  public:
    explicit TfUzivatel(Session& session, QWidget* parent = nullptr);

    // Set by the caller before FormShow.
    bool IsNew = true;
    int EditedRights = 0;

    // Fills the card's controls from an existing user (id, texts, store, limits, flags) and sets
    // EditedRights; the caller then sets IsNew to false.
    void setAccount(const UserAccount& account);
    // Prepares the card for showing: defaults of a new user or the rights of the edited one.
    void FormShow();

    void OKbtnClick();
    void StornoBtnClick();
    void HelpBtnClick();
    void ArchivClick();
    void ChkStudentClick();

    // The account as the controls hold it.
    UserAccount account() const;
    // The id of the user saved since FormShow; none while nothing was saved.
    std::optional<int> savedId() const { return savedId_; }

  protected:
    void retranslate() override;

  private:
    // An existing user's password edit says that leaving it empty keeps the password.
    void showPasswordHint();

    Session& session_;
    int editedId_ = 0;
    std::optional<int> savedId_;
    std::array<QCheckBox*, kUserRightCount> bits_{};
};

}  // namespace karmo
