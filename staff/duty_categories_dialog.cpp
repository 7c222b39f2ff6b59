/*
 * Edits the duty categories as a grid of rows, loaded once by the constructor and written back as
 * a whole on saving. Widgets are found by names computed from row and column, so the form itself
 * holds the state, except for the colours, which are kept in colours_. Times are checked twice: by
 * column when a field loses the focus, and field by field in categories() before OkBtnClick saves.
 * run() gives a result only after a successful save.
 */
#include "staff/duty_categories_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFocusEvent>
#include <QKeyEvent>

#include "core/base/colours.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/date_time_edits.h"
#include "core/grid/numeric_edit.h"
#include "core/plugin/windows.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// The pause and the end may be "24:00"; the start and the end of the pause may not.
bool ColumnAllows24(int column) {
    // Columns go in the order start, pause, end of the pause, end, the same as the times arrays in
    // the constructor and in categories().
    return column == 1 || column == 3;
}

}  // namespace

TfSluzbyK::TfSluzbyK(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    for (int row = 1; row <= kDutyCategoryCount; ++row) {
        // The entry has to exist before setColour writes to it by index.
        colours_ << kWindowTextColourValue;
        nameEdit(row)->installEventFilter(this);
        setColour(row, kWindowTextColourValue);
        findChild<TFnpNumericEdit*>(QStringLiteral("FnpNumericEdit%1").arg(row))->setDecimals(2);
        for (int column = 0; column < 4; ++column) {
            QLineEdit* edit = timeEdit(column, row);
            ConfigureTimeEdit(edit, false);
            // setText clears the field's modified flag, so checkColumn passes over fields the user
            // has not typed in.
            edit->setText(QStringLiteral("00:00"));
            edit->installEventFilter(this);
        }
    }
    // These take no focus, so a click on them leaves the name being edited focused and eventFilter
    // can hand that name to ChColor.
    for (QWidget* w : {static_cast<QWidget*>(ui.Panel1), static_cast<QWidget*>(ui.Label1),
                       static_cast<QWidget*>(ui.Label2), static_cast<QWidget*>(ui.Label3)}) {
        w->installEventFilter(this);
        w->setFocusPolicy(Qt::NoFocus);
    }
    connect(ui.OkBtn, &QPushButton::clicked, this, &TfSluzbyK::OkBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, [this] { ShowHelp(session_, 81); });
    setEnterKey(EnterKey::Ignored);

    // A failed read (reported) leaves the rows as they start: no name, 00:00.
    if (const auto read = ReadDutyCategories(session_.db))
        for (const DutyCategory& c : *read) {
            // ReadDutyCategories selects numbers 1 to 10, so each one finds its widgets; a number
            // absent from the table leaves its row as it started.
            const int row = c.number;
            nameEdit(row)->setText(c.name);
            setColour(row, c.colour);
            findChild<TFnpNumericEdit*>(QStringLiteral("FnpNumericEdit%1").arg(row))->setValue(c.tariff);
            const int times[] = {c.start, c.pause, c.pauseEnd, c.end};
            // A stored 24:00 (1440) in the start or the end of the pause is shown as 23:59,
            // because categories() refuses "24:00" in those columns and the window could not be
            // saved.
            for (int column = 0; column < 4; ++column)
                timeEdit(column, row)
                    ->setText(CategoryFieldText(ColumnAllows24(column)
                                                    ? times[column]
                                                    : std::min(times[column], kMinutesPerDay - 1)));
            // Boxes are numbered like the time fields: bit 2 of row 3 is CheckBox23, ticked when
            // days contains 4.
            for (int bit = 0; bit < 3; ++bit)
                findChild<QCheckBox*>(QStringLiteral("CheckBox%1").arg(bit * 10 + row))
                    ->setChecked(c.days & (1 << bit));
        }
}

std::optional<staff::DutyCategoriesSaved> TfSluzbyK::run(Session& session, QWidget* parent) {
    TfSluzbyK editor(session, parent);
    session.ui.runModal(editor);
    if (!editor.saved())
        return std::nullopt;
    return staff::DutyCategoriesSaved{};
}

QLineEdit* TfSluzbyK::nameEdit(int row) const {
    return findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(row));
}

QLineEdit* TfSluzbyK::timeEdit(int column, int row) const {
    // The names run from MaskEdit1 to MaskEdit40: column 2 and row 10 give MaskEdit30. eventFilter
    // turns the number back into the column.
    return findChild<QLineEdit*>(QStringLiteral("MaskEdit%1").arg(column * 10 + row));
}

