#include "core/routines/text_codec.h"

#include <gtest/gtest.h>

namespace karmo {
namespace {

TEST(TextCodec, CzechLettersHaveTheirWindows1250Bytes) {
    const struct {
        const char* text;
        QByteArray bytes;
    } cases[] = {
        {"č", "\xE8"},
        {"Ř", "\xD8"},
        {"ů", "\xF9"},
        {"Ž", "\x8E"},
        {"ť", "\x9D"},
        {"€", "\x80"},
        {"Kůň 12,50 Kč", "K\xF9\xF2 12,50 K\xE8"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeCp1250(QString::fromUtf8(c.text)), c.bytes) << c.text;
        EXPECT_EQ(DecodeCp1250(c.bytes), QString::fromUtf8(c.text)) << c.text;
    }
}

TEST(TextCodec, CzechTextRoundTrips) {
    const QString text =
        QString::fromUtf8("Žluťoučký kůň úpěl ďábelské ódy\r\nŠÍLENĚ ŽLUŤOUČKÝ KŮŇ, Ď Ť Ň Ó Ú É Ě");
    const QByteArray bytes = EncodeCp1250(text);
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(DecodeCp1250(bytes), text);
}

TEST(TextCodec, UnrepresentableCharactersBecomeQuestionMarks) {
    // A Cyrillic letter, a character outside the basic plane and a lone surrogate each give one '?'.
    const QString text = QString::fromUtf8("aж😀č") + QChar(0xD800) + QLatin1Char('b');
    EXPECT_EQ(EncodeCp1250(text), QByteArray("a??\xE8?b"));
    // Bytes the code page leaves undefined read as the replacement character.
    EXPECT_EQ(DecodeCp1250("a\x81\x98z"), QString::fromUtf8("a\uFFFD\uFFFDz"));
    EXPECT_EQ(EncodeCp1250(QString()), QByteArray());
    EXPECT_EQ(DecodeCp1250(QByteArray()), QString());
}

// A practice's file is UTF-8 or else Windows-1250, judged without its byte order mark, and its
// bytes come back as they were.
TEST(TextCodec, ATextFileKeepsItsCodePageAndItsByteOrderMark) {
    const struct {
        QByteArray bytes;
        const char* text;
        bool cp1250;
        bool mark;
    } cases[] = {
        {"K\xC5\xAF\xC5\x88", "Kůň", false, false},
        {"\xEF\xBB\xBFK\xC5\xAF\xC5\x88", "Kůň", false, true},
        {"K\xF9\xF2", "Kůň", true, false},
        {"\xEF\xBB\xBF{\\rtf1 K\xF9\xF2}", "{\\rtf1 Kůň}", true, true},
        {"", "", false, false},
    };
    for (const auto& c : cases) {
        const TextFile file = DecodeTextFile(c.bytes);
        EXPECT_EQ(file.text, QString::fromUtf8(c.text)) << c.text;
        EXPECT_EQ(file.cp1250, c.cp1250) << c.text;
        EXPECT_EQ(file.byteOrderMark, c.mark) << c.text;
        EXPECT_EQ(EncodeTextFile(file, file.text), c.bytes) << c.text;
    }
}

}  // namespace
}  // namespace karmo
