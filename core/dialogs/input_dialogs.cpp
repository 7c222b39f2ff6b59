/*
 * Builds small modal dialogs in code and turns the way each one ended into a return value. A
 * question function creates its dialog on the stack, fills and shows the fields it needs, passes
 * it to runModal and then reads the recorded outcome and the widgets, which still exist. The
 * outcome starts as "nothing chosen" and handlers record a choice before they end the dialog, so
 * closing the window falls through to the fallback answer. TfPocet1 differs: its caller keeps it
 * between questions, so run resets its fields and flag each time.
 */
#include "core/dialogs/input_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <cmath>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/grid/numeric_edit.h"
#include "core/routines/routines.h"
#include "core/base/session.h"

namespace karmo {

namespace {

// Dialogs are centred on the window the user is working in.
QWidget* owner() {
    // Null when no window of the program is active; the dialog then has no parent.
    return QApplication::activeWindow();
}

QPushButton* addButton(QDialog* dialog, const QString& name, const QString& text) {
    auto* button = new QPushButton(text, dialog);
    button->setObjectName(name);
    // Buttons in a QDialog are auto-default, so a focused one would take Enter. With that off,
    // Enter goes to the button made default with setDefault or, in TfPocet2, to keyPressEvent.
    button->setAutoDefault(false);
    return button;
}

// ---- TfPocet: the count ----------------------------------------------------------------------

class TfPocet : public QDialog {
  public:
    // How the dialog ended. runCount maps Ok to the typed value, Cancelled to 0 and Closed, the
    // starting state, to the initial value.
    enum class Outcome { Closed, Ok, Cancelled };

    explicit TfPocet(QWidget* parent) : QDialog(parent) {
        setObjectName(QStringLiteral("fPocet"));
        setWindowTitle(QCoreApplication::translate("TfPocet", "Zadejte počet"));
        Label1 = new QLabel(this);
        Label1->setObjectName(QStringLiteral("Label1"));
        Label2 = new QLabel(this);
        Label2->setObjectName(QStringLiteral("Label2"));
        pocet = new TFnpNumericEdit(this);
        pocet->setObjectName(QStringLiteral("pocet"));
        pocet->setDecimals(3);
        // The filter sees Up and Down before the numeric edit does, so the edit's own handling of
        // these keys does not run.
        pocet->installEventFilter(this);
        QPushButton* ok =
            addButton(this, QStringLiteral("OKBtn"), QCoreApplication::translate("TfPocet", "OK"));
        ok->setDefault(true);
        QPushButton* storno =
            addButton(this, QStringLiteral("StornoBtn"), QCoreApplication::translate("TfPocet", "Storno"));
        connect(ok, &QPushButton::clicked, this, [this] { finish(Outcome::Ok); });
        connect(storno, &QPushButton::clicked, this, [this] { finish(Outcome::Cancelled); });

        auto* buttons = new QHBoxLayout;
        buttons->addWidget(ok);
        buttons->addWidget(storno);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(Label1);
        layout->addWidget(Label2);
        layout->addWidget(pocet);
        layout->addLayout(buttons);
    }

    QLabel* Label1;
    QLabel* Label2;
    TFnpNumericEdit* pocet;
    Outcome outcome = Outcome::Closed;

  protected:
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        pocet->setFocus(Qt::OtherFocusReason);
        // With the preset selected, the user can type over it without deleting it first.
        pocet->selectAll();
    }

    void keyPressEvent(QKeyEvent* event) override {
        // QDialog's own Esc handling would reject without recording an outcome, and runCount would
        // then return the initial value instead of 0.
        if (event->key() == Qt::Key_Escape) {
            finish(Outcome::Cancelled);
            return;
        }
        QDialog::keyPressEvent(event);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == pocet && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up) {
                pocet->setValue(pocet->value() + 1);
                return true;
            }
            if (key == Qt::Key_Down) {
                // A value below 1 stays as it is: 1.5 goes to 0.5 and stops there, 1 goes to 0.
                // The key thus never makes a value negative, even when setMinValue allows one. It
                // is swallowed either way.
                if (pocet->value() >= 1)
                    pocet->setValue(pocet->value() - 1);
                return true;
            }
        }
        return QDialog::eventFilter(watched, event);
    }

  private:
    void finish(Outcome how) {
        // The outcome is stored before accept or reject, so it is in place when runModal comes
        // back.
        outcome = how;
        if (how == Outcome::Ok)
            accept();
        else
            reject();
    }
};

