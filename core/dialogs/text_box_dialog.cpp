#include "core/dialogs/text_box_dialog.h"

#include <QApplication>
#include <QProxyStyle>
#include <algorithm>

#include "core/base/form_dialog.h"
#include "core/base/interaction.h"

// The small dialogs keep the translation contexts of their texts ("TfBox", not "karmo::TfBox"), so
// their Designer classes are outside the namespace.
#include "core/dialogs/ui_text_box_dialog.h"

namespace karmo {

namespace {

// Shows the given character for every character of a password.
class PasswordCharacterStyle : public QProxyStyle {
  public:
    explicit PasswordCharacterStyle(QChar character) : character_(character) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter)
            return character_.unicode();
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

  private:
    QChar character_;
};

class TfBox : public UiFormDialog<::Ui::TfBox> {
  public:
    explicit TfBox(QWidget* parent) : UiFormDialog(parent) {
        connect(ui.OKBtn, &QPushButton::clicked, this, [this] {
            confirmed = true;
            accept();
        });
        connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    }

    // InputPassword fills and reads the widgets.
    using UiFormDialog::ui;
    bool confirmed = false;

    void ask(const QString& caption, const QString& prompt) {
        setWindowTitle(caption);
        ui.Label1->setText(prompt);
    }

    // The character is drawn by a style: a line edit has no property for it.
    void setPasswordCharacter(QChar character) {
        if (character.isNull()) {
            ui.edit1->setEchoMode(QLineEdit::Normal);
            return;
        }
        auto* style = new PasswordCharacterStyle(character);
        style->setParent(ui.edit1);
        ui.edit1->setStyle(style);
        ui.edit1->setEchoMode(QLineEdit::Password);
    }

  protected:
    void retranslate() override {
        // The caption and the prompt are the caller's.
        const QString caption = windowTitle();
        const QString prompt = ui.Label1->text();
        UiFormDialog::retranslate();
        ask(caption, prompt);
    }

    void showEvent(QShowEvent* event) override {
        UiFormDialog::showEvent(event);
        ui.edit1->setFocus(Qt::OtherFocusReason);
    }
};

}  // namespace

bool InputPassword(Interaction& ui, const QString& caption, const QString& prompt, QChar passwordChar,
                   QString& text, int maxLength) {
    // Centred on the window the user is working in.
    TfBox dialog(QApplication::activeWindow());
    dialog.ask(caption, prompt);
    dialog.setPasswordCharacter(passwordChar);
    dialog.ui.edit1->setMaxLength(maxLength > 0 ? std::min(maxLength, 255) : 32767);
    dialog.ui.edit1->setText(text);
    ui.runModal(dialog);
    text = dialog.ui.edit1->text();
    return dialog.confirmed;
}

}  // namespace karmo
