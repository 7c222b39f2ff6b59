#pragma once

#include <QDate>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

#include "core/base/form_dialog.h"
#include "core/dialogs/ui_count_price_vat_dialog.h"

namespace karmo {

class Interaction;
class Session;

// Small modal questions, each one function. Every dialog runs through session.ui.runModal (or
// ui.runModal), so a test answers it with a script. Numbers are typed into TFnpNumericEdit.
// Dialog object names: "fPocet" (count), "fPocet1" (count, price, VAT), "fPocet2" (number, percent,
// integer, choice, month, kind of case), "fBox" (password and short text), "fFmtDialog" (text
// message), "fZprava" (self-closing message).

// The count dialog "Zadejte počet" with one numeric edit `pocet` of `decimals` decimals preset to
// `initial`; Up adds 1, Down subtracts 1 while the value is at least 1. The typed value after OK
// or Enter, 0 after Storno or Esc, `initial` when the window was closed otherwise.
double AskCount(Session& session, int decimals, double initial);
// The same, wider, with `itemText` on the first line and on the second "zadejte počet:" when
// `hideStock`, else "stav na skl. kartě: " and the stock. The minus key works only with a
// `minValue` below 0.
double AskCountWithStock(Session& session, bool hideStock, const QString& itemText, int decimals,
                         double stock, double minValue, double initial);
// A number of `decimals` decimals, at least 0: the value after OK, -1 otherwise.
double AskNumber(Session& session, const QString& caption, const QString& prompt, int decimals,
                 double initial);
// A percentage of 2 decimals with the minus key (minimum -100): the value after OK, `initial`
// otherwise.
double AskPercent(Session& session, const QString& caption, const QString& prompt, double initial);
// A whole number of at least 0 preset to `value`: true after OK with `value` the typed number cut
// to a whole number; false with `value` unchanged otherwise.
bool AskInteger(Session& session, const QString& caption, const QString& prompt, int& value);
// What a choice gives back: the index of the chosen text among the items (-1 for a text typed
// that is no item) and the text itself.
struct Choice {
    int index = -1;
    QString text;
};
// A choice among `items` in an editable drop-down, the first preselected: the choice after OK,
// nothing otherwise.
std::optional<Choice> AskChoice(Session& session, const QString& caption, const QString& prompt,
                                const QStringList& items);
// A month and a year (2000 up to the current year), preset to the current month: the first day of
// the chosen month after OK, a null date otherwise.
QDate AskMonth(Session& session, const QString& caption, const QString& prompt);
// The kind of a new case by its two buttons "AMBULATNÍ" and "HOSPITALIZACE": "" (ambulant), "H"
// (hospitalisation) or "x" when the window was closed (Esc included) without a choice. Enter does
// nothing here.
QString AskAmbulantOrHospital(Session& session, const QString& caption, const QString& prompt);

// A one-line text in the box "fBox": `text` is the preset and receives what is in the edit however
// the box closes; `passwordChar` masks it (a null character shows it plainly); `maxLength` 1..255
// limits it (0: no limit). True after OK or Enter.
bool InputPassword(Interaction& ui, const QString& caption, const QString& prompt, QChar passwordChar,
                   QString& text, int maxLength);
// Pre-formatted text (columns kept by a fixed-pitch font of `fontSize` points) in a window
// `width` pixels wide; Esc closes it.
void ShowFormMessage(Interaction& ui, const QString& caption, const QString& text, int fontSize, int width);
// The same window sized to the text and placed at `left`, `top` of the screen, or moved to 20
// pixels inside its right or bottom border when it would not fit there.
void ShowFormMessageAt(Interaction& ui, const QString& caption, const QString& text, int fontSize, int top,
                       int left);
// Where ShowFormMessageAt puts a window of `window` size asked at `at` on a screen of `screen` size.
QPoint FormMessagePosition(const QPoint& at, const QSize& window, const QSize& screen);
// A message that closes itself after `milliseconds` (or by the user before that); the program waits
// for it without blocking its event loop.
void ShowTimedMessage(Interaction& ui, const QString& caption, const QString& text, int milliseconds);

// The long-lived dialog "Zadejte hodnoty" of a count (3 decimals), a unit price and a VAT rate,
// reused from one question to the next. The caller reads the three values after
// AskCountPriceVat returned true. Enter is OK, Esc Storno.
class TfPocet1 : public UiFormDialog<Ui::TfPocet1> {
    Q_OBJECT

  public:
    explicit TfPocet1(Session& session, QWidget* parent = nullptr);

    // Count 1, price 0, the VAT rate `vatRate` for a VAT payer (CurrentUser.PracticeVatPayer), else
    // 0 and not shown. True after OK or Enter; false after Storno, Esc or closing.
    bool run(double vatRate);

    double pocet() const;
    double cena() const;
    double dph() const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Session& session_;
    bool confirmed_ = false;
};

// The question of count, unit price and VAT rate in `dialog` (the program's one TfPocet1).
bool AskCountPriceVat(TfPocet1& dialog, double vatRate);

}  // namespace karmo
