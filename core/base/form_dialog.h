#pragma once

#include <QDialog>
#include <QPointer>

class QAbstractButton;
class QEvent;
class QKeyEvent;
class QShowEvent;

namespace karmo {

// The base of the program's dialogs: what every form shares, so that a form class only sets up
// its widgets and moves values between them and the logic beside it.
//
// - Enter and Esc behave as the form asks (setEnterKey, setEscapeKey).
// - F1 clicks the form's help button (the child named HelpBtn) when it has one and it is enabled.
// - A language switch calls retranslate(); a form laid out in Designer gets it from
//   UiFormDialog, which calls the generated retranslateUi.
// - firstShow() runs once, when the form is shown for the first time (a long-lived form is shown
//   many times; its one-time preparation belongs there, not in every showEvent).
class FormDialog : public QDialog {
    Q_OBJECT

  public:
    enum class EnterKey {
        // Clicks the form's default button (QPushButton::isDefault) unless it is hidden or
        // disabled, also before the form is on screen (a scripted test drives it unshown).
        DefaultButton,
        NextField,  // moves the focus to the next field, like Tab
        Ignored,    // does nothing; the focused widget may still use it
    };
    enum class EscapeKey {
        Close,         // closes the form as cancelled (reject)
        CancelButton,  // clicks the cancel button (setCancelButton), as the user would
        Ignored,       // does nothing
    };

    explicit FormDialog(QWidget* parent = nullptr);

    void setEnterKey(EnterKey key) { enterKey_ = key; }
    void setEscapeKey(EscapeKey key) { escapeKey_ = key; }
    // Esc clicks `button` (when enabled) instead of closing the form: sets EscapeKey::CancelButton.
    void setCancelButton(QAbstractButton* button);
    EnterKey enterKey() const { return enterKey_; }
    EscapeKey escapeKey() const { return escapeKey_; }

  protected:
    // Sets every text of the form in the current language.
    virtual void retranslate() {}
    // Runs once, before the form is first shown.
    virtual void firstShow() {}

    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    EnterKey enterKey_ = EnterKey::DefaultButton;
    EscapeKey escapeKey_ = EscapeKey::Close;
    QPointer<QAbstractButton> cancelButton_;
    bool shownOnce_ = false;
};

// A dialog laid out in a Designer file: `Ui` is the class uic generates (Ui::TfDatum). The widgets
// are set up before the derived constructor runs and are reached through `ui`.
template <class Ui>
class UiFormDialog : public FormDialog {
  protected:
    explicit UiFormDialog(QWidget* parent = nullptr) : FormDialog(parent) { ui.setupUi(this); }

    // A form that also shows texts set at run time overrides this, calls it first and sets them.
    void retranslate() override { ui.retranslateUi(this); }

    Ui ui;
};

}  // namespace karmo
