#include "core/dialogs/input_dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QProxyStyle>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <utility>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/grid/numeric_edit.h"
#include "core/routines/routines.h"

// The small dialogs below keep the translation contexts of their texts ("TfPocet", not
// "karmo::TfPocet"), so their Designer classes are outside the namespace.
#include "core/dialogs/ui_count_dialog.h"
#include "core/dialogs/ui_formatted_message_dialog.h"
#include "core/dialogs/ui_text_box_dialog.h"
#include "core/dialogs/ui_timed_message_dialog.h"
#include "core/dialogs/ui_value_dialog.h"

namespace karmo {

namespace {

// Dialogs are centred on the window the user is working in.
QWidget* owner() {
    return QApplication::activeWindow();
}

// The shortest text of a number, with the workstation's decimal separator.
QString shortNumberText(double x) {
    QString text = FloatToSqlText(x);
    const QString point = QLocale().decimalPoint();
    if (!point.isEmpty())
        text.replace(QChar(u'.'), point.at(0));
    return text;
}

// ---- TfPocet: the count ----------------------------------------------------------------------

class TfPocet : public UiFormDialog<::Ui::TfPocet> {
  public:
    enum class Outcome { Closed, Ok, Cancelled };

    explicit TfPocet(QWidget* parent) : UiFormDialog(parent) {
        // Esc is Storno: it gives 0, where closing the window keeps the initial value.
        setEscapeKey(EscapeKey::CancelButton);
        setCancelButton(ui.StornoBtn);
        ui.pocet->installEventFilter(this);
        connect(ui.OKBtn, &QPushButton::clicked, this, [this] { finish(Outcome::Ok); });
        connect(ui.StornoBtn, &QPushButton::clicked, this, [this] { finish(Outcome::Cancelled); });
    }

    // The ask functions fill and read the widgets.
    using UiFormDialog::ui;
    Outcome outcome = Outcome::Closed;

    // The second line: "zadejte počet:" when `hideStock`, else the stock.
    void showStockLine(bool hideStock, double stock) {
        stockLine_ = {hideStock, stock};
        ui.Label2->setText(hideStock ? QCoreApplication::translate("TfPocet", "zadejte počet:")
                                     : QCoreApplication::translate("TfPocet", "stav na skl. kartě: ") +
                                           shortNumberText(stock));
    }

  protected:
    void retranslate() override {
        UiFormDialog::retranslate();
        if (stockLine_)
            showStockLine(stockLine_->first, stockLine_->second);
    }

    void showEvent(QShowEvent* event) override {
        UiFormDialog::showEvent(event);
        ui.pocet->setFocus(Qt::OtherFocusReason);
        ui.pocet->selectAll();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == ui.pocet && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up) {
                ui.pocet->setValue(ui.pocet->value() + 1);
                return true;
            }
            if (key == Qt::Key_Down) {
                if (ui.pocet->value() >= 1)
                    ui.pocet->setValue(ui.pocet->value() - 1);
                return true;
            }
        }
        return UiFormDialog::eventFilter(watched, event);
    }

  private:
    void finish(Outcome how) {
        outcome = how;
        if (how == Outcome::Ok)
            accept();
        else
            reject();
    }

    std::optional<std::pair<bool, double>> stockLine_;
};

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
        kindOfCase_ = true;
        ui.Button1->setDefault(false);
        setEnterKey(EnterKey::Ignored);
        nameKindsOfCase();
    }

  protected:
    void retranslate() override {
        // The caption is the caller's.
        const QString caption = windowTitle();
        UiFormDialog::retranslate();
        setWindowTitle(caption);
        if (kindOfCase_)
            nameKindsOfCase();
    }

    void showEvent(QShowEvent* event) override {
        UiFormDialog::showEvent(event);
        if (!ui.pocet->isHidden())
            ui.pocet->setFocus(Qt::OtherFocusReason);
        else if (!ui.ComboBox1->isHidden())
            ui.ComboBox1->setFocus(Qt::OtherFocusReason);
        else if (!ui.SpRok->isHidden())
            ui.SpRok->setFocus(Qt::OtherFocusReason);
    }

  private:
    void nameKindsOfCase() {
        ui.Button1->setText(QCoreApplication::translate("TfPocet2", "&AMBULATNÍ"));
        ui.Button2->setText(QCoreApplication::translate("TfPocet2", "&HOSPITALIZACE"));
    }

    bool kindOfCase_ = false;
};