void TfSluzbyK::setColour(int row, int value) {
    colours_[row - 1] = value;
    QLineEdit* e = nameEdit(row);
    QPalette palette = e->palette();
    palette.setColor(QPalette::Text, NoteColour(value));
    e->setPalette(palette);
}

void TfSluzbyK::ChColor(QWidget* focused) {
    for (int row = 1; row <= kDutyCategoryCount; ++row) {
        // A widget that is no name field, or no widget at all, matches no row, and then nothing
        // happens.
        if (nameEdit(row) != focused)
            continue;
        QColorDialog dialog(NoteColour(colours_[row - 1]), this);
        dialog.setObjectName(QStringLiteral("ColorDialog"));
        if (session_.ui.runModal(dialog) == QDialog::Accepted)
            setColour(row, NoteColourValue(dialog.selectedColor()));
        return;
    }
}

bool TfSluzbyK::checkColumn(int column) {
    for (int row = 1; row <= kDutyCategoryCount; ++row) {
        QLineEdit* edit = timeEdit(column, row);
        // The modified flag is not cleared here, so a refused field is tried again when another
        // field of its column loses the focus.
        if (!edit->isModified())
            continue;
        const QString text = MaskedEditText(edit);
        if (ColumnAllows24(column) && text == QLatin1String("24:00"))
            continue;
        if (!ValidateTimeText(session_.ui, text)) {
            edit->setFocus();
            return false;
        }
    }
    return true;
}

bool TfSluzbyK::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_C && key->modifiers() == Qt::AltModifier) {
            ChColor(widget);
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress && !qobject_cast<QLineEdit*>(watched)) {
        ChColor(focusWidget());
        return true;
    } else if (event->type() == QEvent::FocusOut && widget &&
               widget->objectName().startsWith(QLatin1String("MaskEdit"))) {
        // "MaskEdit" has 8 letters and the rest is the field's number; a rest that is no number
        // gives 0, which the range test drops.
        const int number = widget->objectName().mid(8).toInt();
        // Leaving a field for the message box of the check itself is no new leave.
        if (!checking_ && number >= 1 && number <= 40) {
            checking_ = true;
            // Taking 1 off first keeps row 10 in its own column: field 20 gives 19 / 10 = 1, the
            // pause, and field 21 gives 2.
            checkColumn((number - 1) / 10);
            checking_ = false;
        }
    }
    return UiFormDialog::eventFilter(watched, event);
}

std::optional<QList<DutyCategory>> TfSluzbyK::categories() {
    QList<DutyCategory> list;
    for (int row = 1; row <= kDutyCategoryCount; ++row) {
        DutyCategory c;
        c.number = row;
        c.name = nameEdit(row)->text();
        c.colour = colours_[row - 1];
        c.tariff = findChild<TFnpNumericEdit*>(QStringLiteral("FnpNumericEdit%1").arg(row))->value();
        int* times[] = {&c.start, &c.pause, &c.pauseEnd, &c.end};
        for (int column = 0; column < 4; ++column) {
            QLineEdit* edit = timeEdit(column, row);
            // Read whether modified or not, so a wrong time left standing after the check on
            // leaving the field still stops the save.
            const auto minutes = CategoryFieldMinutes(MaskedEditText(edit), ColumnAllows24(column));
            if (!minutes) {
                session_.ui.message(Severity::Error, tr("Nesprávný formát casu (hh:mm) popř.(hh:mm:ss)"));
                edit->setFocus();
                return std::nullopt;
            }
            *times[column] = *minutes;
        }
        for (int bit = 0; bit < 3; ++bit)
            if (findChild<QCheckBox*>(QStringLiteral("CheckBox%1").arg(bit * 10 + row))->isChecked())
                c.days |= 1 << bit;
        list << c;
    }
    return list;
}

void TfSluzbyK::OkBtnClick() {
    const auto list = categories();
    if (!list)
        return;
    // A failure is reported; the window stays open and the old categories stay whole.
    if (!SaveDutyCategories(session_, *list))
        return;
    // Set before accept() ends the modal run, because run() looks at it right afterwards.
    saved_ = true;
    accept();
}

KARMO_REGISTER_WINDOWS(Subsystem::Staff, [](SubsystemWindows& w) {
    w.add<Nothing, staff::DutyCategoriesSaved>(staff::DutyCategories, [](CommandContext& c, const Nothing&) {
        return TfSluzbyK::run(c.session, c.parent);
    });
});

}  // namespace karmo
