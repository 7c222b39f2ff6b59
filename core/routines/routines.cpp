/*
 * Turns numbers, dates, Czech letters and Unicode text into the exact forms that reports, files
 * and search keys use, and reads typed text back. Decimal rounding is done by roundedScaled, and
 * the amount texts end in fixedText, which puts in the locale's separator last. Typed numbers go
 * the other way: they are brought to one separator, checked against a pattern in parseReal and
 * then converted. Typed dates and times are matched for their shape first and left to QDate and
 * QTime for the range. The two UTF converters can run twice, first without a buffer to learn the
 * size and then to fill it, as DecodeUtf8 and EncodeUtf8 do.
 */
#include "core/routines/routines.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <optional>
#include <vector>

#include "core/base/interaction.h"
#include "core/base/texts.h"

namespace karmo {

namespace {

// Rounds the scaled value in extended precision, exact halves to the even integer, so that the
// small offsets of the money roundings decide the ties. Adding 0.0 turns a rounded -0 into 0, so
// no "-0.00" follows.
double roundedScaled(long double scaled, double divisor) {
    // nearbyintl follows the floating-point rounding mode in force; halves go to the even integer
    // only under the default mode, to nearest.
    return static_cast<double>(std::nearbyintl(scaled)) / divisor + 0.0;
}

// Reads the default locale at each call, so formatting and parsing follow a later change of it
// together.
QString localeDecimalPoint() {
    return QLocale().decimalPoint();
}

// printf's "%<width>.<decimals>f" with the locale's decimal separator and no group separator.
QString fixedText(double value, int decimals, int width) {
    // QString::number writes with "." whatever the locale, so the only point in the text is the
    // separator and can be replaced below.
    QString text = QString::number(value, 'f', decimals);
    // A small negative value may round to nothing: -0.001 with two decimals gives "-0.00". The
    // minus goes only when zeros and the point are all that follows it, so "-0.01" keeps its sign.
    if (text.startsWith(u'-')) {
        bool allZero = true;
        for (qsizetype i = 1; i < text.size() && allZero; ++i)
            allZero = text[i] == u'0' || text[i] == u'.';
        if (allZero)
            text.remove(0, 1);
    }
    const QString point = localeDecimalPoint();
    if (point != QLatin1String("."))
        text.replace(u'.', point);
    // Pads but never cuts: a text longer than the width comes back whole and pushes the rest of
    // its column to the right.
    return text.rightJustified(width, u' ');
}

// Blanks and control characters, as a typed or pasted number may carry them.
QString trimControl(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Compares with the blank's code, so tabs and line ends go too, while a no-break space
    // (U+00A0) stays. A text of blanks alone ends with begin == end and gives an empty text.
    while (begin < end && text[begin].unicode() <= u' ')
        ++begin;
    while (end > begin && text[end - 1].unicode() <= u' ')
        --end;
    return text.mid(begin, end - begin);
}

// A real written with the given decimal separator: optional sign, digits with at most one
// separator, optional exponent; blanks around it are allowed, group separators are not.
std::optional<double> parseReal(const QString& text, const QString& separator) {
    QString plain = text;
    if (separator != QLatin1String(".")) {
        // A "." must be refused before the replacement; afterwards "1.5" and "1,5" would look the
        // same.
        if (plain.contains(u'.'))
            return std::nullopt;
        plain.replace(separator, QStringLiteral("."));
    }
    // At least one digit is required: "5." and ".5" pass, a separator alone does not. Two
    // separators fail here as well, since the replacement above changes all of them.
    static const QRegularExpression number(
        QStringLiteral("^ *[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)? *$"));
    if (!number.match(plain).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(plain.trimmed(), &ok);
    // The pattern sets no limit on size, so a text such as "1e999" gets this far and is refused
    // because it does not fit a double.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// One letter in both cases. UpperCaseCzech searches by `small` and LowerCaseCzech by `capital`, so
// a pair added to the table changes both directions.
struct CasePair {
    char16_t small;
    char16_t capital;
};

// The Czech letters whose case the search keys fold. Ó and Ů are deliberately missing.
constexpr CasePair kCzechCase[] = {
    {u'š', u'Š'}, {u'ť', u'Ť'}, {u'ž', u'Ž'}, {u'á', u'Á'}, {u'č', u'Č'}, {u'é', u'É'}, {u'ě', u'Ě'},
    {u'í', u'Í'}, {u'ď', u'Ď'}, {u'ň', u'Ň'}, {u'ř', u'Ř'}, {u'ú', u'Ú'}, {u'ý', u'Ý'},
};

// A letter with its diacritic and the plain letter RemoveDiacritics puts in its place.
struct BaseLetter {
    char16_t letter;
    char16_t base;
};

// Unlike kCzechCase this table has Ó and Ů, so the order of the two steps shows in a key: "ů"
// stripped first and then capitalised gives "U", capitalised first and then stripped gives "u".
constexpr BaseLetter kBaseLetters[] = {
    {u'Š', u'S'}, {u'Ť', u'T'}, {u'Ž', u'Z'}, {u'Á', u'A'}, {u'Č', u'C'}, {u'É', u'E'},
    {u'Ě', u'E'}, {u'Í', u'I'}, {u'Ď', u'D'}, {u'Ň', u'N'}, {u'Ó', u'O'}, {u'Ř', u'R'},
    {u'Ů', u'U'}, {u'Ú', u'U'}, {u'Ý', u'Y'}, {u'š', u's'}, {u'ť', u't'}, {u'ž', u'z'},
    {u'á', u'a'}, {u'č', u'c'}, {u'é', u'e'}, {u'ě', u'e'}, {u'í', u'i'}, {u'ď', u'd'},
    {u'ň', u'n'}, {u'ó', u'o'}, {u'ř', u'r'}, {u'ů', u'u'}, {u'ú', u'u'}, {u'ý', u'y'},
};

// Returns the validity, not whether a message was shown: an empty text and a wrong one both give
// false, and only the wrong one brings up the box.
bool showsFailure(Interaction& ui, const QString& text, bool valid, const char* message) {
    if (text.isEmpty())
        return false;
    if (!valid)
        ui.message(Severity::Error, tr(message));
    return valid;
}

// The decoding of one UTF-8 character at `at`: its code point and its length in bytes, or a
// length of -1 when the bytes there are malformed.
struct Utf8Char {
    char32_t code = 0;
    int length = -1;
};

// `at` must be below `count`, because the lead byte is read before any length check. The lead
// gives the length and its own payload bits; each continuation byte then adds six bits. C5 A1
// gives 5, then 5 * 64 + 33 = 353, which is U+0161 "š".
Utf8Char decodeUtf8Char(const unsigned char* bytes, qsizetype count, qsizetype at) {
    const unsigned char lead = bytes[at];
    if (lead < 0x80)
        return {lead, 1};
    int length;
    char32_t code;
    char32_t smallest;
    if (lead < 0xC2) {  // a continuation byte, or the lead of an overlong two-byte form
        return {};
    } else if (lead < 0xE0) {
        length = 2, code = lead & 0x1F, smallest = 0x80;
    } else if (lead < 0xF0) {
        length = 3, code = lead & 0x0F, smallest = 0x800;
    } else if (lead < 0xF5) {
        length = 4, code = lead & 0x07, smallest = 0x10000;
    } else {
        return {};
    }
    // Checked before the loop, so that a sequence cut off by the end of the input is never read
    // past it.
    if (count - at < length)
        return {};
    for (int k = 1; k < length; ++k) {
        const unsigned char next = bytes[at + k];
        if ((next & 0xC0) != 0x80)
            return {};
        code = (code << 6) | (next & 0x3F);
    }
    // Refuses what has well-formed bytes but no valid value: E0 80 80 is an overlong 0, ED A0 80
    // the surrogate D800, and F4 90 80 80 gives 0x110000, above the last code point.
    if (code < smallest || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return {};
    return {code, length};
}

}  // namespace

// ---- Rounding ---------------------------------------------------------------------------------

double RoundToTenth(double x) {
    // The long double factor keeps the product in extended precision. The offset also lifts values
    // slightly under a half step: 0.2495 becomes 2.495 + 0.01 = 2.505, rounds to 3 and gives 0.3.
    return roundedScaled(x * 10.0L + 0.01L, 10.0);
}

double RoundToHundredth(double x) {
    // The offset is a thousandth of a hundredth, enough to outweigh the binary error of a typed
    // amount: 1.005 is stored just below itself, yet 100.5 + 0.001 rounds to 101 and gives 1.01.
    return roundedScaled(x * 100.0L + 0.001L, 100.0);
}

double RoundToHalf(double x) {
    // Adding 0.0 turns the -0 that trunc gives for -0.3 into 0. The fraction keeps the sign of x,
    // so a negative one passes neither test below. For 7.3 the parts are 7 and 0.3, giving 7.5;
    // 7.8 gives 8.
    const double whole = std::trunc(x) + 0.0;
    const double fraction = x - whole;
    if (fraction >= 0.75)
        return whole + 1.0;
    if (fraction >= 0.25)
        return whole + 0.5;
    return whole;
}

double RoundToDecimals(int decimals, double x) {
    // A negative count is taken as 0, and the upper limit keeps the divisor at 1E255 or less,
    // within the range of a double.
    decimals = qBound(0, decimals, 255);
    long double scaled = x;
    double divisor = 1.0;
    for (int i = 0; i < decimals; ++i) {
        scaled *= 10.0L;
        divisor *= 10.0;
    }
    // Beyond 2^63 the scaled value has no fraction left to round.
    if (!(std::fabs(scaled) < 9223372036854775808.0L))
        return x;
    return roundedScaled(scaled, divisor);
}

// ---- Amount texts -----------------------------------------------------------------------------

QString FormatRoundedUpTenth(double x) {
    // 12.34 has 123.4 tenths; the fraction 0.4 adds a tenth, and 12.44 is cut to 12.40. For 12.305
    // the fraction 0.05 is ignored and 12.30 remains. A negative x always has a fraction below
    // 0.1, so it is only cut towards zero: -12.34 gives -12.30.
    const long double tenths = x * 10.0L;
    const long double y = tenths - std::truncl(tenths) < 0.1L ? static_cast<long double>(x) : x + 0.1L;
    return fixedText(static_cast<double>(std::truncl(y * 10.0L)) / 10.0, 2, 8);
}

QString FormatRoundedTenth(double x) {
    // The second decimal is always 0, as the value is already a whole number of tenths: 12.25
    // shows as "12.30" after three blanks.
    return fixedText(RoundToTenth(x), 2, 8);
}

QString FormatRoundedHundredth(double x) {
    return fixedText(RoundToHundredth(x), 2, 8);
}

QString FormatRoundedTenthWidth(int width, double x) {
    return fixedText(RoundToTenth(x), 2, width);
}

QString FormatThreeDecimals(double x) {
    return fixedText(x, 3, 8);
}

QString FormatTwoDecimals(double x) {
    // No offset is added here, so the stored binary value decides: 1.005 shows as 1.00, while
    // FormatRoundedHundredth shows 1.01.
    return fixedText(x, 2, 8);
}

QString FormatFixed(int width, int decimals, double x) {
    return fixedText(x, decimals, width);
}

// ---- Reals in texts ---------------------------------------------------------------------------

QString FloatToSqlText(double x) {
    // NaN and the infinities have no digits or exponent to take apart, so they must leave before
    // the text is split below.
    if (std::isnan(x))
        return QStringLiteral("NAN");
    if (std::isinf(x))
        return x > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (x == 0)
        return QStringLiteral("0");

    // Fifteen significant digits and the decimal exponent of the first one.
    QString scientific = QString::number(std::fabs(x), 'e', 14);
    // 1234.5 is written "1.23450000000000e+03": the exponent is 3 and the digits, without the
    // point and the closing zeros, are "12345".
    const qsizetype e = scientific.indexOf(u'e');
    const int exponent = scientific.mid(e + 1).toInt();
    QString digits = scientific.left(e).remove(u'.');
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);

    QString text;
    // The exponent is read after the rounding to fifteen digits, so 999999999999999.9 counts as
    // 1E15 and takes the scientific form. Exponent 14 is the last with at most fifteen integer
    // digits.
    if (exponent < 15 && exponent >= -5) {
        if (exponent >= 0) {
            // Puts back integer zeros dropped with the closing ones: 1200 has the digits "12" and
            // exponent 3, so it is filled up to four characters.
            const QString whole = digits.left(exponent + 1).leftJustified(exponent + 1, u'0');
            const QString fraction = digits.mid(exponent + 1);
            text = fraction.isEmpty() ? whole : whole + u'.' + fraction;
        } else {
            // 0.00123 has exponent -3, so two zeros stand between the point and "123".
            text = QStringLiteral("0.") + QString(-exponent - 1, u'0') + digits;
        }
    } else {
        text = digits.left(1);
        if (digits.size() > 1)
            text += u'.' + digits.mid(1);
        text += u'E' + QString::number(exponent);
    }
    return x < 0 ? u'-' + text : text;
}

QString DecimalCommaToPoint(const QString& text) {
    QString result = text;
    // Only the first comma changes, so "1,2,3" becomes "1.2,3" and stays unreadable as a number
    // instead of turning into another one.
    const qsizetype comma = result.indexOf(u',');
    if (comma >= 0)
        result[comma] = u'.';
    return trimControl(result);
}

QString DecimalPointToComma(const QString& text) {
    QString result = text;
    const qsizetype point = result.indexOf(u'.');
    if (point >= 0)
        result[point] = u',';
    return result;
}

double ParseFloatLenient(const QString& text) {
    // The text is brought to the locale's separator, the one parseReal is then given. Group
    // separators are not understood: with a decimal comma "1.234,5" becomes "1,234,5", has two
    // separators and gives 0. A result of 0 therefore does not tell a typed zero from a wrong
    // text.
    const QString point = localeDecimalPoint();
    const QString normalised =
        point == QLatin1String(".") ? DecimalCommaToPoint(text) : DecimalPointToComma(text);
    return parseReal(normalised, point).value_or(0.0);
}

bool IsIntegerText(const QString& text) {
    static const QRegularExpression integer(QStringLiteral("^ *[+-]?[0-9]+$"));
    if (!integer.match(text).hasMatch())
        return false;
    bool ok = false;
    // The pattern admits any number of digits; this conversion refuses what exceeds 64 bits, such
    // as "9223372036854775808".
    text.trimmed().toLongLong(&ok, 10);
    return ok;
}

bool IsNumberText(const QString& text) {
    // Stricter than ParseFloatLenient: with a decimal comma "1.5" is no number here, though that
    // function reads it as 1.5.
    return parseReal(text, localeDecimalPoint()).has_value();
}

QString ExtractDigits(const QString& text) {
    QString digits;
    for (const QChar c : text) {
        // Compares with the ASCII digits only, and leading zeros stay: "007/a" gives "007".
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    return digits.isEmpty() ? QStringLiteral("0") : digits;
}

// ---- Fixed-width text -------------------------------------------------------------------------

QString PadRight(const QString& text, int length, QChar fill) {
    // QString::left returns the whole text for a negative length, so without this a negative width
    // would cut nothing.
    length = qMax(length, 0);
    if (text.size() >= length)
        return text.left(length);
    return text + QString(length - text.size(), fill);
}

QString PadLeft(const QString& text, int length, QChar fill) {
    length = qMax(length, 0);
    // A text that is too long loses its end here too, not its beginning: "12345" in three
    // characters gives "123".
    if (text.size() >= length)
        return text.left(length);
    return QString(length - text.size(), fill) + text;
}

QString TruncateText(const QString& text, int length) {
    // The limit at 0 makes a negative length give an empty text; left alone would return all of
    // it.
    return text.left(qMax(length, 0));
}

QString FormatFlagAN(const QVariant& field) {
    return field.toInt() == 1 ? QStringLiteral("A") : QStringLiteral("N");
}

QString ConvertPipesToLineBreaks(const QString& text) {
    QString result = text;
    return result.replace(u'|', QStringLiteral("\r\n"));
}

// ---- Czech letters ----------------------------------------------------------------------------

QString UpperCaseCzech(const QString& text) {
    QString result = text;
    for (QChar& c : result) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z') {
            c = QChar(u - (u'a' - u'A'));
            continue;
        }
        // A letter found in no pair leaves the loop unchanged, so the result has as many
        // characters as the text.
        for (const CasePair& pair : kCzechCase) {
            if (u == pair.small) {
                c = QChar(pair.capital);
                break;
            }
        }
    }
    return result;
}

QString LowerCaseCzech(const QString& text) {
    QString result = text;
    for (QChar& c : result) {
        const char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z') {
            c = QChar(u + (u'a' - u'A'));
            continue;
        }
        for (const CasePair& pair : kCzechCase) {
            if (u == pair.capital) {
                c = QChar(pair.small);
                break;
            }
        }
    }
    return result;
}

QString RemoveDiacritics(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Works on single UTF-16 units. Both halves of a surrogate pair are above 127 and in no
        // table, so such a character disappears whole; a combining mark is dropped while its base
        // letter stays. The result can be shorter than the text.
        if (u < 127) {
            result += c;
            continue;
        }
        for (const BaseLetter& letter : kBaseLetters) {
            if (u == letter.letter) {
                result += QChar(letter.base);
                break;
            }
        }
    }
    return result;
}

