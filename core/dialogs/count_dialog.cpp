/*
 * Asks the user for one small value in a modal window and hands it back as a plain result. An ask
 * function creates its dialog on the stack, fills and shows the fields it needs, runs it through
 * the session's `ui`, and then reads the widgets while the dialog still exists. The dialog classes
 * record which button ended them, since an accepted or rejected state alone cannot tell a button
 * from a closed window. How a cancelled question is reported differs between the functions, so
 * callers must know the convention of the one they use.
 */
#include "core/dialogs/count_dialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <utility>

#include "core/base/clock.h"
#include "core/base/form_dialog.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/grid/numeric_edit.h"
#include "core/routines/routines.h"

// The small dialogs below keep the translation contexts of their texts ("TfPocet", not
// "karmo::TfPocet"), so their Designer classes are outside the namespace.
#include "core/dialogs/ui_count_dialog.h"
#include "core/dialogs/ui_value_dialog.h"

namespace karmo {

namespace {

// Dialogs are centred on the window the user is working in.
QWidget* owner() {
    // Null when no window of the application is active; the dialog then has no parent.
    return QApplication::activeWindow();
}

// The shortest text of a number, with the workstation's decimal separator.
QString shortNumberText(double x) {
    // Only the first character of the locale's separator is used, and the check for an empty one
    // protects `at(0)`.
    QString text = FloatToSqlText(x);
    const QString point = QLocale().decimalPoint();
    if (!point.isEmpty())
        text.replace(QChar(u'.'), point.at(0));
    return text;
}

// ---- TfPocet: the count ----------------------------------------------------------------------

class TfPocet : public UiFormDialog<::Ui::TfPocet> {
  public:
    // Storno and closing the window both reject the dialog, yet they give different results, so
    // the dialog's own result code is not enough.
    enum class Outcome { Closed, Ok, Cancelled };

    explicit TfPocet(QWidget* parent) : UiFormDialog(parent) {
        // Esc is Storno: it gives 0, where closing the window keeps the initial value.
        setEscapeKey(EscapeKey::CancelButton);
        setCancelButton(ui.StornoBtn);
        // The filter sees the keys before the edit does, which lets Up and Down change the count.
        ui.pocet->installEventFilter(this);
        connect(ui.OKBtn, &QPushButton::clicked, this, [this] { finish(Outcome::Ok); });
        connect(ui.StornoBtn, &QPushButton::clicked, this, [this] { finish(Outcome::Cancelled); });
    }

    // The ask functions fill and read the widgets.
    using UiFormDialog::ui;
    Outcome outcome = Outcome::Closed;

    // The second line: "zadejte počet:" when `hideStock`, else the stock.
    void showStockLine(bool hideStock, double stock) {
        // The arguments are kept so that the line can be built again after a language change.
        stockLine_ = {hideStock, stock};
        ui.Label2->setText(hideStock ? QCoreApplication::translate("TfPocet", "zadejte počet:")
                                     : QCoreApplication::translate("TfPocet", "stav na skl. kartě: ") +
                                           shortNumberText(stock));
    }

  protected:
    void retranslate() override {
        // The base call comes first, because the texts it sets from the form would otherwise
        // replace the stock line.
        UiFormDialog::retranslate();
        if (stockLine_)
            showStockLine(stockLine_->first, stockLine_->second);
    }

    void showEvent(QShowEvent* event) override {
        UiFormDialog::showEvent(event);
        ui.pocet->setFocus(Qt::OtherFocusReason);
        // With the whole value selected, the first typed digit replaces it.
        ui.pocet->selectAll();
    }

    // Returning true ends the key's handling here, so the edit does not act on the same arrow a
    // second time.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == ui.pocet && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up) {
                ui.pocet->setValue(ui.pocet->value() + 1);
                return true;
            }
            if (key == Qt::Key_Down) {
                // Stepping down needs at least 1, so the arrow cannot lead below zero: 1.5 goes to
                // 0.5, and 0.5 stays.
                if (ui.pocet->value() >= 1)
                    ui.pocet->setValue(ui.pocet->value() - 1);
                return true;
            }
        }
        return UiFormDialog::eventFilter(watched, event);
    }

  private:
    void finish(Outcome how) {
        // `runCount` reads this field after the modal run; a dialog closed without either button
        // never gets here and stays at Closed.
        outcome = how;
        if (how == Outcome::Ok)
            accept();
        else
            reject();
    }

    // Empty until `showStockLine` is called, which tells `retranslate` that there is no line to
    // rebuild.
    std::optional<std::pair<bool, double>> stockLine_;
};

// Turns the outcome into a number. A count of 0 confirmed with OK and a Storno both return 0, so
// the caller cannot tell them apart.
double runCount(Session& session, TfPocet& dialog, double initial) {
    session.ui.runModal(dialog);
    switch (dialog.outcome) {
        case TfPocet::Outcome::Ok:
            return dialog.ui.pocet->value();
        case TfPocet::Outcome::Cancelled:
            return 0;
        case TfPocet::Outcome::Closed:
            break;
    }
    return initial;
}