double runCount(Session& session, TfPocet& dialog, double initial) {
    session.ui.runModal(dialog);
    switch (dialog.outcome) {
        case TfPocet::Outcome::Ok:
            return dialog.pocet->value();
        case TfPocet::Outcome::Cancelled:
            // The caller gets the same 0 for Storno as for a confirmed count of 0.
            return 0;
        case TfPocet::Outcome::Closed:
            break;
    }
    return initial;
}

// The shortest text of a number, with the workstation's decimal separator.
QString shortNumberText(double x) {
    QString text = FloatToSqlText(x);
    // The text has a point whatever the locale, so "12.5" becomes "12,5" where the decimal
    // separator is a comma. The check for an empty separator guards at(0).
    const QString point = QLocale().decimalPoint();
    if (!point.isEmpty())
        text.replace(QChar(u'.'), point.at(0));
    return text;
}

// ---- TfPocet2: number, percentage, integer, choice, month, kind of case ------------------------

class TfPocet2 : public QDialog {
  public:
    // Which button ended the dialog. Esc and closing the window leave None, which
    // AskAmbulantOrHospital has to tell apart from Button2.
    enum class Pressed { None, Button1, Button2 };

    explicit TfPocet2(QWidget* parent) : QDialog(parent) {
        setObjectName(QStringLiteral("fPocet2"));
        setWindowTitle(QCoreApplication::translate("TfPocet2", "Zadejte počet"));
        Prompt = new QLabel(this);
        Prompt->setObjectName(QStringLiteral("Prompt"));
        pocet = new TFnpNumericEdit(this);
        pocet->setObjectName(QStringLiteral("pocet"));
        LProc = new QLabel(QStringLiteral("%"), this);
        LProc->setObjectName(QStringLiteral("LProc"));
        ComboBox1 = new QComboBox(this);
        ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
        ComboBox1->setEditable(true);
        // Enter in an editable combo box would otherwise add the typed text to the list, and
        // AskChoice could no longer tell it from a given item.
        ComboBox1->setInsertPolicy(QComboBox::NoInsert);
        SpRok = new QSpinBox(this);
        SpRok->setObjectName(QStringLiteral("SpRok"));
        SpRok->setMinimum(2000);
        // A wide limit for the start; AskMonth lowers it to the current year.
        SpRok->setMaximum(9999);
        SpMes = new QSpinBox(this);
        SpMes->setObjectName(QStringLiteral("SpMes"));
        SpMes->setRange(1, 12);
        auto* rokLabel = new QLabel(QCoreApplication::translate("TfPocet2", "rok"), this);
        auto* mesLabel = new QLabel(QCoreApplication::translate("TfPocet2", "měsíc"), this);
        Button1 = addButton(this, QStringLiteral("Button1"), QCoreApplication::translate("TfPocet2", "OK"));
        Button2 =
            addButton(this, QStringLiteral("Button2"), QCoreApplication::translate("TfPocet2", "Storno"));
        connect(Button1, &QPushButton::clicked, this, [this] {
            // Recorded before accept, because the question functions judge by this field and not
            // by the dialog's result code.
            pressed = Pressed::Button1;
            accept();
        });
        connect(Button2, &QPushButton::clicked, this, [this] {
            pressed = Pressed::Button2;
            reject();
        });

        auto* number = new QHBoxLayout;
        number->addWidget(pocet);
        number->addWidget(LProc);
        number->addStretch();
        auto* month = new QHBoxLayout;
        month->addWidget(mesLabel);
        month->addWidget(SpMes);
        month->addWidget(rokLabel);
        month->addWidget(SpRok);
        month->addStretch();
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(Button1);
        buttons->addWidget(Button2);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(Prompt);
        layout->addLayout(number);
        layout->addWidget(ComboBox1);
        layout->addLayout(month);
        layout->addLayout(buttons);

        // The input fields start hidden and each question shows its own. That has to happen before
        // runModal, as showEvent picks the field to focus by what is not hidden.
        for (QWidget* w :
             {static_cast<QWidget*>(pocet), static_cast<QWidget*>(LProc), static_cast<QWidget*>(ComboBox1),
              static_cast<QWidget*>(SpRok), static_cast<QWidget*>(SpMes), static_cast<QWidget*>(rokLabel),
              static_cast<QWidget*>(mesLabel)})
            w->hide();
        // The month labels follow their spins.
        monthLabels = {rokLabel, mesLabel};
    }

