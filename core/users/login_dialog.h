#pragma once

#include <QDialog>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace karmo {

class Session;

// Shows the Caps Lock hint exactly while Caps Lock is on and not held, where the platform tells
// the state (Windows at any time, X11 and Wayland with each key event); elsewhere it stays
// hidden. `event` is the key release that prompted the update, or null on show.
void UpdateCapsLockHint(QLabel* label, const QKeyEvent* event);

// The login dialog "Autorizace": the password alone identifies the user. Three wrong or
// inactive passwords in one showing, a failed lookup or Storno close it rejected, and the
// program ends.
class TfHeslo : public QDialog {
    Q_OBJECT

  public:
    explicit TfHeslo(Session& session, QWidget* parent = nullptr);

    // Each showing starts with a fresh attempt counter and an empty password.
    void FormShow();
    void OKClick();
    void CancelClick();

    int failedAttempts() const { return failedAttempts_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void retranslate();

    Session& session_;
    int failedAttempts_ = 0;
    QLabel* Label1_;
    QLabel* Label2_;
    QLineEdit* edit2_;
    QPushButton* OK_;
    QPushButton* Cancel_;
};

// Shows the login dialog (fHeslo) until a user is accepted. True after a successful login; false
// means the program must end (Storno, three failed attempts, a failed lookup or a damaged
// workplace identity). The caller applies the user's rights afterwards.
bool RunLogin(Session& session);

}  // namespace karmo
