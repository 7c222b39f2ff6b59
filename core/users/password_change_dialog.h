#pragma once

#include <QDialog>

class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace karmo {

class Session;

// The logged-in user's own password change. The current password is never shown: its edit
// stays empty.
class TfHesloZmena : public QDialog {
    Q_OBJECT

  public:
    explicit TfHesloZmena(Session& session, QWidget* parent = nullptr);

    void FormShow();
    void OKBtnClick();
    void StornoBtnClick();
    void CheckBox1Click();

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void retranslate();

    Session& session_;
    QLabel* hesloLabel_;
    QLabel* Edit1Label_;
    QLabel* Edit2Label_;
    QLabel* Label2_;
    QLineEdit* heslo_;
    QLineEdit* Edit1_;
    QLineEdit* Edit2_;
    QCheckBox* CheckBox1_;
    QPushButton* OKBtn_;
    QPushButton* StornoBtn_;
};

// Shows the password change of the logged-in user; true when the password was changed. The menu
// lets the user prove who he is through SwitchUser first.
bool RunPasswordChange(Session& session);

}  // namespace karmo