// ---- TfBox: a password or a short text ---------------------------------------------------------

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

// ---- TfFmtDialog: pre-formatted text ------------------------------------------------------------

QString withLineBreaks(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar(u'\r'), QChar(u'\n'));
    return text;
}

QFont fixedPitchFont(int pointSize) {
    QFont font(QStringLiteral("Courier"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    if (pointSize > 0)
        font.setPointSize(pointSize);
    return font;
}

class TfFmtDialog : public UiFormDialog<::Ui::TfFmtDialog> {
  public:
    // The caption, the text and its font size are the caller's.
    TfFmtDialog(QWidget* parent, const QString& caption, const QString& text, int fontSize)
        : UiFormDialog(parent) {
        setWindowTitle(caption);
        ui.Label1->setText(withLineBreaks(text));
        ui.Label1->setFont(fixedPitchFont(fontSize));
    }

    // The height the text needs, at most most of the screen.
    int fittingHeight() const {
        const int screenHeight = QGuiApplication::primaryScreen()
                                     ? QGuiApplication::primaryScreen()->availableGeometry().height()
                                     : 768;
        return std::min(ui.Label1->sizeHint().height() + 12, screenHeight * 4 / 5);
    }
};

QSize screenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

// Windows' MulDiv: a * b / c rounded to the nearest integer.
int mulDiv(int a, int b, int c) {
    return c == 0 ? 0 : static_cast<int>(std::lround(double(a) * b / c));
}

// The self-closing message: sized by its font as the text needs, closed by a timer once shown.
class TfZprava : public UiFormDialog<::Ui::TfZprava> {
  public:
    TfZprava(QWidget* parent, const QString& caption, const QString& text, int milliseconds)
        : UiFormDialog(parent), milliseconds_(milliseconds) {
        // A plain title bar that stays on top: window flags are no Designer property.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
        setWindowTitle(caption);
        // The label's place and the window's size follow the text and the form's font.
        const QFontMetrics metrics(font());
        const int w = metrics.horizontalAdvance(
                          QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
                      52;
        const int h = metrics.height();
        const QString shown = withLineBreaks(text);
        const int lineBreaks = static_cast<int>(shown.count(QChar(u'\n')));
        ui.Label1->setText(shown);
        ui.Label1->move(mulDiv(8, w, 4), mulDiv(8, h, 8));
        ui.Label1->adjustSize();
        setFixedSize(ui.Label1->width() + ui.Label1->x() + 50,
                     std::max(mulDiv(10 * lineBreaks + 23, h, 8), ui.Label1->y() + ui.Label1->height()));
    }

  protected:
    void showEvent(QShowEvent* event) override {
        UiFormDialog::showEvent(event);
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
    return dialog.pressed == TfPocet2::Pressed::Button1 ? dialog.ui.pocet->value() : -1;
}

double AskPercent(Session& session, const QString& caption, const QString& prompt, double initial) {
    TfPocet2 dialog(owner());
    dialog.ask(caption, prompt);
    dialog.ui.pocet->show();
    dialog.ui.LProc->show();
    dialog.ui.pocet->setDecimals(2);
    dialog.ui.pocet->setMinValue(-100);
    dialog.ui.pocet->setValue(initial);
    session.ui.runModal(dialog);
    return dialog.pressed == TfPocet2::Pressed::Button1 ? dialog.ui.pocet->value() : initial;
}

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
    value = static_cast<int>(std::clamp(whole, double(INT_MIN), double(INT_MAX)));
    return true;
}

std::optional<Choice> AskChoice(Session& session, const QString& caption, const QString& prompt,
                                const QStringList& items) {
    TfPocet2 dialog(owner());
    dialog.ask(caption, prompt);
    dialog.ui.ComboBox1->show();
    dialog.ui.ComboBox1->addItems(items);
    dialog.ui.ComboBox1->setCurrentIndex(items.isEmpty() ? -1 : 0);
    session.ui.runModal(dialog);
    if (dialog.pressed != TfPocet2::Pressed::Button1)
        return std::nullopt;
    const QString text = dialog.ui.ComboBox1->currentText();
    const int current = dialog.ui.ComboBox1->currentIndex();
    if (current >= 0 && dialog.ui.ComboBox1->itemText(current) == text)
        return Choice{current, text};
    return Choice{dialog.ui.ComboBox1->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive), text};
}

QDate AskMonth(Session& session, const QString& caption, const QString& prompt) {
    const QDate today = session.clock.today();
    TfPocet2 dialog(owner());
    dialog.ask(caption, prompt);
    dialog.showMonth();
    dialog.ui.SpRok->setMaximum(std::max(today.year(), dialog.ui.SpRok->minimum()));
    dialog.ui.SpRok->setValue(today.year());
    dialog.ui.SpMes->setValue(today.month());
    session.ui.runModal(dialog);
    if (dialog.pressed != TfPocet2::Pressed::Button1)
        return {};
    return QDate(dialog.ui.SpRok->value(), dialog.ui.SpMes->value(), 1);
}

QString AskAmbulantOrHospital(Session& session, const QString& caption, const QString& prompt) {
    TfPocet2 dialog(owner());
    dialog.ask(caption, prompt);
    dialog.askKindOfCase();
    session.ui.runModal(dialog);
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

// ---- Text ------------------------------------------------------------------------------------------

bool InputPassword(Interaction& ui, const QString& caption, const QString& prompt, QChar passwordChar,
                   QString& text, int maxLength) {
    TfBox dialog(owner());
    dialog.ask(caption, prompt);
    dialog.setPasswordCharacter(passwordChar);
    dialog.ui.edit1->setMaxLength(maxLength > 0 ? std::min(maxLength, 255) : 32767);
    dialog.ui.edit1->setText(text);
    ui.runModal(dialog);
    text = dialog.ui.edit1->text();
    return dialog.confirmed;
}

void ShowFormMessage(Interaction& ui, const QString& caption, const QString& text, int fontSize, int width) {
    TfFmtDialog dialog(owner(), caption, text, fontSize);
    dialog.resize(width, dialog.fittingHeight());
    ui.runModal(dialog);
}

QPoint FormMessagePosition(const QPoint& at, const QSize& window, const QSize& screen) {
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
    Label2.setFont(fixedPitchFont(fontSize));
    Label2.setTextFormat(Qt::PlainText);
    const QSize window = Label2.sizeHint() + QSize(24, 24);
    dialog.resize(window);
    dialog.move(FormMessagePosition(QPoint(left, top), window, screenSize()));
    ui.runModal(dialog);
}

void ShowTimedMessage(Interaction& ui, const QString& caption, const QString& text, int milliseconds) {
    TfZprava dialog(owner(), caption, text, milliseconds);
    ui.runModal(dialog);
}

// ---- TfPocet1 ---------------------------------------------------------------------------------------

TfPocet1::TfPocet1(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    connect(ui.OKBtn, &QPushButton::clicked, this, [this] {
        confirmed_ = true;
        accept();
    });
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfPocet1::run(double vatRate) {
    const bool vatPayer = session_.CurrentUser.PracticeVatPayer;
    ui.dph->setValue(vatPayer ? vatRate : 0);
    ui.pocet->setValue(1);
    ui.cena->setValue(0);
    ui.LDph->setVisible(vatPayer);
    ui.dph->setVisible(vatPayer);
    confirmed_ = false;
    session_.ui.runModal(*this);
    return confirmed_;
}

void TfPocet1::showEvent(QShowEvent* event) {
    UiFormDialog::showEvent(event);
    ui.pocet->setFocus(Qt::OtherFocusReason);
}

double TfPocet1::pocet() const {
    return ui.pocet->value();
}

double TfPocet1::cena() const {
    return ui.cena->value();
}

double TfPocet1::dph() const {
    return ui.dph->value();
}

bool AskCountPriceVat(TfPocet1& dialog, double vatRate) {
    return dialog.run(vatRate);
}

}  // namespace karmo
