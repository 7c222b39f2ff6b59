#include "core/dialogs/formatted_message_dialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "core/base/form_dialog.h"
#include "core/base/interaction.h"

// The small dialogs keep the translation contexts of their texts ("TfFmtDialog", not
// "karmo::TfFmtDialog"), so their Designer classes are outside the namespace.
#include "core/dialogs/ui_formatted_message_dialog.h"
#include "core/dialogs/ui_timed_message_dialog.h"

namespace karmo {

namespace {

// Messages are centred on the window the user is working in.
QWidget* messageOwner() {
    return QApplication::activeWindow();
}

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

void ShowFormMessage(Interaction& ui, const QString& caption, const QString& text, int fontSize, int width) {
    TfFmtDialog dialog(messageOwner(), caption, text, fontSize);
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
    TfFmtDialog dialog(messageOwner(), caption, text, fontSize);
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
    TfZprava dialog(messageOwner(), caption, text, milliseconds);
    ui.runModal(dialog);
}

}  // namespace karmo