    void ask(const QString& caption, const QString& prompt) {
        setWindowTitle(caption);
        Prompt->setText(prompt);
    }

    void showMonth() {
        SpRok->show();
        SpMes->show();
        for (QLabel* label : monthLabels)
            label->show();
    }

    QLabel* Prompt;
    TFnpNumericEdit* pocet;
    QLabel* LProc;
    QComboBox* ComboBox1;
    QSpinBox* SpRok;
    QSpinBox* SpMes;
    QPushButton* Button1;
    QPushButton* Button2;
    Pressed pressed = Pressed::None;
    // Cleared where both buttons are answers of equal weight; Enter is then swallowed.
    bool enterPressesButton1 = true;

  protected:
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        // The first field the question has shown gets the focus. When none is shown, as in the
        // question of the kind of case, the focus is left to Qt.
        if (!pocet->isHidden())
            pocet->setFocus(Qt::OtherFocusReason);
        else if (!ComboBox1->isHidden())
            ComboBox1->setFocus(Qt::OtherFocusReason);
        else if (!SpRok->isHidden())
            SpRok->setFocus(Qt::OtherFocusReason);
    }

    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // click() runs the button's handler, so Enter records Button1 just as the mouse
                // does. Returning without the base class keeps QDialog from acting on the key as
                // well.
                if (enterPressesButton1)
                    Button1->click();
                return;
            case Qt::Key_Escape:
                // pressed stays None here: AskNumber then gives -1, AskPercent its initial value
                // and AskAmbulantOrHospital "x".
                reject();
                return;
            default:
                QDialog::keyPressEvent(event);
        }
    }

  private:
    QList<QLabel*> monthLabels;
};

// ---- TfBox: a password or a short text ---------------------------------------------------------

// Shows the given character for every character of a password.
class PasswordCharacterStyle : public QProxyStyle {
  public:
    // Without a base style given, QProxyStyle forwards to the application's style, so the edit
    // looks as usual apart from the one character.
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

// One line of text with OK and Storno. The caption, prompt and length limit set here are presets
// that InputPassword replaces.
class TfBox : public QDialog {
  public:
    explicit TfBox(QWidget* parent) : QDialog(parent) {
        setObjectName(QStringLiteral("fBox"));
        setWindowTitle(QCoreApplication::translate("TfBox", "Změna uživatele"));
        Label1 = new QLabel(QCoreApplication::translate("TfBox", "Zadejte heslo uživatele:"), this);
        Label1->setObjectName(QStringLiteral("Label1"));
        edit1 = new QLineEdit(this);
        edit1->setObjectName(QStringLiteral("edit1"));
        edit1->setMaxLength(15);
        QPushButton* ok =
            addButton(this, QStringLiteral("OKBtn"), QCoreApplication::translate("TfBox", "OK"));
        ok->setDefault(true);
        QPushButton* storno =
            addButton(this, QStringLiteral("StornoBtn"), QCoreApplication::translate("TfBox", "Storno"));
        connect(ok, &QPushButton::clicked, this, [this] {
            confirmed = true;
            accept();
        });
        connect(storno, &QPushButton::clicked, this, &QDialog::reject);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(ok);
        buttons->addWidget(storno);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(Label1);
        layout->addWidget(edit1);
        layout->addLayout(buttons);
    }

    void setPasswordCharacter(QChar character) {
        // A null character asks for a plain text question, so the input stays readable.
        if (character.isNull()) {
            edit1->setEchoMode(QLineEdit::Normal);
            return;
        }
        auto* style = new PasswordCharacterStyle(character);
        // QWidget::setStyle takes no ownership; as a child of the edit the style is deleted with
        // it.
        style->setParent(edit1);
        edit1->setStyle(style);
        edit1->setEchoMode(QLineEdit::Password);
    }

    QLabel* Label1;
    QLineEdit* edit1;
    // Set by the OK handler alone, so Storno, Esc and closing the window all leave it false.
    bool confirmed = false;

