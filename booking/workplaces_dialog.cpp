/*
 * Lets the user edit the ten workplace names and their colours and saves them as one list. The
 * names live in the line edits Edit1 to Edit10, the colours in colours_, where the entry for Edit1
 * has index 0; setColour keeps that entry and the visible text colour in step. Alt+C and clicks on
 * the panel are caught by one event filter, and both lead to changeColour. Nothing reaches the
 * table, the session or the booking dialog until the save button is pressed.
 */
#include "booking/workplaces_dialog.h"

#include <QColorDialog>
#include <QKeyEvent>
#include <QMouseEvent>

#include "booking/appointment_dialog.h"
#include "core/base/colours.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"

namespace karmo {

// The booking dialog becomes the parent when there is one, otherwise the window from the context.
TfPracoviste::TfPracoviste(const CommandContext& context, TfOrder* booking)
    : UiFormDialog(booking ? static_cast<QWidget*>(booking) : context.parent),
      context_(context),
      booking_(booking) {
    for (int i = 1; i <= kWorkplaceCount; ++i) {
        // The entry has to exist before setColour runs, because setColour writes to colours_[i -
        // 1].
        colours_ << kWindowTextColourValue;
        edit(i)->installEventFilter(this);
        setColour(edit(i), kWindowTextColourValue);
    }
    for (QWidget* w : {static_cast<QWidget*>(ui.Panel1), static_cast<QWidget*>(ui.Image1),
                       static_cast<QWidget*>(ui.Label1), static_cast<QWidget*>(ui.Label2),
                       static_cast<QWidget*>(ui.Label3)}) {
        w->installEventFilter(this);
        // Without focus of their own these widgets leave it in the name being edited; the filter
        // relies on that when a click asks for the focused widget.
        w->setFocusPolicy(Qt::NoFocus);
    }
    connect(ui.UlozitBtn, &QPushButton::clicked, this, &TfPracoviste::UlozitBtnClick);
    connect(ui.ZavritBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfPracoviste::helpClicked);
    setEnterKey(EnterKey::Ignored);
    // A failed read leaves the preset names.
    if (const auto read = ReadWorkplaces(context_.session.db))
        for (int i = 0; i < read->size(); ++i) {
            // Rows fill the names from the top: with three rows Edit4 to Edit10 keep their preset
            // text and colour.
            edit(i + 1)->setText((*read)[i].name);
            setColour(edit(i + 1), (*read)[i].colour);
        }
}

QLineEdit* TfPracoviste::edit(int number) const {
    return findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(number));
}

void TfPracoviste::setColour(QLineEdit* e, int value) {
    // The number comes from the object name, so "Edit10" gives 10 and index 9. Renaming the line
    // edits in the form would break this.
    const int number = e->objectName().mid(4).toInt();
    colours_[number - 1] = value;
    QPalette palette = e->palette();
    palette.setColor(QPalette::Text, NoteColour(value));
    e->setPalette(palette);
}

QList<Workplace> TfPracoviste::workplaces() const {
    QList<Workplace> list;
    for (int i = 1; i <= kWorkplaceCount; ++i)
        list << Workplace{edit(i)->text(), colours_[i - 1]};
    return list;
}

void TfPracoviste::changeColour(QWidget* target) {
    auto* focused = qobject_cast<QLineEdit*>(target);
    if (!focused || !focused->objectName().startsWith(QStringLiteral("Edit")))
        return;
    // A name with no number after "Edit" converts to 0 and is turned away here, before it can
    // index colours_. A click while a button has the focus ends at the check above.
    const int number = focused->objectName().mid(4).toInt();
    if (number < 1 || number > kWorkplaceCount)
        return;
    QColorDialog dialog(NoteColour(colours_[number - 1]), this);
    dialog.setObjectName(QStringLiteral("ColorDialog"));
    // A cancelled colour dialog leaves the colour as it was.
    if (context_.session.ui.runModal(dialog) == QDialog::Accepted)
        setColour(focused, NoteColourValue(dialog.selectedColor()));
}

bool TfPracoviste::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The modifiers must be exactly Alt, so Alt+Shift+C passes through. A match is consumed
        // and does not reach the line edit.
        if (key->key() == Qt::Key_C && key->modifiers() == Qt::AltModifier) {
            changeColour(qobject_cast<QWidget*>(watched));
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress && !qobject_cast<QLineEdit*>(watched)) {
        // A click on the colour panel: the name that has the focus.
        changeColour(focusWidget());
        return true;
    }
    return UiFormDialog::eventFilter(watched, event);
}

void TfPracoviste::UlozitBtnClick() {
    Session& s = context_.session;
    const QList<Workplace> list = workplaces();
    // After a failed save the dialog stays open with everything typed, and neither the booking
    // dialog nor the book is refreshed.
    if (!StoreWorkplaces(s, list))
        return;
    if (booking_)
        booking_->setWorkplaces(list);
    context_.main.refreshAppointments();
    // Other clients on a network database show the change only after a restart, so the user is
    // told; a local database needs no such message.
    if (s.Workstation.NetworkDatabase)
        s.ui.message(Severity::Information, tr("Globální nastavení pracovišť bylo změněno.") +
                                                QStringLiteral("\r\n") +
                                                tr("Na ostatních klientech v síti se změna projeví při "
                                                   "dalším spuštění Karmou."));
    accept();
}

void TfPracoviste::helpClicked() {
    ShowHelp(context_.session, 160);
}

}  // namespace karmo