// ---- TfPocet2: number, percentage, integer, choice, month, kind of case ------------------------

class TfPocet2 : public UiFormDialog<::Ui::TfPocet2> {
  public:
    // None remains when the window is closed without either button.
    enum class Pressed { None, Button1, Button2 };

    explicit TfPocet2(QWidget* parent) : UiFormDialog(parent) {
        // Which fields show depends on the question; each ask function shows its own.
        for (QWidget* w : {static_cast<QWidget*>(ui.pocet), static_cast<QWidget*>(ui.LProc),
                           static_cast<QWidget*>(ui.ComboBox1), static_cast<QWidget*>(ui.SpRok),
                           static_cast<QWidget*>(ui.SpMes), static_cast<QWidget*>(ui.LRok),
                           static_cast<QWidget*>(ui.LMes)})
            w->hide();
        connect(ui.Button1, &QPushButton::clicked, this, [this] {
            pressed = Pressed::Button1;
            accept();
        });
        // This button rejects the dialog even where it stands for a real answer, as in the kind of
        // case, so the ask functions test `pressed` and not the dialog's result.
        connect(ui.Button2, &QPushButton::clicked, this, [this] {
            pressed = Pressed::Button2;
            reject();
        });
    }

    // The ask functions fill and read the widgets.
    using UiFormDialog::ui;
    Pressed pressed = Pressed::None;

    void ask(const QString& caption, const QString& prompt) {
        setWindowTitle(caption);
        ui.Prompt->setText(prompt);
    }

    void showMonth() {
        for (QWidget* w : {static_cast<QWidget*>(ui.SpRok), static_cast<QWidget*>(ui.SpMes),
                           static_cast<QWidget*>(ui.LRok), static_cast<QWidget*>(ui.LMes)})
            w->show();
    }

    // The two buttons become the two kinds of a case. Both are real choices, so Enter picks
    // neither.
    void askKindOfCase() {
        // Remembered so that `retranslate` puts the two names back over the form's own button
        // texts.
        kindOfCase_ = true;
        // As the default button, Button1 would be pressed by Enter.
        ui.Button1->setDefault(false);
        setEnterKey(EnterKey::Ignored);
        nameKindsOfCase();
    }

  protected:
    void retranslate() override {
        // The caption is the caller's.
        const QString caption = windowTitle();
        // The base call may set the form's own title, hence the caption is saved before it and
        // restored after it.
        UiFormDialog::retranslate();
        setWindowTitle(caption);
        if (kindOfCase_)
            nameKindsOfCase();
    }

    void showEvent(QShowEvent* event) override {
        UiFormDialog::showEvent(event);
        // `isHidden` reflects the `hide` and `show` calls made while the question was set up, so
        // focus goes to the field in use. The kind of case shows none of them and leaves the focus
        // alone.
        if (!ui.pocet->isHidden())
            ui.pocet->setFocus(Qt::OtherFocusReason);
        else if (!ui.ComboBox1->isHidden())
            ui.ComboBox1->setFocus(Qt::OtherFocusReason);
        else if (!ui.SpRok->isHidden())
            ui.SpRok->setFocus(Qt::OtherFocusReason);
    }

  private:
    // The ampersands make A and H the shortcut letters of the buttons.
    void nameKindsOfCase() {
        ui.Button1->setText(QCoreApplication::translate("TfPocet2", "&AMBULATNÍ"));
        ui.Button2->setText(QCoreApplication::translate("TfPocet2", "&HOSPITALIZACE"));
    }

    bool kindOfCase_ = false;
};

}  // namespace

// ---- Counts ---------------------------------------------------------------------------------------

double AskCount(Session& session, int decimals, double initial) {
    // Asks for a bare count: both labels are hidden, so only the edit and the buttons matter.
    TfPocet dialog(owner());
    dialog.resize(123, 77);
    dialog.ui.Label1->hide();
    dialog.ui.Label2->hide();
    dialog.ui.pocet->setValue(initial);
    dialog.ui.pocet->setDecimals(decimals);
    return runCount(session, dialog, initial);
}

double AskCountWithStock(Session& session, bool hideStock, const QString& itemText, int decimals,
                         double stock, double minValue, double initial) {
    TfPocet dialog(owner());
    dialog.resize(290, 94);
    dialog.ui.Label1->setText(itemText);
    dialog.showStockLine(hideStock, stock);
    // The minimum binds the edit alone. Storno still returns 0 and closing still returns
    // `initial`, even if these are lower.
    dialog.ui.pocet->setMinValue(minValue);
    dialog.ui.pocet->setValue(initial);
    dialog.ui.pocet->setDecimals(decimals);
    return runCount(session, dialog, initial);
}

// ---- TfPocet2 questions -------------------------------------------------------------------------

