/*
 * Plays a user's part on a form in tests by sending key events, clicking buttons and choosing rows
 * directly on the widgets. FormDriver looks a widget up by name and, when it is not there yet,
 * goes through the tabs not shown, which may create it. A widget that still cannot be found is
 * reported as a test failure and the script goes on. AnswerNextModal queues such a script for a
 * dialog that is run later.
 */
#include "testing/form_driver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>

#include "testing/scripted_interaction.h"

namespace karmo::testing {

bool PressKey(QWidget& widget, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    // sendEvent delivers the event before it returns, so the event can live on the stack and its
    // accepted flag is final here.
    QCoreApplication::sendEvent(&widget, &event);
    return event.isAccepted();
}

void TypeKeys(QWidget& widget, const QString& text) {
    for (const QChar ch : text) {
        // A character's key is its capital letter's code, as Qt numbers the keys of printable text.
        PressKey(widget, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
    }
}

FormDriver::FormDriver(QWidget& form) : form_(form) {
    if (auto* dialog = qobject_cast<QDialog*>(&form))
        finished_ = QObject::connect(dialog, &QDialog::finished, [this] { closed_ = true; });
}

FormDriver::~FormDriver() {
    // The connected lambda holds this driver's address, and the dialog may outlive the driver. For
    // a form that is no dialog the connection is empty and disconnecting does nothing.
    QObject::disconnect(finished_);
}

void FormDriver::reportMissing(const QString& name, const char* type) const {
    ADD_FAILURE() << "The form " << form_.objectName().toStdString() << " ("
                  << form_.metaObject()->className() << ") has no " << type << " named \""
                  << name.toStdString() << "\".";
}

QObject* FormDriver::reveal(const QString& name) {
    return revealWhere([this, &name] { return form_.findChild<QObject*>(name); });
}

QObject* FormDriver::revealWhere(const std::function<QObject*()>& find) {
    for (QTabWidget* tabs : form_.findChildren<QTabWidget*>()) {
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == shown || !tabs->isTabEnabled(i))
                continue;
            tabs->setCurrentIndex(i);
            if (QObject* found = find())
                return found;
        }
        tabs->setCurrentIndex(shown);
    }
    return nullptr;
}

void FormDriver::type(const QString& lineEdit, const QString& text) {
    QLineEdit* edit = child<QLineEdit>(lineEdit);
    edit->selectAll();
    // Typing an empty text sends no key, so the selected text needs a Delete to go.
    if (text.isEmpty())
        PressKey(*edit, Qt::Key_Delete);
    TypeKeys(*edit, text);
}

void FormDriver::click(const QString& button) {
    if (auto* found = form_.findChild<QAbstractButton*>(button))
        found->click();
    else if (auto* revealed = qobject_cast<QAbstractButton*>(reveal(button)))
        revealed->click();
    else
        reportMissing(button, "button");
}

QString FormDriver::selectRow(const QString& grid, int row) {
    auto* view = form_.findChild<QAbstractItemView*>(grid);
    if (!view)
        view = qobject_cast<QAbstractItemView*>(reveal(grid));
    if (!view) {
        reportMissing(grid, "item view");
        return {};
    }
    QAbstractItemModel* model = view->model();
    // Rows count from 0, so a grid of 3 rows takes 0 to 2.
    if (!model || row < 0 || row >= model->rowCount()) {
        ADD_FAILURE() << "The grid " << grid.toStdString() << " of " << form_.objectName().toStdString()
                      << " has no row " << row << ".";
        return {};
    }
    const QModelIndex index = model->index(row, 0);
    view->setCurrentIndex(index);
    return index.data().toString();
}

bool FormDriver::press(const QString& widget, int key, Qt::KeyboardModifiers modifiers) {
    return PressKey(*child<QWidget>(widget), key, modifiers);
}

bool FormDriver::press(int key, Qt::KeyboardModifiers modifiers) {
    return PressKey(form_, key, modifiers);
}

void AnswerNextModal(ScriptedInteraction& ui, std::function<void(FormDriver&)> script) {
    // The script runs only when the dialog does, so whatever it captures by reference must live
    // until then.
    ui.modalRuns.push_back([script = std::move(script)](QDialog& dialog) {
        dialog.setResult(QDialog::Rejected);
        FormDriver form(dialog);
        script(form);
        return dialog.result();
    });
}

}  // namespace karmo::testing