// ---- Dates and times --------------------------------------------------------------------------

QDate DateFromText(const QString& text) {
    static const QRegularExpression date(
        QStringLiteral("^ *([0-9]{1,2}) *\\. *([0-9]{1,2}) *\\. *([0-9]{4}) *$"));
    const QRegularExpressionMatch m = date.match(text);
    if (!m.hasMatch())
        return {};
    // The pattern checks only the shape; QDate refuses days that do not exist, so "31.2.2024"
    // gives an invalid date.
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

QTime TimeFromText(const QString& text) {
    static const QRegularExpression time(
        QStringLiteral("^ *([0-9]{1,2}) *: *([0-9]{1,2})(?: *: *([0-9]{1,2}))? *$"));
    const QRegularExpressionMatch m = time.match(text);
    if (!m.hasMatch())
        return {};
    // Without seconds the third group is empty and toInt gives 0. Hours and minutes out of range,
    // as in "25:00", are refused by QTime.
    return QTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

QDateTime DateTimeFromText(const QString& text) {
    // Only splits the text: at least one blank must stand between the year and the time, and
    // whatever follows is judged by TimeFromText.
    static const QRegularExpression split(
        QStringLiteral("^( *[0-9]{1,2} *\\. *[0-9]{1,2} *\\. *[0-9]{4})(?: +(.*))?$"));
    const QRegularExpressionMatch m = split.match(text);
    if (!m.hasMatch())
        return {};
    const QDate date = DateFromText(m.captured(1));
    const QString timeText = m.captured(2);
    const QTime time = timeText.trimmed().isEmpty() ? QTime(0, 0) : TimeFromText(timeText);
    // A time that was typed but is wrong spoils the whole value; it does not fall back to midnight
    // as a missing one does.
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

bool ValidateDateText(Interaction& ui, const QString& text) {
    return showsFailure(ui, text, DateFromText(text).isValid(), "Nesprávný formát data (dd.mm.yyyy)");
}

bool ValidateTimeText(Interaction& ui, const QString& text) {
    return showsFailure(ui, text, TimeFromText(text).isValid(),
                        "Nesprávný formát casu (hh:mm) popř.(hh:mm:ss)");
}

bool ValidateDateTimeText(Interaction& ui, const QString& text) {
    return showsFailure(ui, text, DateTimeFromText(text).isValid(),
                        "Nesprávný formát data (dd.mm.yyyy hh:ss)");
}

QString NextDayText(const QString& dateText) {
    const QDate date = DateFromText(dateText);
    // In Qt's format "MM" is the month and "mm" would be minutes. addDays carries over months and
    // years: "31.12.2023" gives "01.01.2024".
    return date.isValid() ? date.addDays(1).toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString EndOfDayText(const QString& dateText) {
    // The text is not checked, so an empty one gives just the time. After a valid date the result
    // is a text DateTimeFromText can read.
    return dateText + QStringLiteral(" 23:59:59");
}

QDateTime EndOfDay(const QDate& date) {
    return QDateTime(date, QTime(23, 59, 59));
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    // The leap day follows the Gregorian rule: February has 29 days in 2024 and 28 in 1900.
    return kDays[month - 1] + (month == 2 && QDate::isLeapYear(year) ? 1 : 0);
}

// ---- UTF-8 ------------------------------------------------------------------------------------

qsizetype ConvertUtf8ToUtf16(char16_t* dest, qsizetype capacity, const char* src, qsizetype count) {
    // Ends the buffer at once, so that it holds an empty text even when the function returns 0
    // below.
    if (dest && capacity > 0)
        dest[0] = 0;
    if (!src || count <= 0 || (dest && capacity <= 0))
        return 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(src);
    qsizetype units = 0;
    for (qsizetype at = 0; at < count;) {
        const Utf8Char c = decodeUtf8Char(bytes, count, at);
        // Only bytes that are reached are judged: when the buffer fills up earlier, the result is
        // a positive count even if malformed bytes follow. On -1 the buffer keeps what was decoded
        // before the fault, terminated.
        if (c.length < 0) {
            if (dest)
                dest[units] = 0;
            return -1;
        }
        const int needed = c.code > 0xFFFF ? 2 : 1;
        if (dest) {
            // One unit stays reserved for the terminator, and a pair that does not fit is left out
            // whole, never halved.
            if (units + needed > capacity - 1)
                break;
            if (needed == 2) {
                // U+1F600 less 0x10000 is 0xF600; its upper ten bits 0x3D give D83D and its lower
                // ten bits 0x200 give DE00.
                dest[units] = char16_t(0xD800 + ((c.code - 0x10000) >> 10));
                dest[units + 1] = char16_t(0xDC00 + ((c.code - 0x10000) & 0x3FF));
            } else {
                dest[units] = char16_t(c.code);
            }
        }
        units += needed;
        at += c.length;
    }
    if (dest)
        dest[units] = 0;
    return units + 1;
}

qsizetype ConvertUtf16ToUtf8(char* dest, qsizetype capacity, const char16_t* src, qsizetype count) {
    // Unlike the decoder, a count of 0 with a `src` present goes on and returns 1 for the
    // terminator, which EncodeUtf8 depends on. An absent `src` returns before anything is written
    // to `dest`.
    if (!src || (dest && capacity <= 0))
        return 0;
    qsizetype written = 0;
    for (qsizetype at = 0; at < count;) {
        char32_t code = src[at];
        int units = 1;
        // The bound on at + 1 comes first, so a high surrogate in the last unit does not read past
        // the input and falls to the replacement below.
        if (code >= 0xD800 && code <= 0xDBFF && at + 1 < count && src[at + 1] >= 0xDC00 &&
            src[at + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (src[at + 1] - 0xDC00);
            units = 2;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = 0xFFFD;
        }
        // The limits are those of 7, 11 and 16 payload bits. The counting pass uses the same
        // length, so both passes agree on the size.
        const int length = code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
        if (dest) {
            if (written + length > capacity - 1)
                break;
            char* out = dest + written;
            switch (length) {
                case 1:
                    out[0] = char(code);
                    break;
                case 2:
                    // The reverse of decodeUtf8Char: "š", 0x161, splits into 5 and 0x21 and gives
                    // C5 A1.
                    out[0] = char(0xC0 | (code >> 6));
                    out[1] = char(0x80 | (code & 0x3F));
                    break;
                case 3:
                    out[0] = char(0xE0 | (code >> 12));
                    out[1] = char(0x80 | ((code >> 6) & 0x3F));
                    out[2] = char(0x80 | (code & 0x3F));
                    break;
                default:
                    out[0] = char(0xF0 | (code >> 18));
                    out[1] = char(0x80 | ((code >> 12) & 0x3F));
                    out[2] = char(0x80 | ((code >> 6) & 0x3F));
                    out[3] = char(0x80 | (code & 0x3F));
                    break;
            }
        }
        written += length;
        at += units;
    }
    if (dest)
        dest[written] = 0;
    return written + 1;
}

QString DecodeUtf8(const QByteArray& utf8) {
    const qsizetype needed = ConvertUtf8ToUtf16(nullptr, 0, utf8.constData(), utf8.size());
    // Covers malformed input (-1), no input (0) and a lone terminator (1). The check must precede
    // the buffer, whose size cannot be negative.
    if (needed <= 1)
        return {};
    std::vector<char16_t> buffer(needed);
    ConvertUtf8ToUtf16(buffer.data(), needed, utf8.constData(), utf8.size());
    // The terminator is in the count but not in the text, hence needed - 1.
    return QString::fromUtf16(buffer.data(), needed - 1);
}

QByteArray EncodeUtf8(const QString& text) {
    const auto* units = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype needed = ConvertUtf16ToUtf8(nullptr, 0, units, text.size());
    // The bytes may start uninitialised because the second pass over the same text writes exactly
    // `needed` of them, the terminator included; chop then removes that one. An empty text needs 1
    // and ends empty.
    QByteArray bytes(needed, Qt::Uninitialized);
    ConvertUtf16ToUtf8(bytes.data(), needed, units, text.size());
    bytes.chop(1);
    return bytes;
}

QString OwnerPhoneText(const QString& tel1, const QString& tel2, const QString& fax) {
    QString phones;
    if (!tel1.isEmpty())
        phones += tel1 + QStringLiteral(", ");
    if (!tel2.isEmpty())
        phones += tel2 + QStringLiteral(", ");
    // Each phone leaves ", " behind it, which separates it from the fax. Without a fax the last
    // one is cut off: "A, B, " becomes "A, B". With no parts at all there is nothing to cut.
    if (!fax.isEmpty())
        phones += QStringLiteral("fax: ") + fax;
    else if (phones.size() > 2)
        phones.chop(2);
    return phones;
}

// Recognises a fax alone by the exact "fax: " that OwnerPhoneText writes, so the two literals must
// change together.
QString PayerPhoneLine(const QString& ownerPhones) {
    if (ownerPhones.isEmpty())
        return {};
    // Without a phone the text begins with the fax's own label, which needs no "tel.:" before it.
    if (ownerPhones.startsWith(QLatin1String("fax: ")))
        return ownerPhones;
    return tr("tel.:") + ownerPhones;
}

}  // namespace karmo
