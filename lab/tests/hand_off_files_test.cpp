/*
 * Checks that text handed to other programs keeps its line structure whatever a stored value
 * holds. A table of file kinds builds each file through a callback that receives a value filter,
 * so the same fields are written once with ordinary values and once with hostile ones. The first
 * test compares the two results line by line, the second measures the chip registration fields
 * after cutting, and the third follows the length count at the head of a PACS line. The second
 * test picks its kinds by position, so the order of the table matters.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>

#include "casecard/api.h"
#include "core/routines/text_codec.h"
#include "lab/imaging_worklist.h"
#include "lab/pacs_request.h"
#include "lab/passport_registry.h"
#include "lab/rfid_registration.h"

namespace karmo {
namespace {

// A stored value as imports, older databases or the SQL console may leave it: every kind of line
// break, a tab, and far more text than any field takes.
QString HandOffHostile(const QString& ordinary) {
    // The inserted pieces look like lines of the formats under test: 0163000R00000099 is 16
    // characters long and starts with that count as a PACS line does, X=1 resembles an INI key and
    // |110 a SEIVA field. If a writer let a line break through, such a piece would stand as a line
    // of its own.
    return ordinary + QStringLiteral("\r\n0163000R00000099\rX=1\n|110 Y\t") + QChar(0x2028) +
           QStringLiteral("</ATTRIBUTE>") + QChar(0x85) + QString(1500, u'W');
}

// A file's lines split at CR LF; a lone CR or LF stays inside its line, where the checks find it.
QStringList HandOffLines(const QString& text) {
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // A file that ends in CR LF leaves one empty piece after the split, so "a\r\nb\r\n" gives two
    // lines. Only that piece is dropped; a blank line before it still counts.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// One output format with the rule for checking it. The callback passes the values under test
// through the filter it is given; values set without the filter are the same in both runs. Capture
// group 1 of the pattern is the part on which both runs must agree.
struct HandOffKind {
    const char* name;
    // The file's lines, built from ordinary values or from the same values made hostile.
    std::function<QStringList(const std::function<QString(const QString&)>&)> lines;
    // What names the field of a line, and the longest line a field may give (0: not checked).
    QRegularExpression field;
    qsizetype longest = 0;
};

// Positions count here: the width test takes entries 4 and 5 as PARTNER and PACIENT, so a new kind
// belongs at the end of the list.
QList<HandOffKind> HandOffKinds() {
    // Decoding the bytes again lets the checks work on characters. This code page uses one byte
    // for a character, so a length measured here is also the length in the file.
    const auto cp1250 = [](const QByteArray& bytes) { return HandOffLines(DecodeCp1250(bytes)); };
    // The patient of both ECG files.
    const auto ecgPatient = [](const auto& v) {
        // Birth date and sex are left to the callers, which treat them differently: SEIVA sets
        // both without the filter, Sitos filters the birth date and sets no sex.
        EcgPatient p;
        p.patientId = 42;
        p.ownerSurname = v("Nová");
        p.ownerFirstName = v("Jana");
        p.species = v("kočka");
        p.breed = v("evropská");
        p.name = v("Micka");
        return p;
    };
    return {
        {"PACS request",
         [=](const auto& v) {
             // Prefix and sex bypass the filter. The pattern skips the three digits of the count,
             // which changes with the length of a value, and captures the four digits after it;
             // 999 is the largest count that three digits can hold.
             PacsRequestValues p;
             p.prefix = "M";
             p.patientId = 123;
             p.animalName = v("Bety");
             p.caseIdent = v("2026/15");
             p.sex = "F";
             p.requestNumber = 20260001;
             p.birthDate = v("05.03.2015");
             p.chip = v("203098100");
             p.ownerSurname = v("Dvořák");
             p.ownerFirstName = v("Petr");
             p.ownerTitle = v("MVDr.");
             p.species = v("pes");
             p.breed = v("bígl");
             return cp1250(PacsRequestFile(p));
         },
         QRegularExpression("^[0-9]{3}([0-9]{4})"), 999},
        {"worklist entry",
         [](const auto& v) {
             WorklistEntry e;
             e.accession = 7;
             e.performer = v("MVDr. Šťastný");
             e.ownerSurname = v("Dvořák");
             e.ownerFirstName = v("Petr");
             e.animalName = v("Bety");
             e.patientId = 12;
             e.birthDate = QDate(2015, 3, 5);
             e.species = v("kočka");
             e.breed = v("evropská");
             e.colour = v("černá");
             e.sex = v("samice");
             e.admitted = QDate(2026, 3, 10);
             e.admittingTime = v("09:30:00");
             // The entry is encoded and decoded again, so the checks see the lines as they are
             // read back. The limit below comes to 64 + 384 + 12 = 460 characters.
             return *DecodeWorklist(EncodeWorklist(WorklistEntryLines(e)));
         },
         // The value of the longest name, escaped at worst ("&quot;" for each of 64 characters).
         QRegularExpression("^(\\s*<[^>]*>)"), 64 + 6 * 64 + 12},
        {"ECG patient file (SEIVA)",
         [=](const auto& v) {
             EcgPatient p = ecgPatient(v);
             p.birthDate = "7.3.2019";
             p.sex = "samice";
             p.userName = v("MVDr. Novák");
             return cp1250(SeivaPatientFile(p));
         },
         QRegularExpression("^(\\|[0-9]{3} )"), 0},
        {"ECG run file (Sitos)",
         [=](const auto& v) {
             EcgPatient p = ecgPatient(v);
             p.birthDate = v("7.3.2019");
             // The INI text passed in brings a second section. Its lines are checked as well,
             // since each line must be a whole section header or start with a key and its equals
             // sign.
             return cp1250(SitosRunIni("[run]\r\nID=7\r\n[other]\r\nx=1\r\n", p));
         },
         QRegularExpression("^(\\[[a-z]+\\]$|[A-Za-z]+=)"), 0},
        {"chip registration PARTNER",
         [=](const auto& v) {
             RfidOwnerFields o;
             o.title = v("Ing.");
             o.firstName = v("Petr");
             o.surname = v("Dvořák");
             o.name = v("Dvořák Petr");
             o.station = v("Od lesa");
             o.street = v("Hlavní 1");
             o.town = v("Brno");
             o.postCode = v("60200");
             // The nine quoted names of the header line are one id and the eight fields measured
             // in the width test; the data line is recognised by its id, "3".
             return cp1250(RfidPartnerFile(3, o));
         },
         QRegularExpression("^((\"[A-Z_]+\";){9}$|\"3\";)"), 0},
        {"chip registration PACIENT",
         [=](const auto& v) {
             RfidAnimalFields a;
             a.card.name = v("Bety");
             a.card.species = v("pes");
             a.card.breed = v("bígl");
             a.card.sex = v("fena");
             a.card.birthDate = v("05.03.2015");
             a.card.colour = v("trikolor");
             a.card.passportNumber = v("CZ1");
             a.card.passportDate = v("01.02.2016");
             a.card.chip = v("203098100");
             a.card.chipDate = v("06.03.2015");
             a.card.tattoo = v("T1");
             a.card.warning = v("kouše");
             a.chipPosition = v("krk");
             return cp1250(RfidPatientFile(4, 3, a));
         },
         QRegularExpression("^((\"[A-Z_]+\";){16}$|\"4\";\"3\";)"), 0},
        {"pet-passport registry request",
         [](const auto& v) {
             PassportRequestFields f;
             f.username = v("vet1");
             f.password = v("tajné");
             f.firstName = v("Petr");
             f.surname = v("Dvořák");
             f.street = v("Hlavní 1");
             f.postal = v("60200");
             f.town = v("Lhota u Brna");
             f.country = v("Rakousko");
             f.descriptionCs = v("u kostela");
             f.name = v("Bety");
             f.species = v("pes");
             f.breed = v("kříženec");
             f.sex = 1;
             f.birthDate = v("05.03.2015");
             f.colour = v("trikolor");
             f.passport = v("CZ123");
             f.chip = v("203098100");
             f.chipDate = v("06.03.2015");
             f.tattoo = v("T1");
             f.exteriorCs = v("bílá skvrna");
             f.infoCs = v("kouše");
             return HandOffLines(QString::fromUtf8(PetPassportRequest(f, {})));
         },
         QRegularExpression("^(\\s*(<[^>]*>|<!--))"), 0},
    };
}

TEST(HandOffFiles, AValueWithLineBreaksOrOverlongTextStaysInItsOneFieldLine) {
    const auto ordinary = [](const QString& value) { return value; };
    for (const HandOffKind& kind : HandOffKinds()) {
        SCOPED_TRACE(kind.name);
        const QStringList plain = kind.lines(ordinary);
        const QStringList hostile = kind.lines(HandOffHostile);
        ASSERT_FALSE(plain.isEmpty());
        // Equal counts show that no value opened a line of its own. They also keep hostile[i]
        // within range in the loop, which is why a difference ends the test here.
        ASSERT_EQ(hostile.size(), plain.size()) << hostile.join(QStringLiteral("\u23CE")).toStdString();
        for (qsizetype i = 0; i < plain.size(); ++i) {
            const QString& line = hostile[i];
            SCOPED_TRACE(line.left(80).toStdString());
            EXPECT_FALSE(line.contains(u'\r') || line.contains(u'\n') || line.contains(u'\t') ||
                         line.contains(QChar(0x2028)) || line.contains(QChar(0x85)));
            const QRegularExpressionMatch want = kind.field.match(plain[i]);
            const QRegularExpressionMatch got = kind.field.match(line);
            ASSERT_TRUE(want.hasMatch()) << plain[i].toStdString();
            ASSERT_TRUE(got.hasMatch());
            // The same field on the same line as the ordinary value's file has it.
            EXPECT_EQ(got.captured(1), want.captured(1));
            if (kind.longest > 0) {
                EXPECT_LE(line.size(), kind.longest);
            }
        }
    }
}

TEST(HandOffFiles, TheChipRegistrationFieldsAreCutToTheWidthsOfTheForm) {
    // These are copies because the list returned by the call is a temporary, while the cases below
    // keep references to the two kinds.
    const HandOffKind partner = HandOffKinds()[4];
    const HandOffKind patient = HandOffKinds()[5];
    const struct {
        const HandOffKind& kind;
        int ids;                  // the fields of ids that lead the data line
        QList<qsizetype> widths;  // of the fields after them in quotes; -1 the empty field
    } cases[] = {
        {partner, 1, {10, 35, 35, 71, 40, 35, 35, 6}},
        {patient, 2, {35, 20, 10, 20, 10, 20, 20, -1, 20, 35, 20, 10, 35, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind.name);
        const QStringList lines = c.kind.lines(HandOffHostile);
        ASSERT_EQ(lines.size(), 2);
        // Splitting at each semicolon works because neither the ordinary values nor the hostile
        // text contains one. The line ends in a semicolon, so the last piece must be empty and is
        // taken off before counting.
        QStringList fields = lines[1].split(u';');
        ASSERT_EQ(fields.takeLast(), QString());
        fields.remove(0, c.ids);
        ASSERT_EQ(fields.size(), c.widths.size()) << lines[1].toStdString();
        // The hostile text is longer than any width listed, so a cut field fills its width
        // exactly. The two quotes are added: width 35 gives 37 characters, while -1 stands for a
        // field without quotes and gives 0.
        for (qsizetype i = 0; i < fields.size(); ++i)
            EXPECT_EQ(fields[i].size(), c.widths[i] < 0 ? 0 : c.widths[i] + 2) << fields[i].toStdString();
    }
}

TEST(HandOffFiles, APacsLineCountsItsOwnContentWhenTheValueIsCut) {
    PacsRequestValues p;
    p.prefix = "M";
    p.sex = "F";
    p.animalName = QString(2000, u'A');
    p.breed = QStringLiteral("pes\r\n0163000M00000099");
    const QStringList lines = HandOffLines(DecodeCp1250(PacsRequestFile(p)));
    ASSERT_EQ(lines.size(), 12);
    // The count covers the whole line, its own digits included: 3 + 4 + 992 = 999. The other 1008
    // letters are cut.
    EXPECT_EQ(lines[3], QStringLiteral("9993101") + QString(992, u'A'));
    // The line break has become a single space, so the line has 7 + 3 + 1 + 16 = 27 characters and
    // the count reads 027.
    EXPECT_EQ(lines[11], QStringLiteral("0278809pes 0163000M00000099"));
    // A character the code page lacks is one "?" and counts as one.
    p.caseIdent = QStringLiteral("Rex ") + QString::fromUcs4(U"\U0001F415");
    EXPECT_EQ(HandOffLines(DecodeCp1250(PacsRequestFile(p)))[4], QStringLiteral("0123102Rex ?"));
}

}  // namespace
}  // namespace karmo
