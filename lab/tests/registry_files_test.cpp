/*
 * Tests the parts beneath the registration windows without opening a form: the XML request, the
 * reduction of a reply, the two hand-off files, the code lists and the HTTP POST. The text
 * builders get sample records and are compared byte for byte, or by fragments after one change to
 * a fresh sample. The code lists are loaded from a Paradox table that the test writes into the
 * practice's folder first. The POST runs against local servers that must be listening before the
 * call, because PostRegistryRequest returns only with a reply, a failure, a time-out or a
 * cancellation.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlField>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QThread>
#include <thread>

#include "core/base/session.h"
#include "core/files/paradox_table.h"
#include "lab/passport_codes.h"
#include "lab/passport_registry.h"
#include "lab/registry_post.h"
#include "lab/rfid_registration.h"
#include "lab/tests/lab_support.h"
#include "lab/tests/registry_test_server.h"
#include "testing/practice_fixture.h"

namespace karmo {
namespace {

// ---- The pet-passport registry request -------------------------------------------------------------

PassportCodeLists PassportCodesSample() {
    // Breeds and towns pair a value with the code that is sent in its place, while countries are
    // bare names. The request tests depend on what is missing here as much as on what is listed.
    PassportCodeLists c;
    c.breeds = {{"bígl", "B17"}, {"Labradorský retrívr", "B40"}};
    c.towns = {{"Brno", "582786"}, {"Lhota", "500011"}};
    c.countries = {"Česká republika", "Slovensko"};
    return c;
}

// The town and breed differ from the code list in letter case alone, so finding their codes proves
// that case is ignored. The tattoo position is set but there is no tattoo, and the request must
// then have no tattoo block.
PassportRequestFields PassportSample() {
    PassportRequestFields f;
    f.username = "vet1";
    // Holds a non-ASCII letter and three characters that XML must escape; it is expected as
    // tajné&amp;&lt;&quot; in UTF-8.
    f.password = "tajné&<\"";
    f.firstName = "Petr";
    f.surname = "Dvořák";
    f.street = "Hlavní 1";
    f.postal = "60200";
    f.town = "BRNO";
    f.country = "Česká republika";
    f.name = "Bety";
    f.species = "pes";
    f.breed = "Bígl";
    f.sex = 1;
    f.birthDate = "05.03.2015";
    f.colour = "trikolor";
    f.passport = "CZ123";
    // This is what a masked date field holds when nothing has been typed. It is passed on as it
    // stands, spaces and dots included.
    f.passportValid = "  .  .    ";
    f.chip = "203098100";
    f.chipDate = "06.03.2015";
    f.tattooPosition = 0;
    return f;
}

// Fixes the element order, the tag spelling, the uneven indentation and the CR LF line ends, so a
// tidier layout would fail. There are two city elements: the one in the address carries the
// owner's town code, the later one is empty here.
TEST(PetPassportRequest, TheRequestIsByteExactWithItsCodesAndEscapes) {
    // Some literals are split in the middle of a word because a \x escape takes in every hex digit
    // that follows. Without the split after \x99, the "e" of "eti" would become part of the
    // escape.
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
        "<!-- XML pro akci p\xC5\x99id\xC3\xA1n\xC3\xAD z\xC3\xA1znamu o zv\xC3\xAD\xC5\x99"
        "eti -->\r\n"
        "<request action=\"create_animal\">\r\n"
        " <authorization>\r\n"
        "  <username>vet1</username>\r\n"
        "  <password>tajn\xC3\xA9&amp;&lt;&quot;</password>\r\n"
        " </authorization>\r\n"
        " <content>\r\n"
        "  <animal>\r\n"
        "   <owner>\r\n"
        "    <degree_front></degree_front>\r\n"
        "    <firstname>Petr</firstname>\r\n"
        "    <surname>Dvo\xC5\x99\xC3\xA1k</surname>\r\n"
        "    <degree_behind></degree_behind>\r\n"
        "    <address>\r\n"
        "     <street>Hlavn\xC3\xAD 1</street>\r\n"
        "     <postal>60200</postal>\r\n"
        "   <city>582786</city>\r\n"
        "     <state>\xC4\x8C"
        "esk\xC3\xA1 republika</state>\r\n"
        "     <for_public>0</for_public>\r\n"
        "     <type>9</type>\r\n"
        "     <longitude></longitude>\r\n"
        "     <latitude></latitude>\r\n"
        "     <description culture=\"cs\"></description>\r\n"
        "     <description culture=\"en\"></description>\r\n"
        "    </address>\r\n"
        "   </owner>\r\n"
        "   <identification type=\"rfid\">\r\n"
        "     <rfid_number>203098100</rfid_number>\r\n"
        "     <rfid_time>06.03.2015</rfid_time>\r\n"
        "     <rfid_position>36</rfid_position>\r\n"
        "   </identification>\r\n"
        "   <pass>\r\n"
        "     <id>CZ123</id>\r\n"
        "     <time_expiration>  .  .    </time_expiration>\r\n"
        "   </pass>\r\n"
        "   <date_birth>05.03.2015</date_birth>\r\n"
        "   <species>pes</species>\r\n"
        "   <gender>32</gender>\r\n"
        "   <hair></hair>\r\n"
        "   <another_hair></another_hair>\r\n"
        "   <color></color>\r\n"
        "   <another_color>trikolor</another_color>\r\n"
        "   <name>Bety</name>\r\n"
        "   <owner_change>0</owner_change>\r\n"
        "   <race>B17</race>\r\n"
        "   <number></number>\r\n"
        "   <exterior culture=\"cs\"></exterior>\r\n"
        "   <exterior culture=\"en\"></exterior>\r\n"
        "   <time_lost></time_lost>\r\n"
        "   <city></city>\r\n"
        "   <place_loss culture=\"cs\"></place_loss>\r\n"
        "   <place_loss culture=\"en\"></place_loss>\r\n"
        "   <futher_info culture=\"cs\"></futher_info>\r\n"
        "   <futher_info culture=\"en\"></futher_info>\r\n"
        "  </animal>\r\n"
        " </content>\r\n"
        "</request>\r\n";
    EXPECT_EQ(PetPassportRequest(PassportSample(), PassportCodesSample()), expected);
}

// Each case changes a fresh sample and names fragments that must or must not appear. Fragments
// that span several lines also fix which elements stand next to each other.
TEST(PetPassportRequest, OptionalBlocksAndLookUpsFollowTheFields) {
    const PassportCodeLists codes = PassportCodesSample();
    struct Case {
        const char* what;
        std::function<void(PassportRequestFields&)> change;
        QList<QByteArray> present;
        QList<QByteArray> absent;
    };
    const Case cases[] = {
        {"tattoo and chip: the chip block first",
         [](PassportRequestFields& f) {
             // The first fragment starts with the end of the chip block and ends at the pass
             // element, so it fixes the order chip, tattoo, pass. Position 0 becomes 6275, and the
             // one description is written for both languages.
             f.tattoo = "AB 12";
             f.tattooDate = "01.01.2016";
         },
         {"   </identification>\r\n   <identification type=\"tattoo\">\r\n"
          "     <tattoo_desc culture=\"cs\">AB 12</tattoo_desc>\r\n"
          "     <tattoo_desc culture=\"en\">AB 12</tattoo_desc>\r\n"
          "     <tattoo_position>6275</tattoo_position>\r\n"
          "     <tattoo_time>01.01.2016</tattoo_time>\r\n   </identification>\r\n   <pass>"},
         {}},
        {"tattoo alone, in the groin",
         [](PassportRequestFields& f) {
             // Position 1 becomes 6276. With the chip number cleared, "rfid" must not occur
             // anywhere, so the chip's date and position go as well.
             f.chip.clear();
             f.tattoo = "X";
             f.tattooPosition = 1;
         },
         {"<tattoo_position>6276</tattoo_position>"},
         {"rfid"}},
        {"no tattoo position, no chip position",
         [](PassportRequestFields& f) {
             // An index of -1 means that nothing is selected. The position element is then left
             // out altogether, so the time follows directly after the description.
             f.tattoo = "X";
             f.tattooPosition = -1;
             f.chipPosition = -1;
         },
         {"<tattoo_desc culture=\"en\">X</tattoo_desc>\r\n     <tattoo_time>"},
         {"tattoo_position", "rfid_position"}},
        {"unknown town, breed and country",
         [](PassportRequestFields& f) {
             // The fallbacks differ. An unknown town or breed keeps its own element, empty, and
             // adds another_city or another_race with the text, whereas an unknown country
             // replaces the state element with another_state.
             f.town = "Horní Dolní";
             f.breed = "kříženec";
             f.country = "Rakousko";
         },
         {"   <city></city>\r\n   <another_city>Horn\xC3\xAD Doln\xC3\xAD</another_city>\r\n",
          "     <another_state>Rakousko</another_state>\r\n",
          "   <race></race>\r\n   <another_race>k\xC5\x99\xC3\xAD\xC5\xBE"
          "enec</another_race>\r\n"},
         {"<state>", "<race>B"}},
        {"ticks, office, castrated male, values with & and <",
         [](PassportRequestFields& f) {
             // The sample's counterparts are 0 for both ticks, address type 9 and gender 32. Here
             // address type 1 gives 8 and sex 2 gives 34.
             f.forPublic = true;
             f.ownerChange = true;
             f.addressType = 1;
             f.sex = 2;
             f.name = "A&B";
             f.colour = "<";
         },
         {"<for_public>1</for_public>", "<owner_change>1</owner_change>", "<type>8</type>",
          "<gender>34</gender>", "<name>A&amp;B</name>", "<another_color>&lt;</another_color>"},
         {"<type>9</type>"}},
    };
    for (const Case& c : cases) {
        // A new copy for each case keeps one case's changes out of the next.
        PassportRequestFields f = PassportSample();
        c.change(f);
        const QByteArray request = PetPassportRequest(f, codes);
        for (const QByteArray& part : c.present)
            EXPECT_TRUE(request.contains(part)) << c.what << ": " << part.toStdString();
        for (const QByteArray& part : c.absent)
            EXPECT_FALSE(request.contains(part)) << c.what << ": " << part.toStdString();
        // The request must begin with the XML declaration itself, not with a UTF-8 byte order
        // mark.
        EXPECT_FALSE(request.startsWith("\xEF\xBB\xBF"));
    }
}

TEST(PetPassportRequest, TheReplyIsReducedToItsElements) {
    const QString crlf = "\r\n";
    // Unrelated elements such as x are skipped, and every error element gets a line of its own in
    // the order received. The label "status: " ends in a space while "message:" does not.
    EXPECT_EQ(FormatRegistryReply("<reply><status>ERR</status><message>Chybná data</message>"
                                  "<error>jméno</error><x/><error>rasa</error><error>pas</error></reply>"),
              "status: ERR" + crlf + "message:Chybná data" + crlf + crlf + "chyba: jméno" + crlf +
                  "chyba: rasa" + crlf + "chyba: pas" + crlf);
    // An empty reply still gives both labels, so the user sees a message even when the registry
    // sent nothing usable.
    EXPECT_EQ(FormatRegistryReply(""), "status: " + crlf + "message:" + crlf + crlf);
    // The closing tag stands before the opening one here, so there is no enclosed text and the
    // status is empty.
    EXPECT_EQ(FormatRegistryReply("</status>x<status>OK"), "status: " + crlf + "message:" + crlf + crlf);
    // An error element that is never closed still counts as an error, but its text is left empty.
    EXPECT_EQ(FormatRegistryReply("<error>a"),
              "status: " + crlf + "message:" + crlf + crlf + "chyba: " + crlf);
    // C4 8C is the complete UTF-8 form of Č. In the next check C4 stands alone, and the whole
    // reply becomes empty, not just the one letter.
    EXPECT_EQ(DecodeRegistryReply("<status>\xC4\x8C</status>"), "<status>Č</status>");
    EXPECT_EQ(DecodeRegistryReply("<status>\xC4</status>"), "");

    // A plain http address is raised to https, since the request carries a password. The loopback
    // addresses below keep http, and blanks around an address are cut off.
    EXPECT_EQ(RegistryAddressToUse("http://petpas.example/cs/remote/remoteAction"),
              "https://petpas.example/cs/remote/remoteAction");
    EXPECT_EQ(RegistryAddressToUse(" http://127.0.0.1:8080/x "), "http://127.0.0.1:8080/x");
    EXPECT_EQ(RegistryAddressToUse("http://localhost/x"), "http://localhost/x");
    EXPECT_EQ(RegistryAddressToUse("https://a.example/x"), "https://a.example/x");
}

// ---- The hand-off files of the chip registration --------------------------------------------------

RfidAnimalFields RfidAnimalSample() {
    // The sample holds what a quoted, semicolon-separated line cannot carry unchanged: double
    // quotes in the colour and a line break in the warning. It also has a blank masked passport
    // date, and a tattoo date without a tattoo.
    RfidAnimalFields a;
    a.card.name = "Běty";
    a.card.species = "pes";
    a.card.breed = "bígl";
    a.card.sex = "samice";
    a.card.birthDate = "05.03.2015";
    a.card.colour = "tri\"color\"";
    a.card.passportNumber = "CZ123";
    a.card.passportDate = "  .  .    ";
    a.card.chip = "203098100";
    a.card.chipDate = "06.03.2015";
    a.card.tattoo = "";
    a.card.warning = "kouše\r\nopatrně";
    a.chipPosition = "krk";
    a.tattooDate = "01.01.2016";
    return a;
}

TEST(RfidHandOff, PartnerAndPacientAreByteExact) {
    tmajitel owner;
    owner.Surname = "Dvořák";
    owner.FirstName = "Petr";
    owner.Street = "Hlavní";
    owner.HouseNo = "1";
    owner.Town = "Lhota";
    owner.PostCode = "60200";
    // The preset joins the separate parts: surname before first name, and street before house
    // number.
    const RfidOwnerFields o = RfidOwnerPreset(owner);
    EXPECT_EQ(o.name, "Dvořák Petr");
    EXPECT_EQ(o.street, "Hlavní 1");
    // Text is written in Windows code page 1250, where ř is F8, á is E1 and í is ED. Empty values
    // such as the title are left bare between semicolons, without quotes, and each line ends with
    // a semicolon.
    EXPECT_EQ(
        RfidPartnerFile(41, o),
        "\"ID_PARTNER\";\"TITUL\";\"JMENO\";\"PRIJMENI\";\"PARTNER_NAZEV\";\"CHOVNA_STANICE\";\"ULICE\";"
        "\"OBEC\";\"PSC\";\r\n"
        "\"41\";;\"Petr\";\"Dvo\xF8\xE1k\";\"Dvo\xF8\xE1k Petr\";;\"Hlavn\xED 1\";\"Lhota\";\"60200\";\r\n");
    // Double quotes inside a value become single ones, and the line break in the warning becomes
    // one space. The blank passport date is written as a quoted empty value, while the missing
    // tattoo leaves its code and its date bare, although the sample has a tattoo date.
    EXPECT_EQ(
        RfidPatientFile(7, 41, RfidAnimalSample()),
        "\"ID_PACIENT\";\"ID_PARTNER\";\"PACIENT_NAZEV\";\"CISLO_PASU\";\"DATUM_PASU\";\"KOD_RID\";"
        "\"DATUM_REGISTRACE\";\"UMISTENI_CIPU\";\"KOD_TETOVACI\";\"DATUM_TETOVANI\";\"DRUH\";\"RASA\";"
        "\"POHLAVI\";\"DATUM_NAROZENI\";\"BARVA\";\"DULEZITE\";\r\n"
        "\"7\";\"41\";\"B\xECty\";\"CZ123\";\"\";\"203098100\";\"06.03.2015\";\"krk\";;;\"pes\";\"b\xEDgl\";"
        "\"samice\";\"05.03.2015\";\"tri'color'\";\"kou\x9A"
        "e opatrn\xEC\";\r\n");
    // A date field left blank in any form is the empty masked date.
    RfidAnimalFields blank = RfidAnimalSample();
    // The sample's passport date is a blank mask; this one is an empty string, and both must come
    // out as "".
    blank.card.birthDate = "";
    EXPECT_TRUE(RfidPatientFile(7, 41, blank).contains(";\"samice\";\"\";\"tri"));
}

// The text fields come from the patient record and the three dates from the database row, so one
// patient is run against rows with full, zero, null and missing dates.
TEST(RfidHandOff, ThePrefillOfTheMainMenuTakesEveryField) {
    tpacient p;
    p.Name = "Bety";
    p.Species = "pes";
    p.Breed = "bígl";
    p.Sex = "samice";
    p.Colour = "černá";
    p.Passport = "CZ1";
    p.Rfid = "2030";
    p.Tattoo = "T1";
    p.History = "kouše";
    // Builds a row with the three date columns. A null QVariant leaves its column present but
    // null, which is a different case from a record without the column.
    auto row = [](const QVariant& born, const QVariant& issued, const QVariant& chipped) {
        QSqlRecord r;
        const std::pair<const char*, QVariant> values[] = {
            {"DT_NAR", born}, {"VYDAN", issued}, {"CIPOVAN", chipped}};
        for (const auto& [name, value] : values) {
            QSqlField f(name, QMetaType(QMetaType::QDateTime));
            f.setValue(value);
            r.append(f);
        }
        return r;
    };
    struct Case {
        QSqlRecord row;
        QString birth, issued, chipped;
    };
    // 30.12.1899 is day zero of the Delphi and OLE date type, so a column holding it counts as
    // having no date.
    const QDateTime empty(QDate(1899, 12, 30), QTime(0, 0));
    // The time of day is dropped: 2 January 2016 at 10:00 gives 02.01.2016. The mixed row shows
    // that each date is judged by itself, and the last record has no columns at all.
    const Case cases[] = {
        {row(QDateTime(QDate(2015, 3, 5), QTime(0, 0)), QDateTime(QDate(2016, 1, 2), QTime(10, 0)),
             QDateTime(QDate(2015, 4, 1), QTime(0, 0))),
         "05.03.2015", "02.01.2016", "01.04.2015"},
        {row(empty, empty, empty), "", "", ""},
        {row(QVariant(), QVariant(), QDateTime(QDate(2015, 4, 1), QTime(0, 0))), "", "", "01.04.2015"},
        {QSqlRecord(), "", "", ""},
    };
    for (const Case& c : cases) {
        const lab::RfidRegistrationRequest r = RfidPrefill(p, c.row);
        EXPECT_EQ(r.birthDate, c.birth);
        EXPECT_EQ(r.passportDate, c.issued);
        EXPECT_EQ(r.chipDate, c.chipped);
        EXPECT_EQ(r.name, "Bety");
        EXPECT_EQ(r.species, "pes");
        EXPECT_EQ(r.breed, "bígl");
        EXPECT_EQ(r.sex, "samice");
        EXPECT_EQ(r.colour, "černá");
        EXPECT_EQ(r.passportNumber, "CZ1");
        EXPECT_EQ(r.chip, "2030");
        EXPECT_EQ(r.tattoo, "T1");
        EXPECT_EQ(r.warning, "kouše");
    }
}

// ---- The registry's code lists ---------------------------------------------------------------------

class PassportCodesTest : public ::testing::Test, protected testing::PracticeFixture {};

// Loads the lists three times: with no file, with a first file and with a newer one. The result
// has two levels, the outer telling whether loading worked and the inner whether there is a list.
TEST_F(PassportCodesTest, TheListsComeFromThePracticesFileAndFollowANewerOne) {
    auto lists = LoadPassportCodeLists(s);
    // A missing file is not a failure: the outer level is set and the inner one is empty.
    ASSERT_TRUE(lists);
    EXPECT_FALSE(lists->has_value());  // no file: empty lists

    const QList<ParadoxColumn> columns = testing::PassportCodeColumns();
    const QString file = t.paths().file("data/local/CisPetPasu.DB");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
    QString error;
    // The rows are deliberately out of order and the kinds mixed, so the loader has to separate
    // them by number and sort them itself.
    ASSERT_TRUE(WriteParadoxTable(file, columns,
                                  {{1, "bígl", "B17"},
                                   {2, "Brno", "582786"},
                                   {3, "Slovensko", ""},
                                   {3, "Česká republika", ""},
                                   {1, "akita", "B01"}},
                                  &error))
        << error.toStdString();
    lists = LoadPassportCodeLists(s);
    ASSERT_TRUE(lists && lists->has_value());
    // Refers into lists, so it must not be used once lists is assigned again below.
    const PassportCodeLists& codes = **lists;
    ASSERT_EQ(codes.breeds.size(), 2);
    // "akita" was written last but comes first, so the breeds are sorted by value. "bígl" follows
    // with its code B17.
    EXPECT_EQ(codes.breeds[0].value, "akita");
    EXPECT_EQ(codes.breeds[1].code, "B17");
    ASSERT_EQ(codes.towns.size(), 1);
    EXPECT_EQ(codes.towns[0].code, "582786");
    EXPECT_EQ(codes.countries.size(), 2);

    // A newer copy of the list replaces what the table held.
    ASSERT_TRUE(WriteParadoxTable(file, columns, {{2, "Lhota", "500011"}}, &error));
    // The file time is moved 60 seconds ahead because both writes may fall within the same clock
    // tick, and the second file might then not look newer than the first.
    QFile touched(file);
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        touched.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    touched.close();
    lists = LoadPassportCodeLists(s);
    ASSERT_TRUE(lists && lists->has_value());
    // The new file has no breeds, and the earlier ones must be gone: the lists are replaced, not
    // merged.
    EXPECT_TRUE((*lists)->breeds.isEmpty());
    ASSERT_EQ((*lists)->towns.size(), 1);
    EXPECT_EQ((*lists)->towns[0].value, "Lhota");
}

// ---- The POST to the registry ----------------------------------------------------------------------

TEST(RegistryPost, PostsTheBodyAndReportsAnErrorStatusAndATimeOut) {
    {
        // Each block has a server of its own, so one case's recorded request or reply cannot reach
        // another.
        RegistryTestServer server(RegistryHttpReply("200 OK", "<status>OK</status>"));
        const RegistryPostResult r = PostRegistryRequest({.address = server.url(), .body = "<request/>"});
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.body, "<status>OK</status>");
        const QByteArray got = server.received();
        EXPECT_TRUE(got.startsWith("POST /cs/remote/remoteAction HTTP/1.1\r\n")) << got.toStdString();
        EXPECT_TRUE(got.contains("\r\nContent-Type: text/xml\r\n"));
        // The body must follow the empty line unchanged, with nothing added after it.
        EXPECT_TRUE(got.endsWith("\r\n\r\n<request/>"));
    }
    {
        RegistryTestServer server(RegistryHttpReply("500 Internal Server Error", "boom"));
        const RegistryPostResult r = PostRegistryRequest({.address = server.url(), .body = "x"});
        // A 500 counts as a failure although a reply came in. The status code goes into the error
        // text and the reply's "boom" is not handed on as a body.
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.contains("500")) << r.error.toStdString();
        EXPECT_TRUE(r.body.isEmpty());
    }
    {
        RegistryTestServer server({}, true);
        RegistryPost post{.address = server.url(), .body = "x"};
        // The server leaves the request unanswered, so this one-second limit has to end the call.
        // The 10 seconds allowed below leave room for a slow machine.
        post.totalTimeoutSeconds = 1;
        QElapsedTimer timer;
        timer.start();
        const RegistryPostResult r = PostRegistryRequest(post);
        EXPECT_FALSE(r.ok);
        EXPECT_LT(timer.elapsed(), 10000);
    }
    {
        // Cancelled from another thread (the form closing).
        RegistryTestServer server({}, true);
        // Atomic because the closing thread writes it while the POST is running. The call gets a
        // pointer to it, so it has to outlive both.
        std::atomic<bool> cancel = false;
        std::thread closer([&cancel] {
            // The pause gives the request time to start, so the flag is raised during the wait for
            // the reply.
            QThread::msleep(300);
            cancel = true;
        });
        QElapsedTimer timer;
        timer.start();
        // No time limit is set here, so the call has to notice the flag for the test to stay under
        // 10 seconds.
        const RegistryPostResult r = PostRegistryRequest({.address = server.url(), .body = "x"}, &cancel);
        // The thread holds a reference to cancel and must end before the block does. Destroying a
        // std::thread that is still joinable would also terminate the program.
        closer.join();
        EXPECT_FALSE(r.ok);
        EXPECT_LT(timer.elapsed(), 10000);
    }
}

// openssl's own TLS server with a throwaway certificate answers the canned reply it reads.
TEST(RegistryPost, OnlyATrustedCertificateIsAccepted) {
    // The certificate and key live in this folder, which is removed when the test ends.
    QTemporaryDir dir;
    const QString cert = dir.filePath("cert.pem");
    const QString key = dir.filePath("key.pem");
    QProcess req;
    req.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                          "-days", "1", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
    // waitForFinished also returns false when the program could not be started, so a machine
    // without openssl skips the test and does not fail it.
    if (!req.waitForFinished(60000) || req.exitCode() != 0)
        GTEST_SKIP() << "openssl cannot make a certificate here";
    // A free port for the server.
    int port = 0;
    {
        // The port in the zeroed address is 0, which lets the system pick a free one. getsockname
        // reads back its number, and the socket is closed so that openssl can listen there.
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t size = sizeof address;
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
        ::close(probe);
    }
    const QString url = QStringLiteral("https://127.0.0.1:%1/x").arg(port);
    // Both rounds use the same certificate. The first must fail because nothing vouches for it;
    // the second names it as the CA file and must succeed, so the certificate check is what makes
    // the difference.
    for (const bool trusted : {false, true}) {
        QProcess server;
        server.start("openssl",
                     {"s_server", "-quiet", "-accept", QString::number(port), "-cert", cert, "-key", key});
        ASSERT_TRUE(server.waitForStarted());
        // s_server sends what it reads on its standard input to the connected client, so the reply
        // is written before the client connects. The client's request comes out on its standard
        // output.
        server.write(RegistryHttpReply("200 OK", "<status>OK</status>"));
        // Without an event loop the reply reaches the server's input only when waited for.
        ASSERT_TRUE(server.waitForBytesWritten(5000));
        // waitForStarted tells only that the process is running, not that it is listening, so the
        // client is held back for a moment.
        QThread::msleep(1500);
        RegistryPost post{.address = url, .body = "<a/>"};
        post.totalTimeoutSeconds = 20;
        if (trusted)
            post.caFile = cert;
        const RegistryPostResult r = PostRegistryRequest(post);
        // The server prints the request it received; on a busy machine that can come after the reply.
        QByteArray received;
        // Waits in steps of 100 ms, at most 100 times, so about 10 seconds, and stops once the
        // body has been seen. The round that must be refused skips the loop.
        for (int i = 0; trusted && r.ok && i < 100 && !received.contains("<a/>"); ++i) {
            server.waitForReadyRead(100);
            received += server.readAllStandardOutput();
        }
        // The server would go on accepting connections, so it is killed. Waiting for its end
        // matters because the next round listens on the same port.
        server.kill();
        server.waitForFinished();
        received += server.readAllStandardOutput();
        if (trusted) {
            EXPECT_TRUE(r.ok) << r.error.toStdString();
            EXPECT_EQ(r.body, "<status>OK</status>");
            EXPECT_TRUE(received.contains("<a/>"));
        } else {
            // The connection is refused during certificate checking, so no part of the server's
            // reply may come back.
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(r.body.isEmpty());
        }
    }
}

}  // namespace
}  // namespace karmo
