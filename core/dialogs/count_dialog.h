#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace karmo {

class Interaction;
class Session;

// Small modal questions of a number or a choice, each one function. Every dialog runs through
// session.ui.runModal, so a test answers it with a script. Numbers are typed into
// TFnpNumericEdit. Dialog object names: "fPocet" (count), "fPocet2" (number, percent, integer,
// choice, month, kind of case).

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

}  // namespace karmo
