/*
 * Checks how templates become filled documents, label sheets and RTF text. Most tests put a
 * template into the home's templates folder, set `sablony` or `Stitky` in the ini file, adjust the
 * session, call the fill or print function and read sestava with its extension back from the temp
 * folder. Some values come from the session itself, others from database rows found through the
 * ids it holds. The setting names the output, while the template's own content decides the
 * escaping. No TestDatabase is shared between tests, so order matters only within one: ini,
 * session and template first, then the fill, then the read.
 */
#include "core/output/document_template.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>

#include "core/dialogs/count_dialog.h"
#include "core/output/rtf_writer.h"
#include "core/routines/routines.h"
#include "core/routines/text_codec.h"
#include "core/settings/ini_file.h"
#include "testing/form_driver.h"
#include "testing/test_database.h"
#include "testing/test_files.h"

namespace karmo {
namespace {

using testing::ReadAll;

// Creates the parent folders first, because a template may lie in a subfolder such as Stitky.
// ASSERT_TRUE returns only from this helper, so after a failed open the caller runs on with the
// failure recorded. The file closes when `file` goes out of scope, so a caller can read the bytes
// back at once.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Keys go into the section `settings`. Writing a key again replaces its value, which the loops
// over several settings rely on.
void SetIni(testing::TestDatabase& t, const QString& key, const QString& value) {
    IniFile ini(t.paths().iniFile());
    ASSERT_TRUE(ini.writeString(QStringLiteral("settings"), key, value));
}

// The template of `placeholders`, one per line, filled; the lines of the result.
QStringList FillLines(testing::TestDatabase& t, const QStringList& placeholders, const QString& freeText = {},
                      const std::optional<QDate>& dateN = std::nullopt) {
    // Works only while `sablony` is txt, as the fixture's SetUp leaves it: the output takes its
    // extension from that setting, and the result is read from sestava.txt.
    const QString path = t.paths().templatesFolder() + "dopis.txt";
    WriteFile(path, placeholders.join(QLatin1Char('\n')).toUtf8());
    // Cleared so that the count below covers this call alone, since some tests call this helper in
    // a loop.
    t.ui().openedFiles.clear();
    EXPECT_TRUE(FillDocumentTemplate(t.session(), path, freeText, dateN));
    EXPECT_EQ(t.ui().openedFiles.size(), 1);
    QString text = QString::fromUtf8(ReadAll(t.paths().tempFolder() + "sestava.txt"));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    // The template is joined with bare line feeds and ends without one, yet the result has CR LF
    // between its lines and after the last. Taking off the final pair keeps split from adding an
    // empty entry, so the list matches the template line for line as long as no value holds a line
    // break.
    text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

// A value may contain its own placeholder: "[<a>]" with "<a><a>" gives "[<a><a>]" and stops, where
// a search from the start would never end. Text that only becomes a placeholder through a
// replacement also stays, so "<<a>>" with "a" gives "<a>".
TEST(ReplaceAll, NeverSearchesWhatItInserted) {
    const struct {
        const char* text;
        const char* placeholder;
        const char* value;
        const char* result;
    } cases[] = {
        {"<a>, <a> a <a>", "<a>", "x", "x, x a x"},
        {"[<a>]", "<a>", "<a><a>", "[<a><a>]"},
        {"<a><a>", "<a>", "", ""},
        {"bez", "<a>", "x", "bez"},
        {"<<a>>", "<a>", "a", "<a>"},
    };
    for (const auto& c : cases) {
        QString text = QString::fromUtf8(c.text);
        ReplaceAll(QString::fromUtf8(c.placeholder), QString::fromUtf8(c.value), text);
        EXPECT_EQ(text, QString::fromUtf8(c.result)) << c.text;
    }
}

// The extension becomes part of the output file name, so a value with a dot, a slash or a blank is
// dropped whole rather than trimmed: "r tf" gives rtf just as "../../x" does. The check before the
// loop covers a home where the key was never written.
TEST(GetTemplateExtension, TakesOnlyLettersAndDigitsFromKarmoIni) {
    testing::TestDatabase t;
    EXPECT_EQ(GetTemplateExtension(t.paths()), QStringLiteral("rtf"));
    const struct {
        const char* value;
        const char* extension;
    } cases[] = {{"doc", "doc"}, {"odt", "odt"}, {"", "rtf"}, {"../../x", "rtf"}, {"r tf", "rtf"}};
    for (const auto& c : cases) {
        SetIni(t, QStringLiteral("sablony"), QString::fromUtf8(c.value));
        EXPECT_EQ(GetTemplateExtension(t.paths()), QString::fromUtf8(c.extension)) << c.value;
    }
}

// Gives each test a new database with one owner and one patient, and a session that points at
// them. Session fields and database columns differ on purpose where both could supply a value, so
// an expected text shows which source was read.
class FillDocumentTemplateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetIni(t, QStringLiteral("sablony"), QStringLiteral("txt"));
        Session& s = t.session();
        // These columns feed placeholders such as `<mtel>` and `<mstat>`. The phone numbers 111
        // and 222 differ from the session's Phones, which feeds `<mtelcisla>` and `<majitel5>`.
        ownerId = int(*t.db().insertReturningId(
            Sql("INSERT INTO majitel (prijmeni, tel1, tel2, chovatel, narozen, stat, cdokladu, fax) "
                "VALUES ('Novák', '111', '222', 'CH1', '1980', 'CZ', 'OP123', '333') RETURNING id")));
        patientId = int(*t.db().insertReturningId(
            Sql("INSERT INTO pacient (majitel, jmeno, pkniha, umisteni, stanice, zivcislo, anamneza) "
                "VALUES (:m, 'Ben', 'CMKU|12345678901234', 'box 3', 'Ch.st.', 'Z9', 'alergie') RETURNING id")
                .bind("m", ownerId)));
        // The database already holds a user. Its name is read instead of written here, and its id
        // goes into VisitUserId below, from which `<osetril>` gets the name.
        const auto admin = t.db().selectFirst(Sql("SELECT id, jmeno FROM users"));
        adminName = (*admin)->value("jmeno").toString();

        s.CurrentOwner.Id = ownerId;
        s.CurrentOwner.Surname = "Novák";
        s.CurrentOwner.FirstName = "Jan";
        s.CurrentOwner.Title = "Ing.";
        s.CurrentOwner.Street = "Lipová";
        s.CurrentOwner.HouseNo = "12";
        s.CurrentOwner.PostCode = "602 00";
        s.CurrentOwner.Town = "Brno";
        s.CurrentOwner.CompanyId = "12345678";
        s.CurrentOwner.VatId = "CZ12345678";
        s.CurrentOwner.Phones = "541 000 111";
        s.CurrentOwner.Email = "jan@novak.cz";
        s.CurrentPatient.OwnerId = ownerId;
        s.CurrentPatient.Id = patientId;
        s.CurrentPatient.Species = "pes";
        s.CurrentPatient.Breed = "bígl";
        s.CurrentPatient.Name = "Ben";
        s.CurrentPatient.BirthDate = "01.02.2020";
        s.CurrentPatient.Sex = "pes";
        // Capitalised here but lower case in the `anamneza` column; `<pdulezite>` is expected as
        // "alergie", so it must come from the row and not from this field.
        s.CurrentPatient.History = "Alergie";
        s.CurrentPatient.Colour = "tricolor";
        s.CurrentPatient.Tattoo = "T1";
        s.CurrentPatient.Rfid = "203000000000001";
        s.CurrentPatient.RabiesTag = "L5";
        s.CurrentPatient.Passport = "CZ-1";
        s.CurrentCase.Id = 7;
        s.CurrentCase.Name = "otitis";
        s.CurrentCase.Opened = "10.03.2026";
        s.CurrentCase.Referent = "MVDr. Kočka";
        s.CurrentCase.VisitWeight = 12.5;
        s.CurrentCase.VisitUserId = (*admin)->value("id").toInt();
        s.CurrentCase.Ident = "2026/7";
        s.CurrentUser.UserName = "MVDr. Pes";
        s.CurrentUser.UserRegNo = 42;
        s.CurrentUser.PracticeName = "Veterina s.r.o.";
        s.CurrentUser.PracticeStreet = "Hlavní 1";
        s.CurrentUser.PracticeStreet2 = "602 00 Brno";
        s.CurrentUser.PracticePhone = "777 888 999";
        // One day before the date that the placeholder test passes to the fill, so `<dnavstevy>`
        // cannot be mistaken for `<datumN>`.
        s.CurrentVisitDate = "14.03.2026";
    }

