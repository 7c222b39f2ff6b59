/*
 * Checks the two ways a certificate is printed, as an RTF template filled by placeholder and as a
 * report document of one or two pages, along with the functions that spread a value over single
 * boxes. The fixture builds one certificate of 30 animals; its tests print or build from it and
 * read back the written file or the elements of the report. They change the certificate, the
 * templates folder and the stamp between steps, so a check holds for the state left by the
 * statements before it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include "certificates/certificate_print.h"
#include "certificates/certificates.h"
#include "core/report/boxed_values.h"
#include "testing/practice_fixture.h"

namespace karmo {
namespace {

class CertificatePrintTest : public ::testing::Test, protected testing::PracticeFixture {
  protected:
    CertificatePrintTest() : PracticeFixture({.withVisit = false}) {
        c.year = 2026;
        c.number = 17;
        c.validUntil = QDateTime(QDate(2026, 4, 5), QTime(7, 30));
        c.issued = QDateTime(QDate(2026, 4, 2), QTime(14, 5));
        // Besides plain values the texts hold braces and a backslash, which RTF reserves, accented
        // letters, a telephone with a prefix, and a date mask without digits. The mask in P26 has
        // to print as nothing, while the filled P27 prints as it stands.
        c.texts = {{"P1", "Jan {Novák}"}, {"P2", "Lhota 5"},      {"P3", ""},           {"P6", "123456"},
                   {"P7", "60200"},       {"P8", "777111222"},    {"P13", "skot"},      {"P17", "CZ 1"},
                   {"P18", "březí"},      {"P26", "  .  .    "},  {"P27", "03.04.2026"}, {"P30", "Betamox"},
                   {"P32", "  .  .    "}, {"P39", "Brno"},        {"D6", "+420 123456789"}, {"P11", "výstava\\trh"}};
        c.count = 2;
        c.purposes = PurposeSlaughter;
        c.chronic = true;
        c.withdrawalDays = 28;
        c.vetRegNo = "0042";
        c.destinationNumber = "62001234";
        c.animals = {{"CZ 1", "F", "březí"}, {"CZ 2", "M", ""}};
        for (int n = 3; n <= 30; ++n)
            c.animals.append({QStringLiteral("CZ %1").arg(n), "", ""});
    }

    QString templatePath(bool all) { return t.paths().templatesFolder() + CertificateTemplateName(all); }
    // A file written here before the print is the one that gets filled, in place of the shipped
    // template. ASSERT_TRUE leaves only this helper, so the calling test goes on after a failure
    // here.
    void writeTemplate(bool all, const QByteArray& text) {
        QDir().mkpath(t.paths().templatesFolder());
        QFile file(templatePath(all));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // A file that is missing or cannot be opened gives an empty array, so the test fails at its
    // comparison.
    QByteArray output() {
        QFile file(t.paths().tempFolder() + "sestava.rtf");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Joins the boxes name.1 to name.count. A box that is not on the page gives "?", which keeps
    // it apart from one that is there but blank.
    QString boxes(const ReportDocument& d, const QString& name, int count, int page = 1) {
        QString text;
        for (int i = 1; i <= count; ++i) {
            const ReportElement* e = d.find(name + "." + QString::number(i), page);
            text += e ? e->text : QStringLiteral("?");
        }
        return text;
    }
    // Pages count from 1, the list of pages from 0. The emblem is left out of the count, so the
    // stamp is what the tests see appear or stay away.
    int pictures(const ReportDocument& d, int page) {
        int n = 0;
        for (const ReportElement& e : d.pages.at(page - 1).elements)
            n += e.kind == ReportElement::Kind::Picture && e.name != "emblem" ? 1 : 0;
        return n;
    }

    Certificate c;
};

TEST(BoxedValues, ValuesDatesTimesAndTelephonesFillTheirBoxes) {
    // The value is trimmed before it is spread, so "602" starts in the first box and blanks fill
    // the other two.
    EXPECT_EQ(BoxedCharacters(" 602 ", 5).join(""), "602  ");
    EXPECT_EQ(BoxedCharacters("123456", 8, BoxAlign::Right).join(""), "  123456");
    // A value longer than its boxes loses its end, not its beginning.
    EXPECT_EQ(BoxedCharacters("1234567890", 8).join(""), "12345678");
    EXPECT_EQ(BoxedCharacters("", 4).join(""), "    ");
    // Ten characters go into six boxes: the dots and the century are dropped.
    EXPECT_EQ(BoxedDate("05.04.2026"), (QStringList{"0", "5", "0", "4", "2", "6"}));
    EXPECT_EQ(BoxedDate("").join(""), "      ");
    EXPECT_EQ(BoxedTime("07:30"), (QStringList{"0", "7", "3", "0"}));
    // The prefix stays outside the boxes together with the space after it, and the blanks around
    // the whole number are gone.
    const BoxedTelephone international = BoxedPhone(" +420 123456789 ");
    EXPECT_EQ(international.before, "+420 ");
    EXPECT_EQ(international.boxes.join(""), "123456789");
    const BoxedTelephone local = BoxedPhone("123456789");
    EXPECT_EQ(local.before, "");
    EXPECT_EQ(local.boxes.join(""), "123456789");
    EXPECT_EQ(BoxedPhone("12345").boxes.join(""), "12345    ");
}

// The template of the range filled placeholder by placeholder, values escaped for RTF in the
// template's code page, written to temp/ and opened; byte for byte.
TEST_F(CertificatePrintTest, TheTemplateIsFilledInOrderAndEscaped) {
    writeTemplate(false, "{\\rtf1 <cislo>|<datumod> <casod>|<chovatel1>|<ICO1>|<tel3>|<ucel1>|<ucel2>|"
                         "<jinyucel>|<akut1>|<akut2>|<d2>|<apl>|<anone1>|<A1>|<C1>|<E1>|<A7>|<A30>|<zvire2>|<neznamy>}");
    // With slaughter as the only purpose ticked, <ucel1> and <ucel2> both give it. A known
    // placeholder with an empty value, such as <apl>, vanishes, while the unknown <neznamy> stays
    // in the text.
    ASSERT_TRUE(PrintCertificateTemplate(s, c, false));
    EXPECT_EQ(ui().openedFiles, QStringList{t.paths().tempFolder() + "sestava.rtf"});
    // The file ends its last line as every written template does.
    EXPECT_EQ(QString::fromLatin1(output()).trimmed(), QString::fromLatin1("{\\rtf1 17|05.04.2026 07:30|Jan \\{Nov\\'e1k\\}|123456|+420 123456789|na jatky|"
                                   "na jatky|v\\'fdstava\\\\trh||03.04.2026|28 dn\\'ed||ano - xx|CZ 1|F|b\\'f8ez\\'ed|"
                                   "CZ 7|CZ 30||<neznamy>}"));

    // The first purpose alone gives <ucel1>; <ucel2> is the next one ticked.
    c.purposes = PurposeOtherHolding | PurposeSlaughter;
    const auto values = CertificateTemplateValues(c);
    const auto valueOf = [&values](const QString& placeholder) {
        for (const auto& [p, v] : values)
            if (p == placeholder)
                return v;
        // Keeps a placeholder that is not in the list apart from one whose value is empty.
        return QStringLiteral("missing");
    };
    EXPECT_EQ(valueOf("<ucel1>"), "do jiného hospodářství");
    EXPECT_EQ(valueOf("<ucel2>"), "na jatky");
    c.purposes = 0;
    c.withdrawalDays = 0;
    c.noClinicalSignsNo = true;
    const auto none = CertificateTemplateValues(c);
    EXPECT_TRUE(none.contains(qMakePair(QString("<ucel1>"), QString())));
    EXPECT_TRUE(none.contains(qMakePair(QString("<d2>"), QString())));
    EXPECT_TRUE(none.contains(qMakePair(QString("<anone1>"), QString("xxx - ne"))));
    // The placeholders go in the order of the certificate, the animal lines last.
    EXPECT_EQ(none.first().first, "<cislo>");
    EXPECT_EQ(none.at(none.size() - 3).first, "<A30>");
    EXPECT_EQ(none.size(), 46 + 90);
}

// "vše" uses the other template; a home folder without one gets the shipped template, which
// holds every placeholder.
TEST_F(CertificatePrintTest, TheShippedTemplateOfAllPagesIsFilledCompletely) {
    ASSERT_TRUE(PrintCertificateTemplate(s, c, true));
    EXPECT_TRUE(QFile::exists(templatePath(true)));
    // Only the template of the requested range is put into the home folder.
    EXPECT_FALSE(QFile::exists(templatePath(false)));
    const QByteArray text = output();
    EXPECT_TRUE(text.startsWith("{\\rtf1"));
    EXPECT_TRUE(text.contains("CZ 30"));
    EXPECT_TRUE(text.contains("Jan \\{Nov\\'e1k\\}"));
    // Looking for "<" finds any placeholder left over because no value of the fixture contains
    // that character.
    EXPECT_FALSE(text.contains('<')) << text.constData();
}

// The official layout: one page with "1.strana", two with "vše"; dates, times, right-aligned
// and split values in their boxes, the word that does not apply struck through, the stamp only
// when asked for and kept.
TEST_F(CertificatePrintTest, TheLayoutFillsItsBoxesAndPages) {
    CertificateReport first(t.paths(), c);
    const ReportDocument one = first.build({});
    ASSERT_EQ(one.pageCount(), 1);
    EXPECT_EQ(boxes(one, "validDate", 6), "050426");
    EXPECT_EQ(boxes(one, "validHour", 2) + boxes(one, "validMinute", 2), "0730");
    EXPECT_EQ(boxes(one, "issuedDate", 6), "020426");
    EXPECT_EQ(boxes(one, "issuedTime", 4), "1405");
    // The identification is right-aligned: six digits in eight boxes leave two blanks in front.
    EXPECT_EQ(boxes(one, "keeperId", 8), "  123456");
    EXPECT_EQ(boxes(one, "keeperPostcode", 5), "60200");
    EXPECT_EQ(boxes(one, "keeperPhone", 9), "777111222");
    EXPECT_EQ(one.find("recipientPhonePrefix")->text, "+420 ");
    EXPECT_EQ(boxes(one, "recipientPhone", 9), "123456789");
    EXPECT_EQ(boxes(one, "vetRegNo", 4), "0042");
    EXPECT_EQ(boxes(one, "destinationNumber", 8), "62001234");
    EXPECT_EQ(boxes(one, "purpose6", 1), "x");
    EXPECT_EQ(boxes(one, "purpose0", 1), " ");
    EXPECT_EQ(one.find("number")->text, "17/2026");
    EXPECT_EQ(one.find("illnessFrom")->text, "");
    EXPECT_EQ(one.find("illnessUntil")->text, "03.04.2026");
    // The fixture sets chronic, so "acute" is the word struck through; the second half of the test
    // clears the flag and expects the reverse.
    EXPECT_TRUE(one.find("acute")->font.strikeOut);
    EXPECT_FALSE(one.find("chronic")->font.strikeOut);
    EXPECT_EQ(one.find("animalId")->text, "CZ 1");
    EXPECT_EQ(one.find("A1"), nullptr);
    EXPECT_FALSE(one.find("emblem")->image().isNull());
    EXPECT_EQ(pictures(one, 1), 0);

    // The stamp is asked for but the practice keeps none: the area stays empty.
    CertificateReport stampless(t.paths(), c);
    stampless.StampOnPrint = true;
    EXPECT_EQ(pictures(stampless.build({}), 1), 0);

    // The stamp is stored only now, because the build above had to run without one.
    QDir().mkpath(t.paths().templatesFolder());
    QImage stamp(40, 16, QImage::Format_RGB32);
    stamp.fill(Qt::blue);
    ASSERT_TRUE(stamp.save(t.paths().templatesFolder() + "razitko.jpg", "JPG"));
    c.chronic = false;
    CertificateReport all(t.paths(), c);
    all.AllPages = true;
    all.StampOnPrint = true;
    const ReportDocument two = all.build({});
    ASSERT_EQ(two.pageCount(), 2);
    // The stamp belongs to the first page alone, even when both are built.
    EXPECT_EQ(pictures(two, 1), 1);
    EXPECT_EQ(pictures(two, 2), 0);
    EXPECT_FALSE(two.find("acute")->font.strikeOut);
    EXPECT_TRUE(two.find("chronic")->font.strikeOut);
    EXPECT_EQ(two.find("A1", 2)->text, "CZ 1");
    EXPECT_EQ(two.find("C1", 2)->text, "F");
    EXPECT_EQ(two.find("A20", 2)->text, "CZ 20");
    EXPECT_EQ(two.find("A21", 2), nullptr);  // lines 21 to 30 only in the template
    EXPECT_EQ(boxes(two, "issuedDate2", 6, 2), "020426");
}

}  // namespace
}  // namespace karmo
