#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

// Number, text and date routines shared by all money, report and file code. None keeps state and
// none touches the database. Amounts written into SQL are bound as values; the text forms below
// serve reports, files and what the user sees.
namespace karmo {

class Interaction;

// ---- Rounding ---------------------------------------------------------------------------------
// The scaled value is rounded to the nearest integer, exact halves to the even one, in extended
// precision. The offsets of the first two carry an amount that lies on a half step (or, through
// the binary representation, just below it) away from zero for positive amounts: 12.25 -> 12.3,
// 2.345 -> 2.35; for negative amounts they move halves towards plus infinity (-0.25 -> -0.2).

// Round(x * 10 + 0.01) / 10.
double RoundToTenth(double x);
// Round(x * 100 + 0.001) / 100.
double RoundToHundredth(double x);
// To a multiple of 0.5 by the fraction f of x, integer part and fraction taken towards zero:
// f >= 0.75 gives the integer part + 1, 0.25 <= f < 0.75 the integer part + 0.5, otherwise the
// integer part. A negative x therefore always gives its integer part; callers that must round
// negative totals use -RoundToHalf(-x).
double RoundToHalf(double x);
// x rounded to `decimals` places with no offset: an exact half goes to the even neighbour
// (0.25 with one decimal gives 0.2). Stock quantities use three decimals.
double RoundToDecimals(int decimals, double x);

// ---- Amount texts -----------------------------------------------------------------------------
// printf-style fixed texts ("%8.2f" and the like): right-aligned in the width, never cut, with the
// decimal separator of the default QLocale and no group separator. Exact binary halves round away
// from zero (0.125 -> "0.13"); a value that shows as zero shows without a minus sign.

// An amount raised to the next tenth, ignoring a fraction below a hundredth of a crown:
// y = x when Frac(10x) < 0.1, else x + 0.1; then Int(10y) / 10 as "%8.2f".
QString FormatRoundedUpTenth(double x);
// "%8.2f" of RoundToTenth(x).
QString FormatRoundedTenth(double x);
// "%8.2f" of RoundToHundredth(x).
QString FormatRoundedHundredth(double x);
// RoundToTenth(x) with two decimals, right-aligned in `width` characters.
QString FormatRoundedTenthWidth(int width, double x);
// "%8.3f" of x.
QString FormatThreeDecimals(double x);
// "%8.2f" of x.
QString FormatTwoDecimals(double x);
// "%<width>.<decimals>f" of x.
QString FormatFixed(int width, int decimals, double x);

// ---- Reals in texts ---------------------------------------------------------------------------

// The shortest general text of x (at most 15 significant digits) with a decimal point whatever
// the locale: fixed notation while it has at most 15 integer digits and |x| >= 0.00001, else
// scientific ("1E20", "1.5E-6"). Statements bind their values; this is the form of a real in
// exported files and texts that other programs read.
QString FloatToSqlText(double x);
// The first "," replaced by ".", then blanks and control characters trimmed at both ends.
QString DecimalCommaToPoint(const QString& text);
// The first "." replaced by "," (not trimmed).
QString DecimalPointToComma(const QString& text);
// The number in the text accepting either decimal separator (its first "," or "." is taken as
// the separator); 0 when the text is not a number.
double ParseFloatLenient(const QString& text);
// True when the text is a 64-bit signed integer (decimal digits with an optional sign, leading
// blanks allowed).
bool IsIntegerText(const QString& text);
// True when the text is a real written with the locale's decimal separator.
bool IsNumberText(const QString& text);
// The characters '0'..'9' of the text in their order; "0" when there are none.
QString ExtractDigits(const QString& text);

// ---- Fixed-width text (widths count characters) -----------------------------------------------

// The text cut to its first `length` characters, or followed by fill characters up to `length`.
QString PadRight(const QString& text, int length, QChar fill);
// The text cut to its first `length` characters, or preceded by fill characters up to `length`.
QString PadLeft(const QString& text, int length, QChar fill);
// The first `length` characters of the text.
QString TruncateText(const QString& text, int length);
// "A" when the integer value of the field is 1, else "N" (a NULL field gives "N").
QString FormatFlagAN(const QVariant& field);
// Every "|" replaced by CR LF.
QString ConvertPipesToLineBreaks(const QString& text);

// ---- Czech letters ----------------------------------------------------------------------------
// The stored search keys depend on exactly these letter sets, so they are not QString::toUpper.

// a-z to A-Z and š ť ž á č é ě í ď ň ř ú ý to their capitals; ó, ů and every other character stay.
QString UpperCaseCzech(const QString& text);
// A-Z to a-z and Š Ť Ž Á Č É Ě Í Ď Ň Ř Ú Ý to their small letters; Ó, Ů and every other
// character stay.
QString LowerCaseCzech(const QString& text);
// The Czech letters with diacritics (Š Ť Ž Á Č É Ě Í Ď Ň Ó Ř Ů Ú Ý and their small letters) replaced
// by their base letters; every other character from code 127 up is dropped.
QString RemoveDiacritics(const QString& text);
// An owner's phones as the card index and the documents show them: "tel1, tel2, fax: fax" with the
// empty parts left out and, without a fax, no trailing ", ".
QString OwnerPhoneText(const QString& tel1, const QString& tel2, const QString& fax);
// The phone line of a payer or customer block from an owner's phones (OwnerPhoneText): "tel.:" and
// the phones, a fax alone as it stands ("fax: 543"), empty for none. Every document that prints a
// client's phones takes its line from here.
QString PayerPhoneLine(const QString& ownerPhones);

// ---- Dates and times --------------------------------------------------------------------------
// Dates are typed "d.M.yyyy" (one or two digits for day and month, four for the year), times
// "h:m" or "h:m:s" (one or two digits each); blanks around the numbers are allowed. A blank
// masked edit ("  .  .    ") is not a date.

// The date of the text; an invalid QDate when the text is not one.
QDate DateFromText(const QString& text);
// The time of the text; an invalid QTime when the text is not one.
QTime TimeFromText(const QString& text);
// A date, optionally followed by blanks and a time (a date alone is that day at 00:00); an
// invalid QDateTime when the text is not one.
QDateTime DateTimeFromText(const QString& text);

// False without a message for an empty text; true for a date; otherwise the error box
// "Nesprávný formát data (dd.mm.yyyy)" and false.
bool ValidateDateText(Interaction& ui, const QString& text);
// The same for a time, with "Nesprávný formát casu (hh:mm) popř.(hh:mm:ss)".
bool ValidateTimeText(Interaction& ui, const QString& text);
// The same for a date and time, with "Nesprávný formát data (dd.mm.yyyy hh:ss)".
bool ValidateDateTimeText(Interaction& ui, const QString& text);

// The following day as "dd.mm.yyyy"; an empty text when the text is not a date.
QString NextDayText(const QString& dateText);
// The text followed by " 23:59:59".
QString EndOfDayText(const QString& dateText);
// The inclusive upper bound of a period ending on `date` (23:59:59 of that day), for binding.
QDateTime EndOfDay(const QDate& date);
// The number of days of the month (1..12) in the Gregorian year; 0 for another month number.
int DaysInMonth(int year, int month);

// ---- UTF-8 ------------------------------------------------------------------------------------
// Standard UTF-8 of any character: characters above U+FFFF are four bytes here and a surrogate
// pair in UTF-16. Malformed input is: a stray continuation byte, a lead byte that starts no
// sequence (C0, C1, F5..FF), a continuation byte outside 0x80-0xBF, a sequence cut off by the end
// of the input, an overlong form, or an encoded surrogate.

// Decodes `count` bytes of `src` into `dest` of `capacity` UTF-16 units including a terminating
// zero and returns the units written plus one. When the text does not fit, it is cut before the
// first character that would leave no room for the terminator. With no `dest`, only counts the
// units the whole text needs (plus one). Returns -1 for malformed input and 0 for an empty or
// absent `src` or a `dest` without room even for the terminator.
qsizetype ConvertUtf8ToUtf16(char16_t* dest, qsizetype capacity, const char* src, qsizetype count);
// Encodes `count` UTF-16 units of `src` into `dest` of `capacity` bytes including a terminating
// zero byte and returns the bytes written plus one. Stops before a character whose bytes would
// leave no room for the terminator, so the output never ends in a cut sequence. With no `dest`,
// counts the bytes the whole text needs (plus one). A lone surrogate is written as U+FFFD. An
// absent `src`, or a `dest` without room even for the terminator, gives 0.
qsizetype ConvertUtf16ToUtf8(char* dest, qsizetype capacity, const char16_t* src, qsizetype count);
// The text of the UTF-8 bytes; empty when they are malformed.
QString DecodeUtf8(const QByteArray& utf8);
// The UTF-8 bytes of the text.
QByteArray EncodeUtf8(const QString& text);

}  // namespace karmo
