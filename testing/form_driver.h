#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

class QWidget;

namespace karmo::testing {

class ScriptedInteraction;

// Presses a key on a widget as the keyboard would (an ignored key goes on to the parents); true
// when the event was accepted.
bool PressKey(QWidget& widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              const QString& text = {});
// Types the text at the widget's caret, one key press per character.
void TypeKeys(QWidget& widget, const QString& text);

// Drives a form the way its user does: finds its widgets by object name, types, clicks, presses
// keys. A widget the form lacks fails the test, naming the form, and the driver hands out a
// stand-in of the asked type instead, so that the test runs on to its end rather than crashing.
class FormDriver {
  public:
    explicit FormDriver(QWidget& form);
    ~FormDriver();
    FormDriver(const FormDriver&) = delete;
    FormDriver& operator=(const FormDriver&) = delete;

    QWidget& form() const { return form_; }

    // The form's child of that object name and type. Missing, the test fails and the result is a
    // stand-in (nullptr only for a type that cannot be made without arguments).
    template <class T = QWidget>
    T* child(const QString& name) {
        static_assert(std::is_base_of_v<QObject, T>);
        if (T* found = form_.findChild<T*>(name))
            return found;
        if (T* found = qobject_cast<T*>(reveal(name)))
            return found;
        reportMissing(name, T::staticMetaObject.className());
        if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>) {
            return nullptr;
        } else {
            auto standIn = std::make_unique<T>();
            T* raw = standIn.get();
            standIns_.push_back(std::move(standIn));
            return raw;
        }
    }

    // Replaces the text of the named line edit as a user does: selects it all and types the new
    // text key by key (an empty text deletes it).
    void type(const QString& lineEdit, const QString& text);
    // Clicks the named button.
    void click(const QString& button);
    // Makes a row of the named grid (any item view) its current row, as a click on it does, and
    // gives the text of the row's first column; a row the grid lacks fails the test.
    QString selectRow(const QString& grid, int row);

    // Presses a key on the named widget, or on the form itself; true when the key was accepted.
    bool press(const QString& widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    bool press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // True once the form, a dialog, has been closed (accepted, rejected or done) while driven.
    bool closed() const { return closed_; }

    // The first child of type T, going to the tab that holds it as a user would when the form
    // fills a tab at its first show; nullptr when no tab has one.
    template <class T>
    T* childOfType() {
        if (T* found = form_.findChild<T*>())
            return found;
        return dynamic_cast<T*>(revealWhere([this]() -> QObject* { return form_.findChild<T*>(); }));
    }

  private:
    void reportMissing(const QString& name, const char* type) const;
    QObject* revealWhere(const std::function<QObject*()>& find);
    // A form may fill a tab page when it is first shown: the widget is looked for on the tabs not
    // shown, as a user goes to the tab that holds it. The tab that has it stays shown; without
    // one the tabs shown before are shown again. nullptr when no tab has it.
    QObject* reveal(const QString& name);

    QWidget& form_;
    bool closed_ = false;
    QMetaObject::Connection finished_;
    std::vector<std::unique_ptr<QObject>> standIns_;
};

// Answers the next modal dialog the code under test runs: `script` drives it, and the run returns
// the dialog's result as the script leaves it. As with QDialog::exec, the result starts as
// Rejected, so a script that does not close the dialog gives Rejected.
void AnswerNextModal(ScriptedInteraction& ui, std::function<void(FormDriver&)> script);

}  // namespace karmo::testing