  protected:
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        edit1->setFocus(Qt::OtherFocusReason);
    }
};

// ---- TfFmtDialog: pre-formatted text ------------------------------------------------------------

QString withLineBreaks(QString text) {
    // The pairs go first. If single returns were replaced before them, "a\r\nb" would become
    // "a\n\nb", with an extra blank line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar(u'\r'), QChar(u'\n'));
    return text;
}

QFont fixedPitchFont(int pointSize) {
    QFont font(QStringLiteral("Courier"));
    // The hint lets Qt choose another typewriter font where Courier is not installed, so columns
    // still line up.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // QFont refuses sizes of 0 or less, so such a value keeps the default size.
    if (pointSize > 0)
        font.setPointSize(pointSize);
    return font;
}

// Read-only text in a scroll area, selectable with the mouse. The two ShowFormMessage functions
// differ only in how they size and place it.
class TfFmtDialog : public QDialog {
  public:
    TfFmtDialog(QWidget* parent, const QString& caption, const QString& text, int fontSize)
        : QDialog(parent) {
        setObjectName(QStringLiteral("fFmtDialog"));
        setWindowTitle(caption);
        // Created without a parent because setWidget below hands the label to the scroll area,
        // which then owns it.
        Label1 = new QLabel(withLineBreaks(text));
        Label1->setObjectName(QStringLiteral("Label1"));
        // A QLabel guesses the format by default; plain text keeps anything that looks like
        // markup, and the runs of spaces that form columns.
        Label1->setTextFormat(Qt::PlainText);
        Label1->setFont(fixedPitchFont(fontSize));
        Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        Label1->setTextInteractionFlags(Qt::TextSelectableByMouse);
        auto* scroll = new QScrollArea(this);
        scroll->setWidget(Label1);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->addWidget(scroll);
    }

    // The height the text needs, at most most of the screen.
    int fittingHeight() const {
        const int screenHeight = QGuiApplication::primaryScreen()
                                     ? QGuiApplication::primaryScreen()->availableGeometry().height()
                                     : 768;
        // The 12 pixels cover the layout's margins of 4 above and 4 below with 4 to spare. With
        // 1000 pixels available the limit is 800: a text of 300 gives 312, one of 2000 gives 800
        // and scrolls.
        return std::min(Label1->sizeHint().height() + 12, screenHeight * 4 / 5);
    }

    QLabel* Label1;
};

QSize screenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // This is the full screen, unlike fittingHeight, which leaves out areas such as the taskbar.
    // The fixed size serves when there is no screen.
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

// Windows' MulDiv: a * b / c rounded to the nearest integer.
int mulDiv(int a, int b, int c) {
    // The product is formed in double so that it cannot overflow an int. mulDiv(23, 13, 8) is 299
    // / 8 = 37.375 and gives 37; halves round away from zero.
    return c == 0 ? 0 : static_cast<int>(std::lround(double(a) * b / c));
}

// The self-closing message: sized by its font as the text needs, closed by a timer once shown.
class TimedMessage : public QDialog {
  public:
    // The flags leave a title bar without a close button, so the user ends the message early with
    // Esc.
    TimedMessage(QWidget* parent, const QString& caption, const QString& text, int milliseconds)
        : QDialog(parent,
                  Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
          milliseconds_(milliseconds) {
        setObjectName(QStringLiteral("fZprava"));
        setWindowTitle(caption);
        const QFont font(QStringLiteral("Arial"), 8);
        setFont(font);
        const QFontMetrics metrics(font);
        // The mean width of the 52 letters and the font height are the base of dialog units: a
        // quarter of the width across, an eighth of the height down. The label's place and the
        // minimum height below are given in these units and scale with the font.
        const int w = metrics.horizontalAdvance(
                          QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
                      52;
        const int h = metrics.height();
        const QString shown = withLineBreaks(text);
        const int lineBreaks = shown.count(QChar(u'\n'));
        Label1 = new QLabel(shown, this);
        Label1->setObjectName(QStringLiteral("Label1"));
        Label1->setTextFormat(Qt::PlainText);
        Label1->move(mulDiv(8, w, 4), mulDiv(8, h, 8));
        // The label has to take its final size before the window is measured from it.
        Label1->adjustSize();
        // The height is the larger of a line-based minimum and the label's lower edge. With h = 13
        // and one line break, the minimum is 33 * 13 / 8, rounded to 54; a label at y = 13 that is
        // 26 high ends at 39, so 54 is used.
        setFixedSize(Label1->width() + Label1->x() + 50,
                     std::max(mulDiv(10 * lineBreaks + 23, h, 8), Label1->y() + Label1->height()));
    }

    QLabel* Label1;

  protected:
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        // The time runs from the moment of showing, not from construction. With the dialog as
        // context, the timer call is dropped if the user has closed it and it is already
        // destroyed.
        QTimer::singleShot(milliseconds_, this, &QDialog::accept);
    }

  private:
    int milliseconds_;
};

}  // namespace

