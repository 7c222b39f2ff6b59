#pragma once

#include <QDialog>
#include <array>

#include "core/users/user_accounts.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace karmo {

class Session;

// "Karta uživatele": creates or edits one user. The password edit is masked and starts empty; for
// an existing user an empty edit keeps his password. Returns through DialogOk and DialogId.
class TfUzivatel : public QDialog {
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

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void retranslate();

    Session& session_;
    int editedId_ = 0;
    QLineEdit* Edit1_;   // telephone
    QLineEdit* Edit2_;   // password
    QLineEdit* Edit3_;   // name
    QLineEdit* Edit4_;   // centre
    QLineEdit* Edit5_;   // workplace
    QLineEdit* Edit6_;   // position
    QLineEdit* Edit10_;  // chamber registration number
    QComboBox* SkladCombo_;
    QSpinBox* Tarif_;
    QSpinBox* DualEdit_;
    QSpinBox* nDokl_;
    QComboBox* TypCmb_;
    QLabel* RightsLabel_;
    QFrame* UsersRightPanel_;
    std::array<QCheckBox*, kUserRightCount> bits_{};
    QCheckBox* Aktivni_;
    QCheckBox* Archiv_;
    QCheckBox* ChkStudent_;
    QPushButton* OKbtn_;
    QPushButton* StornoBtn_;
    QPushButton* HelpBtn_;
    QLabel* labels_[12]{};
};

}  // namespace karmo
