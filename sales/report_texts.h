#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "core/report/report_model.h"

// What the printed lists and notes of the sales documents share: the amounts as their columns
// print them, the herd test, the page footer with the imprint, and the bounds of a period.
namespace karmo {

class Session;
class Sql;

// A patient of this species is a herd: its breed is the farm, its name the stable.
bool IsHerdPatient(const QString& species);

// An amount in a money column: two decimals, nothing else ("######0.00").
QString MoneyText(double x);
// An amount right-aligned in `width` characters with two decimals ("%9.2f" for 9).
QString AmountText(double x, int width);
// A VAT rate as it is stored: "21", "9,5".
QString RateText(double rate);
// The text without its leading blanks.
QString WithoutLeadingBlanks(const QString& text);

// The page footer of the lists: the imprint centred in small type and "Strana:" with the page
// number at the right.
ReportBand ImprintPageFooter(const QString& imprint, double width);

// The first and the last moment of a period of whole days, for a condition
// "datum >= :from AND datum < :until" (a visit at 23:59:59.5 of the last day is in it).
QDateTime PeriodStart(const QDate& from);
QDateTime PeriodUntil(const QDate& to);
// Binds the period of a list (:from, :until as above) and, when the list shows only the current
// user's documents (`own`), the user (:user).
void BindListPeriod(Sql& sql, const Session& session, const QDate& from, const QDate& to, bool own);

}  // namespace karmo