double AskNumber(Session& session, const QString& caption, const QString& prompt, int decimals,
                 double initial) {
    TfPocet2 dialog(owner());
    dialog.ask(caption, prompt);
    dialog.ui.pocet->show();
    dialog.ui.pocet->setDecimals(decimals);
    dialog.ui.pocet->setMinValue(0);
    dialog.ui.pocet->setValue(initial);
    session.ui.runModal(dialog);
    // With the minimum set to 0, -1 is free to mean that the question was not confirmed.
    return dialog.pressed == TfPocet2::Pressed::Button1 ? dialog.ui.pocet->value() : -1;
}

double AskPercent(Session& session, const QString& caption, const QString& prompt, double initial) {
    TfPocet2 dialog(owner());
    dialog.ask(caption, prompt);
    dialog.ui.pocet->show();
    dialog.ui.LProc->show();
    dialog.ui.pocet->setDecimals(2);
    // Negative percentages are valid answers, so -1 cannot mark a cancel here. An unconfirmed
    // question returns `initial`, which looks the same as confirming it unchanged.
    dialog.ui.pocet->setMinValue(-100);
    dialog.ui.pocet->setValue(initial);
    session.ui.runModal(dialog);
    return dialog.pressed == TfPocet2::Pressed::Button1 ? dialog.ui.pocet->value() : initial;
}

// `value` is both the starting value and the result; it is left untouched when the function
// returns false.
bool AskInteger(Session& session, const QString& caption, const QString& prompt, int& value) {
    TfPocet2 dialog(owner());
    dialog.ask(caption, prompt);
    dialog.ui.pocet->show();
    dialog.ui.pocet->setDecimals(0);
    dialog.ui.pocet->setMinValue(0);
    dialog.ui.pocet->setValue(value);
    session.ui.runModal(dialog);
    if (dialog.pressed != TfPocet2::Pressed::Button1)
        return false;
    const double whole = std::trunc(dialog.ui.pocet->value());
    // Converting a double outside the range of int is undefined, so it is clamped first:
    // 3000000000 becomes 2147483647.
    value = static_cast<int>(std::clamp(whole, double(INT_MIN), double(INT_MAX)));
    return true;
}

std::optional<Choice> AskChoice(Session& session, const QString& caption, const QString& prompt,
                                const QStringList& items) {
    TfPocet2 dialog(owner());
    dialog.ask(caption, prompt);
    dialog.ui.ComboBox1->show();
    dialog.ui.ComboBox1->addItems(items);
    // The first item is preselected; an empty list has no current item.
    dialog.ui.ComboBox1->setCurrentIndex(items.isEmpty() ? -1 : 0);
    session.ui.runModal(dialog);
    if (dialog.pressed != TfPocet2::Pressed::Button1)
        return std::nullopt;
    const QString text = dialog.ui.ComboBox1->currentText();
    const int current = dialog.ui.ComboBox1->currentIndex();
    // The current index is preferred because a search finds the first match. With items "A", "B",
    // "A" and the third selected, this gives 2 where `findText` would give 0.
    if (current >= 0 && dialog.ui.ComboBox1->itemText(current) == text)
        return Choice{current, text};
    // The text differs from the current item, so its index is looked up; it is -1 when no item
    // matches exactly, and the text is still returned.
    return Choice{dialog.ui.ComboBox1->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive), text};
}

QDate AskMonth(Session& session, const QString& caption, const QString& prompt) {
    const QDate today = session.clock.today();
    TfPocet2 dialog(owner());
    dialog.ask(caption, prompt);
    dialog.showMonth();
    // The upper limit is set before the value, since a spin box cuts a value down to its maximum.
    // The `max` keeps the limit from falling below the box's minimum.
    dialog.ui.SpRok->setMaximum(std::max(today.year(), dialog.ui.SpRok->minimum()));
    dialog.ui.SpRok->setValue(today.year());
    dialog.ui.SpMes->setValue(today.month());
    session.ui.runModal(dialog);
    // An unconfirmed question gives a null date, which callers can detect with `isValid`.
    if (dialog.pressed != TfPocet2::Pressed::Button1)
        return {};
    // The month is represented by its first day: year 2024 and month 5 give 1 May 2024.
    return QDate(dialog.ui.SpRok->value(), dialog.ui.SpMes->value(), 1);
}

QString AskAmbulantOrHospital(Session& session, const QString& caption, const QString& prompt) {
    TfPocet2 dialog(owner());
    dialog.ask(caption, prompt);
    dialog.askKindOfCase();
    session.ui.runModal(dialog);
    // An empty string is a real answer here, the ambulatory case; "x" is what a window closed
    // without a choice returns. Callers must not take empty for cancelled.
    switch (dialog.pressed) {
        case TfPocet2::Pressed::Button1:
            return QString();
        case TfPocet2::Pressed::Button2:
            return QStringLiteral("H");
        case TfPocet2::Pressed::None:
            break;
    }
    return QStringLiteral("x");
}

}  // namespace karmo