// ---- Counts ---------------------------------------------------------------------------------------

double AskCount(Session& session, int decimals, double initial) {
    TfPocet dialog(owner());
    dialog.resize(123, 77);
    // This form of the question has no text lines, just the edit and the buttons.
    dialog.Label1->hide();
    dialog.Label2->hide();
    dialog.pocet->setValue(initial);
    dialog.pocet->setDecimals(decimals);
    // initial is passed on separately because the edit may hold a changed number by the time the
    // window is closed.
    return runCount(session, dialog, initial);
}

double AskCountWithStock(Session& session, bool hideStock, const QString& itemText, int decimals,
                         double stock, double minValue, double initial) {
    TfPocet dialog(owner());
    dialog.resize(290, 94);
    dialog.Label1->setText(itemText);
    dialog.Label2->setText(hideStock ? QCoreApplication::translate("TfPocet", "zadejte počet:")
                                     : QCoreApplication::translate("TfPocet", "stav na skl. kartě: ") +
                                           shortNumberText(stock));
    // The minimum governs what can be typed; the Down key keeps its own limit in
    // TfPocet::eventFilter.
    dialog.pocet->setMinValue(minValue);
    dialog.pocet->setValue(initial);
    dialog.pocet->setDecimals(decimals);
    return runCount(session, dialog, initial);
}

// ---- TfPocet2 questions -------------------------------------------------------------------------

double AskNumber(Session& session, const QString& caption, const QString& prompt, int decimals,
                 double initial) {
    TfPocet2 dialog(owner());
    dialog.ask(caption, prompt);
    dialog.pocet->show();
    dialog.pocet->setDecimals(decimals);
    dialog.pocet->setMinValue(0);
    dialog.pocet->setValue(initial);
    session.ui.runModal(dialog);
    // With a minimum of 0, -1 cannot be mistaken for a confirmed number.
    return dialog.pressed == TfPocet2::Pressed::Button1 ? dialog.pocet->value() : -1;
}

double AskPercent(Session& session, const QString& caption, const QString& prompt, double initial) {
    TfPocet2 dialog(owner());
    dialog.ask(caption, prompt);
    dialog.pocet->show();
    dialog.LProc->show();
    dialog.pocet->setDecimals(2);
    dialog.pocet->setMinValue(-100);
    dialog.pocet->setValue(initial);
    session.ui.runModal(dialog);
    // -1 would be a valid percentage here, so anything but OK gives back the initial value.
    return dialog.pressed == TfPocet2::Pressed::Button1 ? dialog.pocet->value() : initial;
}

bool AskInteger(Session& session, const QString& caption, const QString& prompt, int& value) {
    TfPocet2 dialog(owner());
    dialog.ask(caption, prompt);
    dialog.pocet->show();
    dialog.pocet->setDecimals(0);
    dialog.pocet->setMinValue(0);
    dialog.pocet->setValue(value);
    session.ui.runModal(dialog);
    if (dialog.pressed != TfPocet2::Pressed::Button1)
        return false;
    const double whole = std::trunc(dialog.pocet->value());
    // Converting a double outside the int range is undefined, so it is clamped first: 3000000000
    // becomes 2147483647. value is written after OK only.
    value = static_cast<int>(std::clamp(whole, double(INT_MIN), double(INT_MAX)));
    return true;
}