    testing::TestDatabase t;
    int ownerId = 0;
    int patientId = 0;
    QString adminName;
};

// Fills one template with a placeholder group on each line and compares by position, so a new pair
// needs only one more entry in the list. No value may hold a line break, or the lines after it
// would shift.
TEST_F(FillDocumentTemplateTest, FillsTheOwnerPatientCaseAndPracticePlaceholders) {
    // Several values are reshaped on the way: weight 12.5 prints as "12,5", registration number 42
    // is padded to "0042", and the stored "CMKU|12345678901234" comes out with a slash and only
    // the first twelve of its fourteen digits. `<majitel3>` puts two blanks between post code and
    // town, while `<mpsc> <mobec>` has just the one blank of the template.
    const QList<QPair<QString, QString>> expected{
        {"<majitel1>", "Ing. Jan Novák"},
        {"<chovatel1>", "Ing. Jan Novák"},
        {"<majitel2>", "Lipová 12"},
        {"<majitel3>", "602 00  Brno"},
        {"<chovatel2>", "Lipová 12 602 00  Brno"},
        {"<majitel4>", "IČ: 12345678   DIČ: CZ12345678"},
        {"<majitel5>", "tel.:541 000 111"},
        {"<majitel>", "Ing. Jan Novák, Lipová 12, 602 00  Brno"},
        {"<majitelJ>", "Novák Jan Ing."},
        {"<ICO>", "12345678"},
        {"<mprijmeni> <mjmeno> <mtitul>", "Novák Jan Ing."},
        {"<mulice> <mcp>, <mpsc> <mobec>", "Lipová 12, 602 00 Brno"},
        {"<mico>/<mdic>/<mtelcisla>/<memail>", "12345678/CZ12345678/541 000 111/jan@novak.cz"},
        {"<mtel>/<mmobil>/<mchovatel>/<mnarozen>/<mstat>/<mcdokladu>/<mfax>/<mdoklad>",
         "111/222/CH1/1980/CZ/OP123/333/OP123"},
        {"<zvire1>", "Jmeno: Ben,   Plemeno: bígl"},
        {"<zvire2>", "Pohlaví: pes,  Dt.nar.: 01.02.2020,  Barva: tricolor"},
        {"<RFID>/<pacjmeno>", "203000000000001/Ben"},
        {"<nacionale>", "pes, bígl, pes, tricolor, nar. 01.02.2020"},
        {"<pid>", QString::number(patientId)},
        {"<pdruh>|<prasa>|<pjmeno>|<pdatnar>|<psex>|<pbarva>|<ptetovani>|<pRFID>|<plysetka>|<ppas>",
         "pes|bígl|Ben|01.02.2020|pes|tricolor|T1|203000000000001|L5|CZ-1"},
        {"<pkniha>", "CMKU/123456789012"},
        {"<pumisteni>/<pstanice>/<pzivcislo>/<pdulezite>", "box 3/Ch.st./Z9/alergie"},
        {"<diagnosa>/<prichod>/<referent>/<ident>", "otitis/10.03.2026/MVDr. Kočka/2026/7"},
        {"<vaha>", "12,5"},
        {"<osetril>", adminName},
        {"<doktor> <regcislo>", "MVDr. Pes 0042"},
        {"<formdatum> <datum>", "150326 15.03.2026"},
        {"<firma>, <uadresa>, <uadresa1>, <utel>", "Veterina s.r.o., Hlavní 1, 602 00 Brno, 777 888 999"},
        {"<datumN> <datumN+1> <datumN+2>", "15.03.2026 16.03.2026 17.03.2026"},
        {"<dnavstevy>", "14.03.2026"},
        // Not a herd: the herd placeholders stay as written.
        {"<farma> <staj> <cstaje> <ku> <cku> <druh1> <pocet1>",
         "<farma> <staj> <cstaje> <ku> <cku> <druh1> <pocet1>"},
        {"<neznámý>", "<neznámý>"},
    };
    QStringList placeholders, values;
    for (const auto& [p, v] : expected) {
        placeholders << p;
        values << v;
    }
    const QStringList lines = FillLines(t, placeholders, {}, QDate(2026, 3, 15));
    // Must be an ASSERT: the loop indexes `lines` by the size of `values` and would run past the
    // end of a shorter result.
    ASSERT_EQ(lines.size(), values.size());
    for (qsizetype i = 0; i < values.size(); ++i)
        EXPECT_EQ(lines[i], values[i]) << placeholders[i].toStdString();
    EXPECT_TRUE(t.ui().messages.isEmpty());
}

// The owner's phone line is the one every print of a client's phones takes.
TEST_F(FillDocumentTemplateTest, TheOwnersPhoneLineSaysTelOnlyBeforeAPhone) {
    // The brackets in the template make an empty line visible. A fax alone must give "fax: 543"
    // without "tel.:" in front, and no number at all must leave nothing between the brackets.
    const struct {
        const char* tel;
        const char* fax;
        const char* line;
    } cases[] = {
        {"541 111", "", "[tel.:541 111]"},
        {"", "543", "[fax: 543]"},
        {"541 111", "543", "[tel.:541 111, fax: 543]"},
        {"", "", "[]"},
    };
    for (const auto& c : cases) {
        // Phones is built by the same function the program offers for it, so the test covers the
        // joined text and the prefix that `<majitel5>` puts before it.
        t.session().CurrentOwner.Phones = OwnerPhoneText(c.tel, QString(), c.fax);
        EXPECT_EQ(FillLines(t, {"[<majitel5>]"}), QStringList{c.line}) << c.tel << "/" << c.fax;
    }
}

// Separates two outcomes: a session value that is empty is filled in as empty text, but a
// placeholder whose source does not exist is left as written. Separators go with their empty
// parts, so the address line becomes "Novák, Lipová 12, Brno" without a gap for the missing post
// code.
TEST_F(FillDocumentTemplateTest, EmptyValuesAndMissingSourcesLeaveWhatTheyShould) {
    Session& s = t.session();
    // Resetting the whole struct also drops the Id set in SetUp. With no owner row to read,
    // `<mtel>` and `<mdoklad>` stay, while the fields set again below still fill the
    // `<majitel...>` lines.
    s.CurrentOwner = tmajitel{};
    s.CurrentOwner.Surname = "Novák";
    s.CurrentOwner.Street = "Lipová";
    s.CurrentOwner.HouseNo = "12";
    s.CurrentOwner.Town = "Brno";
    s.CurrentPatient = tpacient{};
    const QList<QPair<QString, QString>> expected{
        {"<majitel1>", "Novák"},
        {"<majitel3>", "Brno"},
        {"<majitel>", "Novák, Lipová 12, Brno"},
        {"<majitelJ>", "Novák"},
        {"[<majitel4>]", "[]"},
        // No selected owner, patient or date: these stay for the user to see.
        {"<mtel> <mdoklad>", "<mtel> <mdoklad>"},
        {"<pkniha> <pdulezite>", "<pkniha> <pdulezite>"},
        {"<datumN> <datumN+1>", "<datumN> <datumN+1>"},
    };
    QStringList placeholders, values;
    for (const auto& [p, v] : expected) {
        placeholders << p;
        values << v;
    }
    EXPECT_EQ(FillLines(t, placeholders), values);

    // A date that is none leaves all three.
    EXPECT_EQ(FillLines(t, {"<datumN>|<datumN+1>|<datumN+2>"}, {}, QDate()),
              QStringList{"<datumN>|<datumN+1>|<datumN+2>"});
}

TEST_F(FillDocumentTemplateTest, AnAnswerGivenEarlierIsNoDateOfTheDocument) {
    // A write-off reason typed into a choice before must not come out as the document's date.
    testing::AnswerNextModal(t.ui(), [](testing::FormDriver& d) {
        // The typed text is not in the offered list, which holds only "prošlé", so the answer
        // comes back as free text. The reply has to be queued before AskChoice opens its dialog.
        d.child<QComboBox>("ComboBox1")->setEditText("rozbito");
        d.click("Button1");
    });
    const auto reason = AskChoice(t.session(), "Důvod odpisu", "Vyberte/zadejte důvod odpisu", {"prošlé"});
    ASSERT_TRUE(reason);
    EXPECT_EQ(reason->text, "rozbito");
    // Looks at the value table itself as well as at a filled template. The prefix test also
    // catches `<datumN+1>` and `<datumN+2>`.
    for (const auto& [placeholder, value] : DocumentTemplateValues(t.session(), {}))
        EXPECT_FALSE(placeholder.startsWith("<datumN"))
            << placeholder.toStdString() << " = " << value.toStdString();
    EXPECT_EQ(FillLines(t, {"<datumN>"}), QStringList{"<datumN>"});
}

// A piece exists only once a bar closes it: "X|Y" gives X as piece 0 and nothing for Y, while
// `<freetext>` always takes the whole string. Pieces are numbered with one hexadecimal digit, so
// `<freeF>` is the sixteenth.
TEST_F(FillDocumentTemplateTest, FreeTextPiecesEndAtABar) {
    const QStringList placeholders{"[<freetext>][<free0>][<free1>][<free2>][<freeF>]"};
    // In "||Z|" the first two bars close empty pieces, which puts Z into `<free2>`. Empty pieces
    // keep their number, so a caller can leave a field out without moving the later ones.
    const struct {
        const char* freeText;
        const char* line;
    } cases[] = {
        {"X|Y|", "[X|Y|][X][Y][][]"},
        {"X", "[X][][][][]"},
        {"X|Y", "[X|Y][X][][][]"},
        {"||Z|", "[||Z|][][][Z][]"},
        {"", "[][][][][]"},
        // A free text may carry placeholders of later rows; its own placeholder goes in once.
        {"a|<mprijmeni>|", "[a|Novák|][a][Novák][][]"},
        {"<freetext>!", "[<freetext>!][][][][]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FillLines(t, placeholders, QString::fromUtf8(c.freeText)),
                  QStringList{QString::fromUtf8(c.line)})
            << c.freeText;
    // The 16th piece.
    EXPECT_EQ(FillLines(t, {"<freeE>-<freeF>"}, "0|1|2|3|4|5|6|7|8|9|A|B|C|D|E|F|"), QStringList{"E-F"});
}

TEST_F(FillDocumentTemplateTest, RtfOutputEscapesEveryValue) {
    SetIni(t, QStringLiteral("sablony"), QStringLiteral("rtf"));
    // The C++ literal stands for a name that ends in one backslash after a group in braces, so all
    // three characters with a meaning in RTF occur in a single value.
    t.session().CurrentOwner.Surname = "Novák {X}\\";
    const QString path = t.paths().templatesFolder() + "dopis.rtf";
    WriteFile(path, "{\\rtf1\\ansi\\deff0 {\\b <mprijmeni>} <freetext>\\par}");
    // CR LF has to become one `\line`, not two, and the tab `\tab`. The braces and control words
    // of the template itself must come through unescaped.
    ASSERT_TRUE(FillDocumentTemplate(t.session(), path, QStringLiteral("řádek 1\r\nřádek\t2")));
    EXPECT_EQ(ReadAll(t.paths().tempFolder() + "sestava.rtf"),
              QByteArray("{\\rtf1\\ansi\\deff0 {\\b Nov\\u225?k \\{X\\}\\\\} \\u345?\\u225?dek 1\\line "
                         "\\u345?\\u225?dek\\tab 2\\par}\r\n"));
}

// Each setting is tried with an RTF template and with a plain one. Unescaped, the surname would
// close the RTF group and start a new one; escaped in plain text, it would print stray
// backslashes.
TEST_F(FillDocumentTemplateTest, WhatTheTemplateIsDecidesTheEscapingWhateverTheSettingSays) {
    t.session().CurrentOwner.Surname = "a}{\\par b";
    const QString rtfPath = t.paths().templatesFolder() + "ZadostPasu.rtf";
    // Named .rtf but holding plain text, so a decision made by file name would escape here and
    // fail.
    const QString textPath = t.paths().templatesFolder() + "dopis.rtf";
    WriteFile(rtfPath, "{\\rtf1 <mprijmeni>}");
    WriteFile(textPath, "Pan <mprijmeni>");
    const struct {
        const char* sablony;
        const char* output;  // the file the setting makes of it
    } cases[] = {{"rtf", "sestava.rtf"}, {"RTF", "sestava.RTF"}, {"doc", "sestava.doc"},
                 {"odt", "sestava.odt"}, {"txt", "sestava.txt"}, {"", "sestava.rtf"},
                 {"../x", "sestava.rtf"}};
    for (const auto& c : cases) {
        SetIni(t, QStringLiteral("sablony"), QString::fromUtf8(c.sablony));
        const QString output = t.paths().tempFolder() + c.output;
        // Both fills write the same output file, so each result is read before the next fill
        // replaces it. The extension keeps the case of the setting, as "sestava.RTF" shows.
        ASSERT_TRUE(FillDocumentTemplate(t.session(), rtfPath, QString())) << c.sablony;
        EXPECT_EQ(ReadAll(output), QByteArray("{\\rtf1 a\\}\\{\\\\par b}\r\n")) << c.sablony;
        ASSERT_TRUE(FillDocumentTemplate(t.session(), textPath, QString())) << c.sablony;
        EXPECT_EQ(ReadAll(output), QByteArray("Pan a}{\\par b\r\n")) << c.sablony;
    }
    // A byte order mark and blanks before the opening group do not hide it.
    WriteFile(rtfPath, "\xEF\xBB\xBF\r\n {\\rtf1 <mprijmeni>}");
    SetIni(t, QStringLiteral("sablony"), QStringLiteral("doc"));
    ASSERT_TRUE(FillDocumentTemplate(t.session(), rtfPath, QString()));
    // Compares only the end, so this check does not say whether the mark and the blanks are kept
    // in front.
    EXPECT_TRUE(ReadAll(t.paths().tempFolder() + "sestava.doc").endsWith("{\\rtf1 a\\}\\{\\\\par b}\r\n"));
}

// A byte order mark is taken off before the code page is chosen: a template in Windows-1250 that
// begins with one is still RTF, its values escaped, and its own bytes come back as they were.
TEST_F(FillDocumentTemplateTest, AByteOrderMarkBeforeWindows1250HidesNoRtf) {
    t.session().CurrentOwner.Surname = "a}{\\par b";
    const QString path = t.paths().templatesFolder() + "ZadostPasu.rtf";
    const QByteArray mark("\xEF\xBB\xBF");
    // "Žádost" in Windows-1250 is not valid UTF-8, so the body contradicts the mark in front of
    // it. Reading the file as UTF-8 because of the mark would lose these letters.
    WriteFile(path, mark + EncodeCp1250("{\\rtf1\\ansi\\ansicpg1250 Žádost: <mprijmeni>}"));
    SetIni(t, QStringLiteral("sablony"), QStringLiteral("rtf"));
    ASSERT_TRUE(FillDocumentTemplate(t.session(), path, QString()));
    EXPECT_EQ(ReadAll(t.paths().tempFolder() + "sestava.rtf"),
              mark + EncodeCp1250("{\\rtf1\\ansi\\ansicpg1250 Žádost: a\\}\\{\\\\par b}\r\n"));
}

// Angle brackets pass through unchanged, which lets a placeholder inside a value still be found by
// a later replacement. A lone CR and a lone LF each count as a line break.
TEST(EscapeRtf, EscapesControlsAndEveryNonAsciiCharacter) {
    const struct {
        const char* value;
        const char* rtf;
    } cases[] = {
        {"a\\b{c}", "a\\\\b\\{c\\}"},
        {"Žluťoučký", "\\u381?lu\\u357?ou\\u269?k\\u253?"},
        {"1\n2\r3", "1\\line 2\\line 3"},
        {"€ 5", "\\u8364? 5"},
        {"😀", "\\u-10179?\\u-8704?"},  // a surrogate pair, each half signed
        {"<a>", "<a>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeRtf(QString::fromUtf8(c.value)), QString::fromUtf8(c.rtf)) << c.value;
}

TEST_F(FillDocumentTemplateTest, AWindows1250TemplateKeepsItsBytes) {
    SetIni(t, QStringLiteral("sablony"), QStringLiteral("rtf"));
    const QString path = t.paths().templatesFolder() + "stary.rtf";
    WriteFile(path, "{\\rtf1 Pan\xED <mprijmeni>\r\n\xE8\xED\x9A\x9D}");
    ASSERT_TRUE(FillDocumentTemplate(t.session(), path, QString()));
    EXPECT_EQ(ReadAll(t.paths().tempFolder() + "sestava.rtf"),
              QByteArray("{\\rtf1 Pan\xED Nov\\u225?k\r\n\xE8\xED\x9A\x9D}\r\n"));
}

TEST_F(FillDocumentTemplateTest, AMissingTemplateOnlySaysSo) {
    // Removed first so that the last check proves these calls wrote no output.
    QFile::remove(t.paths().tempFolder() + "sestava.txt");
    // This file does exist. A path outside the templates folder is refused with the same message
    // as a missing one, so existence alone is not enough.
    const QString outside = t.home() + "/jinde.txt";
    WriteFile(outside, "<mprijmeni>");
    for (const QString& path : {t.paths().templatesFolder() + "neni.txt", outside}) {
        t.ui().messages.clear();
        EXPECT_FALSE(FillDocumentTemplate(t.session(), path, QString()));
        EXPECT_EQ(t.ui().messageTexts(),
                  QStringList{"Soubor šablony " + QDir::toNativeSeparators(path) + " nenalezen!"});
    }
    EXPECT_TRUE(t.ui().openedFiles.isEmpty());
    EXPECT_FALSE(QFile::exists(t.paths().tempFolder() + "sestava.txt"));
}

TEST(ShippedTemplates, AFreshHomeFolderFillsTheAdmissionFormAndKeepsAReplacedTemplate) {
    testing::TestDatabase t;
    const QString path = t.paths().templatesFolder() + "HotelArrive.rtf";
    // Makes sure the form cannot come from the home folder, so the fill below has to supply the
    // shipped template itself.
    ASSERT_FALSE(QFileInfo::exists(path));
    // The five bars after "kapky" close that piece, number 5, and four empty ones, 6 to 9. "deka"
    // is therefore piece A and "K2" piece B. Dropping one bar would move both into the wrong
    // fields of the form.
    ASSERT_TRUE(FillDocumentTemplate(t.session(), path, "1.5.2026|3.5.2026|250|300|500|kapky|||||deka|K2|"));
    const QString form = QString::fromUtf8(ReadAll(t.paths().tempFolder() + "sestava.rtf"));
    EXPECT_TRUE(form.startsWith("{\\rtf1"));
    for (const char* line : {"Pobyt od: 1.5.2026", "Pobyt do: 3.5.2026", "Z\\u225?loha: 500",
                             "L\\u233?ky: kapky", "Klec a hra\\u269?ky: deka", "Kotec: K2"})
        EXPECT_TRUE(form.contains(QString::fromUtf8(line))) << line;
    EXPECT_FALSE(form.contains("<free")) << form.toStdString();

    // The practice's own template is never replaced by the shipped one.
    WriteFile(path, "vlastni <free0>");
    ASSERT_TRUE(FillDocumentTemplate(t.session(), path, "1.5.2026|"));
    EXPECT_EQ(ReadAll(t.paths().tempFolder() + "sestava.rtf"), QByteArray("vlastni 1.5.2026\r\n"));
}

TEST(ShippedTemplates, WithoutKarmoIniLabelsPrintOnTheShippedSheet) {
    testing::TestDatabase t;
    ASSERT_FALSE(QFile::exists(t.paths().iniFile()));
    EXPECT_EQ(LabelTemplatePath(t.session()), t.paths().templatesFolder() + "Stitky/Stitky.rtf");
    ASSERT_TRUE(PrintLabels(t.session(), 2, {{"Jan Novák", "Lipová 12", "602 00  Brno"}}));
    const QString sheet = QString::fromUtf8(ReadAll(t.paths().tempFolder() + "sestava.rtf"));
    EXPECT_TRUE(sheet.startsWith("{\\rtf1"));
    // Slot 2 is the second cell of the first row: slot 1 stays empty before it.
    EXPECT_TRUE(
        sheet.contains("\\pard\\intbl \\line \\line \\line \\cell\r\n"
                       "\\pard\\intbl Jan Nov\\u225?k\\line Lipov\\u225? 12\\line 602 00  Brno\\line \\cell"))
        << sheet.toStdString();
    EXPECT_FALSE(sheet.contains("<stitek"));
    // 100 slots in rows of three need 34 rows, and 34 * 3 = 102 cells, so the last two cells hold
    // no slot.
    EXPECT_EQ(sheet.count("\\cell\r\n"), 102);  // 100 slots in rows of three
    EXPECT_TRUE(t.ui().messageTexts().isEmpty());
}

// Uses a sheet with one line for each slot and bars between its four parts, so that a label's
// position can be read from the line number.
class LabelTemplateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // An RTF sheet (its values are escaped as RTF): the opening line, a line a slot, the closing one.
        QString text = QStringLiteral("{\\rtf1\n");
        for (int slot = 1; slot <= kLabelSlots; ++slot)
            text += LabelPlaceholder(slot, 'a') + "|" + LabelPlaceholder(slot, 'b') + "|" +
                    LabelPlaceholder(slot, 'c') + "|" + LabelPlaceholder(slot, 'd') + "\n";
        text += QStringLiteral("}\n");
        WriteFile(t.paths().templatesFolder() + "Stitky/etikety.rtf", text.toUtf8());
        // Only the file name of the setting counts.
        SetIni(t, QStringLiteral("Stitky"), QStringLiteral("../../etikety.rtf"));
    }

    // The lines of the written sheet, one per slot.
    QStringList SheetLines() {
        QString text = QString::fromUtf8(ReadAll(t.paths().tempFolder() + "sestava.rtf"));
        // The template already ends with a line break and must not get a second one. With an extra
        // one the last entry would be empty, the "}" would not be recognised below and the slot
        // lines would be off by one.
        text.chop(2);
        QStringList lines = text.split(QStringLiteral("\r\n"));
        // The RTF sheet's opening and closing lines hold no slot.
        if (lines.size() >= 2 && lines.front() == QStringLiteral("{\\rtf1") &&
            lines.back() == QStringLiteral("}")) {
            lines.removeFirst();
            lines.removeLast();
        }
        return lines;
    }

    testing::TestDatabase t;
};

TEST_F(LabelTemplateTest, SlotsAreNumberedWithTwoDigitsUpTo100) {
    EXPECT_EQ(LabelPlaceholder(1, 'a'), QStringLiteral("<stitek01a>"));
    EXPECT_EQ(LabelPlaceholder(42, 'c'), QStringLiteral("<stitek42c>"));
    EXPECT_EQ(LabelPlaceholder(100, 'd'), QStringLiteral("<stitek100d>"));
}

// Slots before the start and after the last label are emptied, not left as placeholders, so a
// partly used sheet prints nothing there. Slot n is found at index n - 1.
TEST_F(LabelTemplateTest, LabelsFillFromTheChosenSlotAndTheRestIsEmptied) {
    ASSERT_TRUE(PrintLabels(t.session(), 3, {{"Jan Novák", "Lipová 12", "602 00  Brno"}}));
    const QStringList lines = SheetLines();
    ASSERT_EQ(lines.size(), kLabelSlots);
    for (int slot = 1; slot <= kLabelSlots; ++slot)
        EXPECT_EQ(lines[slot - 1], slot == 3 ? QStringLiteral("Jan Nov\\u225?k|Lipov\\u225? 12|602 00  Brno|")
                                             : QStringLiteral("|||"))
            << slot;
    EXPECT_EQ(t.ui().openedFiles.size(), 1);

    // Labels run up to slot 100; a third label from slot 99 has no place.
    ASSERT_TRUE(PrintLabels(t.session(), 99, {{"A"}, {"B", "b"}, {"C"}}));
    // The second print replaced the first sheet, so slot 3 is empty again. With the start at 99,
    // indexes 98 and 99 hold A and B, and the third label is dropped while PrintLabels still
    // returns true.
    const QStringList last = SheetLines();
    EXPECT_EQ(last[97], QStringLiteral("|||"));
    EXPECT_EQ(last[98], QStringLiteral("A|||"));
    EXPECT_EQ(last[99], QStringLiteral("B|b||"));
    EXPECT_FALSE(last.join(QString()).contains(QLatin1Char('C')));
}

TEST_F(LabelTemplateTest, AMissingLabelTemplateNamesItsPath) {
    // A name that is set but has no file is an error; it does not fall back to the shipped sheet
    // that a home without the setting gets.
    SetIni(t, QStringLiteral("Stitky"), QStringLiteral("nic.rtf"));
    EXPECT_FALSE(PrintLabels(t.session(), 1, {{"A"}}));
    EXPECT_EQ(t.ui().messageTexts(),
              QStringList{QStringLiteral("Soubor šablony štítků ") +
                          QDir::toNativeSeparators(t.paths().templatesFolder() + "Stitky/nic.rtf") +
                          QStringLiteral(" nenalezen!")});
    EXPECT_TRUE(t.ui().openedFiles.isEmpty());
}

// RTF counts font sizes in half points, so 8 pt appears as `\fs16` and 12 pt as `\fs24`. The size
// is written once, before the first paragraph after a change, and the paragraphs that follow keep
// it without repeating it.
TEST(RtfWriter, WritesSizedBoldAndSplitParagraphsWithEveryTextEscaped) {
    RtfWriter rtf(RtfWriter::k8pt);
    rtf.line(QStringLiteral("Šimon {a} \\ b"));
    rtf.setSize(RtfWriter::k12pt);
    rtf.line(QStringLiteral("Seznam chovů"), true);
    rtf.setSize(RtfWriter::k8pt);
    rtf.line({});
    // Breaks at CR LF, at a lone CR and at a lone LF, which makes four paragraphs here; treating
    // CR LF as two breaks would add an empty one after "1".
    rtf.lines(QStringLiteral("1\r\n2\r3\n\t4"));
    EXPECT_EQ(rtf.document(),
              QByteArray("{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}}\r\n"
                         "\\uc1\\pard\\f0\\fs16 \\u352?imon \\{a\\} \\\\ b\\par\r\n"
                         "\\fs24 {\\b Seznam chov\\u367?}\\par\r\n"
                         "\\fs16 \\par\r\n"
                         "1\\par\r\n2\\par\r\n3\\par\r\n\\tab 4\\par\r\n"
                         "}\r\n"));
}

}  // namespace
}  // namespace karmo
