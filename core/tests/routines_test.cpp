/*
 * Checks the shared helpers for rounding, number and date texts, Czech letters, fixed widths and
 * UTF-8, mostly with tables of input and expected result run in a loop. Number texts depend on the
 * default locale of the whole process, so tests of them put a LocaleScope in place before the
 * first call and rely on its end to restore the old one. Rounding results are compared exactly, so
 * a helper must return the same double as the literal in the table.
 */
#include "core/routines/routines.h"

#include <gtest/gtest.h>
#include <QLocale>

#include <cmath>
#include <functional>
#include <vector>

#include "testing/scripted_interaction.h"

namespace karmo {
namespace {

// Number texts follow the workstation's locale; most cases run as on a Czech workstation.
class LocaleScope {
  public:
    // The old default is saved in the initialiser, before the body replaces it; the other way
    // round the destructor would restore the new locale.
    explicit LocaleScope(const QLocale& locale) : previous_(QLocale()) { QLocale::setDefault(locale); }
    // Runs also when a failed ASSERT leaves the test early, so the following tests do not inherit
    // the locale.
    ~LocaleScope() { QLocale::setDefault(previous_); }

  private:
    QLocale previous_;
};

// The decimal comma in the expected texts comes from this locale.
const QLocale kCzech(QLocale::Czech, QLocale::Czechia);

struct RoundCase {
    double x;
    double expected;
};

// A half goes towards plus infinity on both sides of zero: 12.25 gives 12.3, but -12.25 gives
// -12.2. Only beyond the half does a negative value move away from zero, as -12.26 does to -12.3.
TEST(RoundingTest, TenthsCarryHalvesUpWithTheOffset) {
    const RoundCase cases[] = {
        {12.25, 12.3},
        {12.24, 12.2},
        {12.35, 12.4},
        {0.05, 0.1},
        {-0.25, -0.2},  // the offset moves a negative half towards plus infinity
        {-12.25, -12.2},
        {-12.26, -12.3},
        {7.0, 7.0},
        // x.x49 plus the offset lands on a half; the stored double decides, not the even neighbour
        {0.449, 0.5},
        {1.349, 1.3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundToTenth(c.x), c.expected) << c.x;
}

// Halves go up as they do for tenths, so -2.345 gives -2.34. 99.999 shows the carry running
// through into the whole part.
TEST(RoundingTest, HundredthsCarryStoredHalvesUp) {
    const RoundCase cases[] = {
        // 2.345, 0.145 and 1.005 are stored just below the half
        {2.345, 2.35}, {0.145, 0.15},   {1.005, 1.01},   {2.344, 2.34},
        {1.004, 1.0},  {-2.345, -2.34}, {-2.346, -2.35}, {99.999, 100.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundToHundredth(c.x), c.expected) << c.x;
}

TEST(RoundingTest, HalvesByTheFractionTowardsZero) {
    const RoundCase cases[] = {
        {10.74, 10.5},
        {10.75, 11.0},
        {10.2, 10.0},
        {10.25, 10.5},
        {10.24, 10.0},
        {101.30, 101.5},
        {0.0, 0.0},
        // the fraction of a negative amount is negative: always the integer part
        {-1.8, -1.0},
        {-120.74, -120.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundToHalf(c.x), c.expected) << c.x;
}

// Unlike the two functions for tenths and hundredths, an exact half goes to the even neighbour:
// 2.5 gives 2 and 3.5 gives 4. The number of decimals is the first argument, the value the second.
TEST(RoundingTest, DecimalsRoundExactHalvesToEven) {
    const struct {
        int decimals;
        double x;
        double expected;
    } cases[] = {
        {1, 0.25, 0.2},
        {0, 3.5, 4.0},
        {0, 2.5, 2.0},
        {3, 1.2345, 1.234},
        {3, 1.2355, 1.236},
        {2, -0.125, -0.12},
        {2, 12.3456, 12.35},
        // stored just above the half
        {3, 0.0005, 0.001},
        // too large to have a fraction
        {0, 1e300, 1e300},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundToDecimals(c.decimals, c.x), c.expected) << c.decimals << " " << c.x;
}

// The tables above cannot catch this, because -0.0 and 0.0 compare as equal. A zero that kept its
// sign could come out as "-0" in a text.
TEST(RoundingTest, RoundedZeroHasNoSign) {
    EXPECT_FALSE(std::signbit(RoundToTenth(-0.01)));
    EXPECT_FALSE(std::signbit(RoundToHundredth(-0.001)));
    EXPECT_FALSE(std::signbit(RoundToDecimals(0, -0.4)));
    EXPECT_FALSE(std::signbit(RoundToHalf(-0.3)));
}

// Texts are right-aligned to eight characters with two or three decimals, or to the width given.
// Rounding up works from the hundredths: 12.31 goes to 12,40, while the 0.005 in 12.305 is too
// small to count.
TEST(AmountTextTest, FixedFormatsOnACzechWorkstation) {
    // Has to stand before the table, because the Format calls run while the table is being filled.
    LocaleScope czech(kCzech);
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        {FormatRoundedUpTenth(12.34), QStringLiteral("   12,40")},
        {FormatRoundedUpTenth(12.305), QStringLiteral("   12,30")},  // below a hundredth: ignored
        {FormatRoundedUpTenth(12.3), QStringLiteral("   12,30")},
        {FormatRoundedUpTenth(12.4), QStringLiteral("   12,40")},  // stored just below 12.4
        {FormatRoundedUpTenth(12.31), QStringLiteral("   12,40")},
        {FormatRoundedTenth(12.25), QStringLiteral("   12,30")},
        {FormatRoundedHundredth(2.345), QStringLiteral("    2,35")},
        {FormatRoundedTenthWidth(10, 5.55), QStringLiteral("      5,60")},
        {FormatRoundedTenthWidth(3, 5.55), QStringLiteral("5,60")},
        {FormatTwoDecimals(0.125), QStringLiteral("    0,13")},  // an exact half away from zero
        {FormatTwoDecimals(-12.5), QStringLiteral("  -12,50")},
        {FormatTwoDecimals(-0.001), QStringLiteral("    0,00")},
        {FormatTwoDecimals(1234567.891), QStringLiteral("1234567,89")},  // wider: not cut, no groups
        {FormatThreeDecimals(1.5), QStringLiteral("   1,500")},
        {FormatThreeDecimals(0.0625), QStringLiteral("   0,063")},
    };
    // The two-decimal format takes an exact half away from zero, 0.125 to 0,13, where
    // RoundToDecimals would go to the even 0.12. The two are not interchangeable.
    for (const auto& c : cases)
        EXPECT_EQ(c.text, c.expected);
}

// Only the separator changes with the locale; width and rounding stay.
TEST(AmountTextTest, FixedFormatsUseThePointWhereTheLocaleDoes) {
    LocaleScope c(QLocale::c());
    EXPECT_EQ(FormatTwoDecimals(12.5), QStringLiteral("   12.50"));
    EXPECT_EQ(FormatRoundedUpTenth(12.34), QStringLiteral("   12.40"));
}

// The Czech locale is set to show that it has no effect: SQL needs the point. Texts carry at most
// 15 significant digits, which turns 0.1 + 0.2 into 0.3. A number of 15 digits is still written in
// full; one of 16 is rounded and gets an exponent.
TEST(RealTextTest, FloatToSqlTextIsLocaleFreeShortestText) {
    LocaleScope czech(kCzech);
    const struct {
        double x;
        const char* expected;
    } cases[] = {
        {1234.5, "1234.5"},
        {0.1 + 0.2, "0.3"},
        {-12.75, "-12.75"},
        {100.0, "100"},
        {0.0, "0"},
        {-0.0, "0"},
        {1.0 / 3.0, "0.333333333333333"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1.23456789012346E15"},
        {1e20, "1E20"},
        {0.00001, "0.00001"},
        {0.0000015, "1.5E-6"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToSqlText(c.x), QString::fromLatin1(c.expected)) << c.x;
}

// Only the first separator is swapped, so "1,2,3" becomes "1.2,3". The way to the point also trims
// the text, the way to the comma leaves the blanks alone.
TEST(RealTextTest, SeparatorSwaps) {
    EXPECT_EQ(DecimalCommaToPoint(QStringLiteral(" 3,5 ")), QStringLiteral("3.5"));
    EXPECT_EQ(DecimalCommaToPoint(QStringLiteral("1,2,3")), QStringLiteral("1.2,3"));
    EXPECT_EQ(DecimalCommaToPoint(QStringLiteral("\t4,0\r\n")), QStringLiteral("4.0"));
    EXPECT_EQ(DecimalPointToComma(QStringLiteral(" 3.5.1 ")), QStringLiteral(" 3,5.1 "));
}

struct ParseCase {
    const char* text;
    double expected;
};

// Either separator is accepted under either locale, but not both in one text: digit groups, as in
// "1.234,5", give 0. An unreadable text gives 0 as well, so the result alone does not tell a bad
// text from a zero.
TEST(RealTextTest, ParseFloatLenientAcceptsEitherSeparator) {
    const ParseCase czechCases[] = {
        {"3,5", 3.5}, {"3.5", 3.5}, {" 3.5 ", 3.5}, {"-2,25", -2.25}, {"1e3", 1000.0},
        {",5", 0.5},  {"abc", 0.0}, {"", 0.0},      {"1.234,5", 0.0}, {"1 000", 0.0},
    };
    const ParseCase pointCases[] = {
        {"3,5", 3.5}, {"3.5", 3.5}, {" 3,5\t", 3.5}, {"1,234.5", 0.0}, {"x", 0.0},
    };
    {
        // The block ends the Czech scope before the next one starts, so the two do not overlap.
        LocaleScope czech(kCzech);
        for (const auto& c : czechCases)
            EXPECT_EQ(ParseFloatLenient(QString::fromUtf8(c.text)), c.expected) << c.text;
    }
    LocaleScope point(QLocale::c());
    for (const auto& c : pointCases)
        EXPECT_EQ(ParseFloatLenient(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// IsNumberText is stricter than ParseFloatLenient: on a Czech workstation "3.5" can be parsed but
// does not pass as a number. A blank in front is accepted, one between the digits is not.
TEST(RealTextTest, NumberAndIntegerChecks) {
    const struct {
        const char* text;
        bool integer;
        bool numberCzech;
        bool numberPoint;
    } cases[] = {
        {"123", true, true, true},
        {"+7", true, true, true},
        {" 42", true, true, true},
        {"-9223372036854775808", true, true, true},
        {"9223372036854775808", false, true, true},  // beyond 64 bits, still a real
        {"3,5", false, true, false},
        {"3.5", false, false, true},
        {"1e3", false, true, true},
        {"12a", false, false, false},
        {"", false, false, false},
        {"1 000", false, false, false},
        {"\xd9\xa3", false, false, false},  // an Arabic-Indic three is no digit here
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        // Checked once, outside the two scopes, as the table expects the same answer for either
        // locale.
        EXPECT_EQ(IsIntegerText(text), c.integer) << c.text;
        {
            LocaleScope czech(kCzech);
            EXPECT_EQ(IsNumberText(text), c.numberCzech) << c.text;
        }
        // Lasts to the end of this round of the loop, so the next round starts from the original
        // locale again.
        LocaleScope point(QLocale::c());
        EXPECT_EQ(IsNumberText(text), c.numberPoint) << c.text;
    }
}

// Digits are joined in their order whatever stands between them: "A-12/3" gives 123. A text
// without digits gives "0" and not an empty text. The long case has its digit at position 301, so
// the search must not stop at 255 characters.
TEST(RealTextTest, ExtractDigits) {
    EXPECT_EQ(ExtractDigits(QStringLiteral("A-12/3")), QStringLiteral("123"));
    EXPECT_EQ(ExtractDigits(QStringLiteral("bez čísel")), QStringLiteral("0"));
    EXPECT_EQ(ExtractDigits(QString()), QStringLiteral("0"));
    EXPECT_EQ(ExtractDigits(QString(300, u'x') + QStringLiteral("7")), QStringLiteral("7"));
}

// Padding is also cutting: a text longer than the width loses its end, for PadLeft too, so "12345"
// at width 3 gives "123" and not "345". Width counts characters and not bytes, which matters for
// Czech letters. TruncateText cuts but does not fill up.
TEST(FixedWidthTest, PaddingCutsOrFillsByCharacters) {
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        {PadRight(QStringLiteral("abc"), 5, u' '), QStringLiteral("abc  ")},
        {PadRight(QStringLiteral("abcdef"), 3, u' '), QStringLiteral("abc")},
        {PadRight(QStringLiteral("abc"), 3, u' '), QStringLiteral("abc")},
        {PadRight(QString(), 2, u'*'), QStringLiteral("**")},
        {PadRight(QStringLiteral("abc"), 0, u' '), QString()},
        {PadRight(QStringLiteral("žluť"), 6, u'.'), QStringLiteral("žluť..")},
        {PadLeft(QStringLiteral("7"), 3, u'0'), QStringLiteral("007")},
        {PadLeft(QStringLiteral("12345"), 3, u'0'), QStringLiteral("123")},  // keeps the first characters
        {PadLeft(QStringLiteral("kůň"), 5, u' '), QStringLiteral("  kůň")},
        {TruncateText(QStringLiteral("abcdef"), 3), QStringLiteral("abc")},
        {TruncateText(QStringLiteral("ab"), 5), QStringLiteral("ab")},
        {ConvertPipesToLineBreaks(QStringLiteral("a|b||c")), QStringLiteral("a\r\nb\r\n\r\nc")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, c.expected);
}

// The number 1 and the text "1" both give A. The other values tried, among them 2 and an empty
// variant, give N, so this is not a test for non-zero.
TEST(FixedWidthTest, FlagAN) {
    EXPECT_EQ(FormatFlagAN(1), QStringLiteral("A"));
    EXPECT_EQ(FormatFlagAN(QStringLiteral("1")), QStringLiteral("A"));
    EXPECT_EQ(FormatFlagAN(0), QStringLiteral("N"));
    EXPECT_EQ(FormatFlagAN(2), QStringLiteral("N"));
    EXPECT_EQ(FormatFlagAN(QVariant()), QStringLiteral("N"));
}

// The two strings are read in parallel: the letter at one place in the first must turn into the
// letter at the same place in the second, and back.
TEST(CzechLettersTest, EveryLetterOfTheSetChangesCase) {
    const QString small = QStringLiteral("abcdefghijklmnopqrstuvwxyzšťžáčéěíďňřúý");
    const QString capital = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZŠŤŽÁČÉĚÍĎŇŘÚÝ");
    for (qsizetype i = 0; i < small.size(); ++i) {
        EXPECT_EQ(UpperCaseCzech(small.mid(i, 1)), capital.mid(i, 1)) << small.mid(i, 1).toStdString();
        EXPECT_EQ(LowerCaseCzech(capital.mid(i, 1)), small.mid(i, 1)) << capital.mid(i, 1).toStdString();
    }
}

TEST(CzechLettersTest, LettersOutsideTheSetStay) {
    // ó and ů are outside the set on purpose: stored search keys were built without them.
    const QString outside = QStringLiteral("óůÓŮäöüßłĺľŕąęőűÄÖÜŁĹĽŔĄĘŐŰ0129 .,-§€\t");
    EXPECT_EQ(UpperCaseCzech(outside), outside);
    EXPECT_EQ(LowerCaseCzech(outside), outside);
    // A word can come out in mixed case, as "KůŇ" does. Such texts match the stored keys only
    // while both are made by the same rule.
    EXPECT_EQ(UpperCaseCzech(QStringLiteral("žluťoučký kůň")), QStringLiteral("ŽLUŤOUČKÝ KůŇ"));
    EXPECT_EQ(LowerCaseCzech(QStringLiteral("ŽLUŤOUČKÝ KŮŇ")), QStringLiteral("žluťoučký kŮň"));
}

// ó and ů lose their marks here, although the case functions leave them alone. Letters that are
// not in the Czech set are removed and not replaced by a base letter, so the result can be shorter
// than the text: "Ďábel & §" keeps its last blank but not the sign.
TEST(CzechLettersTest, RemoveDiacritics) {
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        {QStringLiteral("ŠŤŽÁČÉĚÍĎŇÓŘŮÚÝšťžáčéěíďňóřůúý"), QStringLiteral("STZACEEIDNORUUYstzaceeidnoruuy")},
        {QStringLiteral("Ďábel & §"), QStringLiteral("Dabel & ")},
        {QStringLiteral("äöüßł€\x7f"), QString()},  // every other character from 127 up is dropped
        {QStringLiteral("A-z 0~\t{}"), QStringLiteral("A-z 0~\t{}")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemoveDiacritics(c.text), c.expected) << c.text.toStdString();
}

// A date needs points and a four-digit year; leading zeros may be missing and blanks around the
// parts do no harm. A day that is not in the calendar gives an invalid date and is not moved to
// the next month.
TEST(DateTextTest, DatesAndTimesFromText) {
    const struct {
        const char* text;
        QDate expected;
    } dates[] = {
        {"01.02.2024", QDate(2024, 2, 1)},
        {"1.2.2024", QDate(2024, 2, 1)},
        {" 1 . 2 . 2024 ", QDate(2024, 2, 1)},
        {"29.02.2024", QDate(2024, 2, 29)},
        {"31.02.2024", QDate()},
        {"29.02.2100", QDate()},
        {"  .  .    ", QDate()},
        {"01.02.24", QDate()},
        {"01-02-2024", QDate()},
        {"2024-02-01", QDate()},
        {"00.01.2024", QDate()},
        {"01.13.2024", QDate()},
    };
    // Invalid dates compare as equal to each other, so QDate() in the table stands for "not
    // accepted".
    for (const auto& c : dates)
        EXPECT_EQ(DateFromText(QString::fromLatin1(c.text)), c.expected) << c.text;

    // Seconds are optional, minutes are not: "12" alone is refused.
    const struct {
        const char* text;
        QTime expected;
    } times[] = {
        {"08:30", QTime(8, 30)},
        {"8:30:15", QTime(8, 30, 15)},
        {"23:59:59", QTime(23, 59, 59)},
        {"24:00", QTime()},
        {"12:60", QTime()},
        {"12:30:60", QTime()},
        {"12", QTime()},
        {"  :  ", QTime()},
        {"12.30", QTime()},
    };
    for (const auto& c : times)
        EXPECT_EQ(TimeFromText(QString::fromLatin1(c.text)), c.expected) << c.text;

    EXPECT_EQ(DateTimeFromText(QStringLiteral("01.02.2024 10:30")),
              QDateTime(QDate(2024, 2, 1), QTime(10, 30)));
    // A date without a time means midnight. A time that is there but wrong makes the whole value
    // invalid and does not fall back to midnight.
    EXPECT_EQ(DateTimeFromText(QStringLiteral("1.2.2024")), QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
    EXPECT_FALSE(DateTimeFromText(QStringLiteral("01.02.2024 10:61")).isValid());
    EXPECT_FALSE(DateTimeFromText(QStringLiteral("01.02.202410:30")).isValid());
}

TEST(DateTextTest, ValidationShowsItsMessageOnlyForABadText) {
    using Validator = std::function<bool(Interaction&, const QString&)>;
    // These texts are compared character by character with what the user sees.
    const QString dateMessage = QStringLiteral("Nesprávný formát data (dd.mm.yyyy)");
    const QString timeMessage = QStringLiteral("Nesprávný formát casu (hh:mm) popř.(hh:mm:ss)");
    const QString dateTimeMessage = QStringLiteral("Nesprávný formát data (dd.mm.yyyy hh:ss)");
    // Empty text is refused without a message, while a single blank is already a bad text and gets
    // one. A caller therefore cannot take silence for success and has to look at the result.
    const struct {
        Validator validate;
        QString text;
        bool valid;
        QString message;  // empty: no message
    } cases[] = {
        {ValidateDateText, QString(), false, QString()},
        {ValidateDateText, QStringLiteral("31.02.2024"), false, dateMessage},
        {ValidateDateText, QStringLiteral("  .  .    "), false, dateMessage},
        {ValidateDateText, QStringLiteral(" "), false, dateMessage},
        {ValidateDateText, QStringLiteral("29.02.2024"), true, QString()},
        {ValidateTimeText, QString(), false, QString()},
        {ValidateTimeText, QStringLiteral("25:00"), false, timeMessage},
        {ValidateTimeText, QStringLiteral("07:05"), true, QString()},
        {ValidateTimeText, QStringLiteral("07:05:30"), true, QString()},
        {ValidateDateTimeText, QString(), false, QString()},
        {ValidateDateTimeText, QStringLiteral("01.02.2024 10:61"), false, dateTimeMessage},
        {ValidateDateTimeText, QStringLiteral("01.02.2024 10:30"), true, QString()},
    };
    for (const auto& c : cases) {
        // New for each case, so that messages of earlier cases are not counted.
        testing::ScriptedInteraction ui;
        EXPECT_EQ(c.validate(ui, c.text), c.valid) << c.text.toStdString();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(ui.messages.isEmpty()) << c.text.toStdString();
        } else {
            ASSERT_EQ(ui.messages.size(), 1) << c.text.toStdString();
            EXPECT_EQ(ui.messages[0].severity, Severity::Error);
            EXPECT_EQ(ui.messages[0].text, c.message);
        }
    }
}

// The input may lack leading zeros, the result has them: "1.3.2023" gives "02.03.2023". A day that
// does not exist gives an empty text. The end of a day is its last whole second.
TEST(DateTextTest, PeriodBounds) {
    EXPECT_EQ(NextDayText(QStringLiteral("31.12.2024")), QStringLiteral("01.01.2025"));
    EXPECT_EQ(NextDayText(QStringLiteral("28.02.2024")), QStringLiteral("29.02.2024"));
    EXPECT_EQ(NextDayText(QStringLiteral("1.3.2023")), QStringLiteral("02.03.2023"));
    EXPECT_EQ(NextDayText(QStringLiteral("31.02.2024")), QString());
    EXPECT_EQ(EndOfDayText(QStringLiteral("01.02.2024")), QStringLiteral("01.02.2024 23:59:59"));
    EXPECT_EQ(EndOfDay(QDate(2024, 2, 1)), QDateTime(QDate(2024, 2, 1), QTime(23, 59, 59)));
}

// Compared with QDate month by month. The years take in 1900 and 2100, which are divisible by four
// but not leap years, and 2000, which is one. A month outside 1..12 gives 0.
TEST(DateTextTest, DaysInMonthFollowsTheGregorianCalendar) {
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    for (int year = 1899; year <= 2101; ++year) {
        for (int month = 1; month <= 12; ++month)
            ASSERT_EQ(DaysInMonth(year, month), QDate(year, month, 1).daysInMonth()) << year << "-" << month;
    }
    EXPECT_EQ(DaysInMonth(2024, 0), 0);
    EXPECT_EQ(DaysInMonth(2024, 13), 0);
}

// Encoding always gives bytes here: half a surrogate pair becomes the replacement character
// U+FFFD, three bytes long. A whole pair becomes four bytes.
TEST(Utf8Test, EncodeAndDecodeText) {
    EXPECT_EQ(EncodeUtf8(QString(QChar(0x20AC))), QByteArray("\xE2\x82\xAC"));
    EXPECT_EQ(EncodeUtf8(QString::fromUcs4(U"\U0001F600", 1)), QByteArray("\xF0\x9F\x98\x80"));
    EXPECT_EQ(EncodeUtf8(QString(QChar(0xD800))), QByteArray("\xEF\xBF\xBD"));  // a lone surrogate
    const QString czech = QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy € \U0001F600");
    EXPECT_EQ(EncodeUtf8(czech), czech.toUtf8());
    EXPECT_EQ(DecodeUtf8(czech.toUtf8()), czech);
    EXPECT_EQ(DecodeUtf8(QByteArray()), QString());
}

// One bad sequence voids the whole text; the "ab" in front of the cut-off character is not kept.
// DecodeUtf8 gives an empty text for this as for empty input, and only the -1 of the buffer
// function tells the two apart.
TEST(Utf8Test, MalformedBytesDecodeToNothing) {
    const QByteArray malformed[] = {
        QByteArray("\xC3\x28"),          // continuation byte outside 0x80-0xBF
        QByteArray("\x80"),              // a stray continuation byte
        QByteArray("ab\xE2\x82"),        // cut off by the end
        QByteArray("\xC0\x80"),          // overlong
        QByteArray("\xE0\x80\xAF"),      // overlong
        QByteArray("\xED\xA0\x80"),      // an encoded surrogate
        QByteArray("\xF5\x80\x80\x80"),  // beyond U+10FFFF
        QByteArray("\xFF"),
    };
    for (const QByteArray& bytes : malformed) {
        EXPECT_EQ(DecodeUtf8(bytes), QString()) << bytes.toHex().toStdString();
        // Without a target buffer the function only counts, and it still checks the bytes.
        EXPECT_EQ(ConvertUtf8ToUtf16(nullptr, 0, bytes.constData(), bytes.size()), -1)
            << bytes.toHex().toStdString();
    }
}

// The returned counts include the terminating zero: "ab€" is three units and gives 4. With a null
// target the same number is the buffer size needed. A target that is too small gets as many whole
// characters as fit before the terminator.
TEST(Utf8Test, BufferConversionsCountCutAndTerminate) {
    const QByteArray text("ab\xE2\x82\xAC");  // "ab€": five bytes, three UTF-16 units
    char16_t wide[8];
    EXPECT_EQ(ConvertUtf8ToUtf16(nullptr, 0, text.constData(), text.size()), 4);
    EXPECT_EQ(ConvertUtf8ToUtf16(wide, 8, text.constData(), text.size()), 4);
    // Building the string from the bare pointer reads up to the terminator, so this checks that it
    // was written, too.
    EXPECT_EQ(std::u16string(wide), u"ab€");
    EXPECT_EQ(ConvertUtf8ToUtf16(wide, 3, text.constData(), text.size()), 3);
    EXPECT_EQ(std::u16string(wide), u"ab");
    EXPECT_EQ(ConvertUtf8ToUtf16(wide, 1, text.constData(), text.size()), 1);
    EXPECT_EQ(std::u16string(wide), u"");
    // With no room even for the terminator the result is 0.
    EXPECT_EQ(ConvertUtf8ToUtf16(wide, 0, text.constData(), text.size()), 0);
    EXPECT_EQ(ConvertUtf8ToUtf16(wide, 8, nullptr, 5), 0);
    // An empty source gives 0 in this direction, while ConvertUtf16ToUtf8 below gives 1 for it and
    // writes the terminator.
    EXPECT_EQ(ConvertUtf8ToUtf16(wide, 8, text.constData(), 0), 0);
    const QByteArray pair("a\xF0\x9F\x98\x80");  // a surrogate pair is never split
    // "a", the pair and the terminator need four units. With three, only "a" and the terminator
    // are written, which makes 2.
    EXPECT_EQ(ConvertUtf8ToUtf16(wide, 3, pair.constData(), pair.size()), 2);
    EXPECT_EQ(std::u16string(wide), u"a");

    const std::u16string source = u"a€";  // one and three bytes
    char bytes[8];
    // One byte for "a", three for the euro and one for the terminator.
    EXPECT_EQ(ConvertUtf16ToUtf8(nullptr, 0, source.data(), source.size()), 5);
    EXPECT_EQ(ConvertUtf16ToUtf8(bytes, 5, source.data(), source.size()), 5);
    EXPECT_EQ(QByteArray(bytes), QByteArray("a\xE2\x82\xAC"));
    // The euro would leave no room for the terminator: stop before it, never inside it.
    EXPECT_EQ(ConvertUtf16ToUtf8(bytes, 4, source.data(), source.size()), 2);
    EXPECT_EQ(QByteArray(bytes), QByteArray("a"));
    // The buffer still held "a" from the call before; the terminator alone makes it an empty text.
    EXPECT_EQ(ConvertUtf16ToUtf8(bytes, 8, source.data(), 0), 1);
    EXPECT_EQ(QByteArray(bytes), QByteArray());
    EXPECT_EQ(ConvertUtf16ToUtf8(bytes, 8, nullptr, 2), 0);
}

}  // namespace

// The parts present are joined with ", " and the fax gets its label even when it stands alone.
// Nothing is left over from a missing part, neither at the front nor at the end, and a part of a
// single character stays whole.
TEST(OwnerTextTest, PhoneTextLeavesOutEmptyPartsAndTheTrailingComma) {
    const struct {
        const char *tel1, *tel2, *fax, *text;
    } cases[] = {
        {"111", "222", "333", "111, 222, fax: 333"},
        {"111", "", "", "111"},
        {"", "222", "", "222"},
        {"111", "222", "", "111, 222"},
        {"", "", "333", "fax: 333"},
        {"", "", "", ""},
        {"1", "", "", "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OwnerPhoneText(c.tel1, c.tel2, c.fax), QString::fromUtf8(c.text)) << c.text;
}

}  // namespace karmo