// Returns the index of the chosen item, -1 for a typed text that is no item and -2 without OK. The
// text itself travels through session.DialogText, which is cleared before the dialog runs and so
// stays empty when nothing was confirmed.
int AskChoice(Session& session, const QString& caption, const QString& prompt, const QStringList& items) {
    TfPocet2 dialog(owner());
    dialog.ask(caption, prompt);
    dialog.ComboBox1->show();
    dialog.ComboBox1->addItems(items);
    dialog.ComboBox1->setCurrentIndex(items.isEmpty() ? -1 : 0);
    session.DialogText.clear();
    session.ui.runModal(dialog);
    if (dialog.pressed != TfPocet2::Pressed::Button1)
        return -2;
    const QString text = dialog.ComboBox1->currentText();
    session.DialogText = text;
    const int current = dialog.ComboBox1->currentIndex();
    // Typing over an item can leave the current index on it, so the index counts only while its
    // text still matches. Testing it before the search also keeps the right one of two equal
    // items: picking the second "A" gives 1, while findText would give 0.
    if (current >= 0 && dialog.ComboBox1->itemText(current) == text)
        return current;
    // The match is exact and minds case: "abc" does not find "ABC" and gives -1.
    return dialog.ComboBox1->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

QDate AskMonth(Session& session, const QString& caption, const QString& prompt) {
    // Read once, so the year and the month come from the same day even if midnight passes between
    // the two presets.
    const QDate today = session.clock.today();
    TfPocet2 dialog(owner());
    dialog.ask(caption, prompt);
    dialog.showMonth();
    // With a clock set before 2000 the maximum stays at 2000, so the range never turns upside
    // down. The month spin keeps its full 1 to 12, later months of the current year included.
    dialog.SpRok->setMaximum(std::max(today.year(), dialog.SpRok->minimum()));
    dialog.SpRok->setValue(today.year());
    dialog.SpMes->setValue(today.month());
    session.ui.runModal(dialog);
    if (dialog.pressed != TfPocet2::Pressed::Button1)
        return {};
    return QDate(dialog.SpRok->value(), dialog.SpMes->value(), 1);
}

QString AskAmbulantOrHospital(Session& session, const QString& caption, const QString& prompt) {
    TfPocet2 dialog(owner());
    dialog.ask(caption, prompt);
    // The buttons keep their handlers and get new texts, so Button1 and Button2 below stand for
    // the two kinds and not for OK and Storno.
    dialog.Button1->setText(QCoreApplication::translate("TfPocet2", "&AMBULATNÍ"));
    dialog.Button2->setText(QCoreApplication::translate("TfPocet2", "&HOSPITALIZACE"));
    // Both answers are real choices, so Enter must not pick one.
    dialog.enterPressesButton1 = false;
    session.ui.runModal(dialog);
    switch (dialog.pressed) {
        case TfPocet2::Pressed::Button1:
            // The empty string is a real answer here; callers recognise a missing choice by "x",
            // not by emptiness.
            return QString();
        case TfPocet2::Pressed::Button2:
            return QStringLiteral("H");
        case TfPocet2::Pressed::None:
            break;
    }
    return QStringLiteral("x");
}

// ---- Text ------------------------------------------------------------------------------------------

bool InputPassword(Interaction& ui, const QString& caption, const QString& prompt, QChar passwordChar,
                   QString& text, int maxLength) {
    TfBox dialog(owner());
    dialog.setWindowTitle(caption);
    dialog.Label1->setText(prompt);
    dialog.setPasswordCharacter(passwordChar);
    // Set before the text, since setText cuts to the current limit. A maxLength of 20 stays 20,
    // 300 becomes 255, and 0 or less gives 32767, the default of a QLineEdit.
    dialog.edit1->setMaxLength(maxLength > 0 ? std::min(maxLength, 255) : 32767);
    dialog.edit1->setText(text);
    ui.runModal(dialog);
    // The caller's text takes over the edit's content after Storno too, so only the return value
    // tells whether it was confirmed.
    text = dialog.edit1->text();
    return dialog.confirmed;
}

void ShowFormMessage(Interaction& ui, const QString& caption, const QString& text, int fontSize, int width) {
    TfFmtDialog dialog(owner(), caption, text, fontSize);
    // The height can be asked for only now, as the constructor has set the text and font it is
    // measured from.
    dialog.resize(width, dialog.fittingHeight());
    ui.runModal(dialog);
}

QPoint FormMessagePosition(const QPoint& at, const QSize& window, const QSize& screen) {
    // A window 400 wide asked at x = 700 on a screen of 1024 would reach 1100, so it moves to 1024
    // - 400 - 20 = 604. An exact fit is moved too, since the test is a strict "less than".
    // Positions left of or above the screen are not corrected.
    const int x = at.x() + window.width() < screen.width() ? at.x() : screen.width() - window.width() - 20;
    const int y =
        at.y() + window.height() < screen.height() ? at.y() : screen.height() - window.height() - 20;
    return {x, y};
}

void ShowFormMessageAt(Interaction& ui, const QString& caption, const QString& text, int fontSize, int top,
                       int left) {
    TfFmtDialog dialog(owner(), caption, text, fontSize);
    // The hidden measuring label of the same font.
    QLabel Label2(withLineBreaks(text));
    // Font, text and line breaks have to be the same as in the dialog, or the measured size would
    // not fit what it shows.
    Label2.setFont(fixedPitchFont(fontSize));
    Label2.setTextFormat(Qt::PlainText);
    // The added 24 pixels leave room around the text for the dialog's margins of 4 on each side.
    const QSize window = Label2.sizeHint() + QSize(24, 24);
    dialog.resize(window);
    // The parameters come as top, left, but a QPoint takes x first.
    dialog.move(FormMessagePosition(QPoint(left, top), window, screenSize()));
    ui.runModal(dialog);
}

void ShowTimedMessage(Interaction& ui, const QString& caption, const QString& text, int milliseconds) {
    TimedMessage dialog(owner(), caption, text, milliseconds);
    ui.runModal(dialog);
}

// ---- TfPocet1 ---------------------------------------------------------------------------------------

TfPocet1::TfPocet1(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("fPocet1"));
    setWindowTitle(tr("Zadejte hodnoty"));
    pocet_ = new TFnpNumericEdit(this);
    pocet_->setObjectName(QStringLiteral("pocet"));
    pocet_->setDecimals(3);
    cena_ = new TFnpNumericEdit(this);
    cena_->setObjectName(QStringLiteral("cena"));
    dph_ = new TFnpNumericEdit(this);
    dph_->setObjectName(QStringLiteral("dph"));
    dphLabel_ = new QLabel(tr("DPH"), this);
    dphLabel_->setObjectName(QStringLiteral("LDph"));
    auto* ok = addButton(this, QStringLiteral("OKBtn"), tr("OK"));
    ok->setDefault(true);
    auto* storno = addButton(this, QStringLiteral("StornoBtn"), tr("Storno"));
    connect(ok, &QPushButton::clicked, this, [this] {
        // The flag is set before accept ends the modal run, as run returns it right afterwards.
        confirmed_ = true;
        accept();
    });
    connect(storno, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("počet"), this), 0, 0);
    grid->addWidget(pocet_, 1, 0);
    grid->addWidget(new QLabel(tr("cena/jedn"), this), 0, 1);
    grid->addWidget(cena_, 1, 1);
    grid->addWidget(dphLabel_, 0, 2);
    grid->addWidget(dph_, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(storno);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

bool TfPocet1::run(double vatRate) {
    const bool vatPayer = session_.CurrentUser.PracticeVatPayer;
    // For a practice that pays no VAT the given rate is dropped, so dph() gives 0 and not a value
    // the user never saw.
    dph_->setValue(vatPayer ? vatRate : 0);
    pocet_->setValue(1);
    cena_->setValue(0);
    dphLabel_->setVisible(vatPayer);
    dph_->setVisible(vatPayer);
    // The object lives on between questions; without this an earlier OK would turn a later Storno
    // into a confirmation.
    confirmed_ = false;
    session_.ui.runModal(*this);
    return confirmed_;
}

void TfPocet1::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs at each showing, so a repeated question starts in the count again and not where the
    // last one ended.
    pocet_->setFocus(Qt::OtherFocusReason);
}

double TfPocet1::pocet() const {
    // The getters read the edits directly. Their values are the answer after a confirmed run,
    // until the next run presets them.
    return pocet_->value();
}

double TfPocet1::cena() const {
    return cena_->value();
}

double TfPocet1::dph() const {
    return dph_->value();
}

bool AskCountPriceVat(TfPocet1& dialog, double vatRate) {
    return dialog.run(vatRate);
}

}  // namespace karmo
