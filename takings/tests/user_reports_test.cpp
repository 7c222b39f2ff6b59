/*
 * Runs the three text reports on users and clients from their menu handlers and compares the file
 * sestava.txt they write, nearly always as a whole, down to the padding of the columns. Each test
 * builds its own documents, visits and item lines, queues the period dialog where the report asks
 * for one, calls the handler and reads the file back. The reports share that one file, so it must
 * be read before the next handler runs. Each test ends by taking a right away and expecting the
 * refusal.
 */
#include <gtest/gtest.h>

#include "core/users/user_rights.h"
#include "takings/takings_menu.h"
#include "takings/tests/takings_support.h"
#include "testing/test_files.h"

namespace karmo {
namespace {

using namespace testing;

// Holds the logged-in administrator as me and a second user as colleague. Documents of both are
// mixed in the tests, so a report that lost its filter by user would change its figures.
class UserReportsTest : public ::testing::Test, protected PracticeFixture {
  protected:
    UserReportsTest() : PracticeFixture({.withVisit = false}) {
        s.CurrentUser.PracticeName = "Veterina Brno";
        s.CurrentUser.PracticeCompanyId = "12345678";
        me = AdministratorId(s);
        s.CurrentUser.UserId = me;
        s.CurrentUser.UserName = "Malá";
        // The name is set in the session and in the users table alike: the takings statement
        // prints the session's name, while a report over several users has to find names in the
        // table.
        db().execute(Sql("UPDATE users SET jmeno = 'Malá' WHERE id = :id").bind("id", me));
        colleague = AddUser(s, {.name = "Kolega", .rights = kAllUserRights & ~RightAccounting});
    }

    // A document of the journal with its columns set as given.
    int document(const QString& number, int user, const QDate& day, const QVariantMap& columns,
                 int ownerId = 0) {
        // Creates the row first and then overwrites columns, so a test names only those it cares
        // about. The keys of the map go into the SQL text as column names and serve as bind names
        // too; they must therefore be real columns of uhrady and must not be "day" or "id", which
        // are bound separately.
        const int id = AddDocument(s, {.number = number,
                                       .issued = QDateTime(day, QTime(9, 0)),
                                       .owner = ownerId ? ownerId : owner,
                                       .user = user});
        // datum3 is set along with the issue date, so both fall on the same day and a document
        // lies in a period or outside it by either date.
        QString set = "datum3 = :day";
        for (auto it = columns.begin(); it != columns.end(); ++it)
            set += QStringLiteral(", %1 = :%1").arg(it.key());
        Sql sql("UPDATE uhrady SET " + set + " WHERE id = :id");
        sql.bind("day", QDateTime(day, QTime(0, 0))).bind("id", id);
        // Walks the same map a second time, so each placeholder written above gets its value.
        for (auto it = columns.begin(); it != columns.end(); ++it)
            sql.bind(it.key(), it.value());
        EXPECT_TRUE(db().execute(sql));
        return id;
    }

    // Adds a line to one of the item tables, tied to its document by number and not by id. The
    // table name cannot be a bound parameter and is placed into the text.
    void item(const char* table, const QString& number, double vat, double total) {
        EXPECT_TRUE(db().execute(
            Sql(QStringLiteral("INSERT INTO %1 (doklad, dph, celkem, nazev) VALUES (:d, :v, :c, 'x')")
                    .arg(table))
                .bind("d", number)
                .bind("v", vat)
                .bind("c", total)));
    }

    // Reads the file anew at each call, so it gives the report written last.
    QString sestava() const { return QString::fromUtf8(ReadAll(t.paths().tempFolder() + "sestava.txt")); }

    int me = 0, colleague = 0;
};

// The statement of the user: the cash still to hand over as the cash desk reckons it, the last
// five hand-overs, the unbilled visits, the documents still owed less the advance used, and the
// removed billings with what their visits carry now (also of a visit deleted since).
TEST_F(UserReportsTest, TheTakingsCalculationOfTheUser) {
    // The name and address run past 35 characters, so the debtor line shows the cut: the house
    // number 1234 is gone from it. The credit of -250 is printed as a total debt of 250.
    const int debtor = AddOwner(s, {.surname = "Zelený",
                                    .firstName = "Adam",
                                    .street = "Dlouhá ulice na kopci",
                                    .houseNo = "1234",
                                    .credit = -250});
    // The cash of this user is 1000 here and 850 from the debtor's document, 1850 together; the
    // card payment and the colleague's 300 do not count. Less the six hand-overs of 100 and plus
    // the 50.5 paid out that is 1300.5, which the statement shows in whole crowns as 1300,00.
    document("H26000001", me, QDate(2026, 3, 1), {{"uhrada", 1000}, {"kuhrade", 1000}});
    document("K26000001", me, QDate(2026, 3, 1), {{"forma", "kartou"}, {"uhrada", 500}, {"kuhrade", 500}});
    document("H26000002", colleague, QDate(2026, 3, 1), {{"uhrada", 300}, {"kuhrade", 300}});
    // Owed 50 after the advance; settled by the advance; paid in full.
    document("H2600000123", me, QDate(2026, 3, 2), {{"kuhrade", 1000}, {"zaloha", 100}, {"uhrada", 850}},
             debtor);
    // 500 to pay less 500 advance leaves 0, so the document is not among the debts although its
    // owner's credit is negative.
    document("H26000004", me, QDate(2026, 3, 3), {{"kuhrade", 500}, {"zaloha", 500}, {"uhrada", 0}}, debtor);
    // Six hand-overs against a list of five: the one of 1 March has to drop out. The 50.5 paid out
    // on the sixth day enters the outstanding sum, but the list shows only the received 100.
    for (int k = 1; k <= 6; ++k)
        ASSERT_TRUE(db().execute(
            Sql("INSERT INTO pokladna (datum, prijem, vydaj, trzba, fromid) VALUES (:d, :p, :v, 1, "
                ":u)")
                .bind("d", QDateTime(QDate(2026, 3, k), QTime(18, 0)))
                .bind("p", 100)
                .bind("v", k == 6 ? 50.5 : 0)
                .bind("u", me)));
    const int dog = AddPatient(s, {.owner = owner, .name = "Bety", .breed = "bígl"});
    const int pripad = AddCase(s, {.patient = dog, .name = "kulhání"});
    const int first = AddVisit(
        s, {.caseId = pripad, .at = QDateTime(QDate(2026, 3, 10), QTime(9, 15)), .user = me, .total = 200});
    AddVisit(
        s, {.caseId = pripad, .at = QDateTime(QDate(2026, 3, 12), QTime(11, 0)), .user = me, .total = 350.5});
    // Carries a document number and so counts as billed; its 999 would otherwise stand out in the
    // total of 550,50. The next visit is unbilled but belongs to the colleague.
    AddVisit(s, {.caseId = pripad,
                 .at = QDateTime(QDate(2026, 3, 13), QTime(11, 0)),
                 .user = me,
                 .document = "H26000009",
                 .total = 999});
    AddVisit(s, {.caseId = pripad,
                 .at = QDateTime(QDate(2026, 3, 13), QTime(12, 0)),
                 .user = colleague,
                 .total = 77});
    AddServiceLine(s, {.visit = first, .name = "injekce", .count = 2, .price = 60});
    AddDrugLine(s, {.visit = first, .name = "Amoxicilin tbl.", .count = 1.5, .price = 12});
    AddMaterialLine(s, {.visit = first, .name = "obvaz", .count = 1, .price = 50});
    // The statement prints the time of each line, so the lines get fixed and different minutes;
    // they are the only rows of their tables that the expected text lists.
    db().execute(Sql("UPDATE vykony SET datum = :d").bind("d", QDateTime(QDate(2026, 3, 10), QTime(9, 20))));
    db().execute(Sql("UPDATE leky SET datum = :d").bind("d", QDateTime(QDate(2026, 3, 10), QTime(9, 21))));
    db().execute(Sql("UPDATE pzt SET datum = :d").bind("d", QDateTime(QDate(2026, 3, 10), QTime(9, 22))));
    // Two removed lines share a visit and must come under one heading. The visit 999999 does not
    // exist, so its heading ends after the case, and as the highest number it comes first.
    for (const auto& [visitId, name] :
         {std::pair{first, "vyšetření"}, std::pair{first, "rentgen"}, std::pair{999999, "kastrace"}})
        ASSERT_TRUE(
            db().execute(Sql("INSERT INTO vykonydel (datum, nazev, pocet, cena, userid, majitel, pacient, "
                             "pripad, navsteva) VALUES (:d, :n, 1, 300, :u, :m, :p, :c, :v)")
                             .bind("d", QDateTime(QDate(2026, 3, 10), QTime(9, 30)))
                             .bind("n", QString::fromUtf8(name))
                             .bind("u", me)
                             .bind("m", owner)
                             .bind("p", dog)
                             .bind("c", pripad)
                             .bind("v", visitId)));

    KalkulaceTrzbyClick(c);
    // The heading prints the patient's id, which the database assigns, so the expected text takes
    // it from the row created above.
    const QString dog_ = QString::number(dog);
    EXPECT_EQ(sestava(),
              "\r\n"
              "Kalkulace tržby pro Malá\r\n"
              "-----------------------------------------------------\r\n"
              "\r\n"
              "Doplatek tržby k 15.03.2026 10:30:00:  1300,00\r\n"
              "Předchozí tržby:\r\n"
              " 06.03.2026 18:00:00:   100,00\r\n"
              " 05.03.2026 18:00:00:   100,00\r\n"
              " 04.03.2026 18:00:00:   100,00\r\n"
              " 03.03.2026 18:00:00:   100,00\r\n"
              " 02.03.2026 18:00:00:   100,00\r\n"
              "Nevyúčtované návštěvy (bez DPH):\r\n"
              " 12.03.2026 11:00:00:   350,50 Dvořák Petr pes bígl Bety - kulhání\r\n"
              " 10.03.2026 09:15:00:   200,00 Dvořák Petr pes bígl Bety - kulhání\r\n"
              "celkem:     550,50\r\n"
              "\r\n"
              "Dlužníci:\r\n"
              "H260000012 02.03.2026 Zelený Adam, Dlouhá ulice na kopci dluh:    50,00 celk.dluh klienta:   "
              "250,00\r\n"
              "\r\n"
              "Smazaná zaúčtování:\r\n"
              " Dvořák Petr zvíře: " +
                  dog_ +
                  " - kulhání\r\n"
                  " x 10.03.2026 09:30:00 kastrace : 1    300,00\r\n"
                  " Dvořák Petr zvíře: " +
                  dog_ +
                  " - kulhání návštěva: 10.03.2026 09:15:00 za   200,00 doklad: \r\n"
                  " x 10.03.2026 09:30:00 vyšetření : 1    300,00\r\n"
                  " x 10.03.2026 09:30:00 rentgen : 1    300,00\r\n"
                  "  10.03.2026 09:20:00 injekce : 2     60,00\r\n"
                  "  10.03.2026 09:21:00 Amoxicilin tbl. : 1,5     12,00\r\n"
                  "  10.03.2026 09:22:00 obvaz : 1     50,00\r\n");
    // The file name is shown with the separators of the platform, hence the conversion in the
    // expectation.
    EXPECT_EQ(ui().lastMessage(), "Kalkulace tržby byla uložena do souboru " +
                                      QDir::toNativeSeparators(t.paths().tempFolder() + "sestava.txt"));

    // A user without any cash: nothing to hand over; the read-only account is refused.
    s.CurrentUser.UserId = colleague;
    // The heading of the statement takes the name from the session, not from the id, so both are
    // switched.
    s.CurrentUser.UserName = "Kolega";
    KalkulaceTrzbyClick(c);
    EXPECT_TRUE(
        sestava().contains("Doplatek tržby k 15.03.2026 10:30:00:   300,00\r\nPředchozí tržby:\r\n"
                           "Nevyúčtované návštěvy (bez DPH):\r\n 13.03.2026 12:00:00:    77,00"));
    s.CurrentUser.Rights = kReadOnlyRights;
    // The messages of the two successful runs are dropped, so the refusal has to be the only one
    // left.
    ui().messages.clear();
    KalkulaceTrzbyClick(c);
    EXPECT_EQ(ui().messageTexts(), QStringList{"Nemáte oprávnění pro tuto operaci."});
    EXPECT_TRUE(ui().unexpected.isEmpty());
}

// The VAT of the period per user: the accountant sees every user, any other user his own block;
// item lines only at the period's two rates, the D series of the user, the liability rounded per
// tax.
TEST_F(UserReportsTest, TheVatCalculationPerUser) {
    SetAgenda(db(), 2026, true);
    const QDate day(2026, 3, 10);
    // The taxes are chosen to show the rounding to tenths: 12.03 prints as 12,00, and 42.05 with
    // the 21 of the D series, 63.05, prints as 63,10.
    document("H26000001", me, day,
             {{"zaklad5", 110},
              {"dan5", 12.03},
              {"zaklad22", 200},
              {"dan22", 42.05},
              {"kuhrade", 364},
              {"zaklad0", 10},
              {"halire", -0.08}});
    item("leky", "H26000001", 12, 100);
    // Lines at 0 and, below, at 15 match neither rate of the period, 12 and 21, so they are
    // missing from the breakdown: medicines stay at 100 and services at 150 before the D series.
    item("leky", "H26000001", 0, 10);
    item("vykony", "H26000001", 21, 150);
    item("vykony", "H26000001", 15, 30);
    item("pzt", "H26000001", 21, 50);
    item("pzt", "H26000001", 12, 10);
    // The D series counts in the user's main figures and is repeated in its own block: 364 + 121 =
    // 485 to pay, and services of 150 + 100 = 250.
    document("D26000001", me, day, {{"zaklad22", 100}, {"dan22", 21}, {"kuhrade", 121}, {"GE", 1}});
    item("vykony", "D26000001", 21, 100);
    document("P26000001", colleague, day,
             {{"typ", "P"}, {"zaklad5", 91}, {"dan5", 10.92}, {"kuhrade", 102}, {"halire", 0.08}});
    // A sales slip line holds count and unit price, so its base is 2 * 45.5 = 91, and 12 percent
    // of it, 10.92, prints as 10,90.
    ASSERT_TRUE(
        db().execute(Sql("INSERT INTO prodejky (doklad, nazev, pocet, cena, dph) VALUES ('P26000001', "
                         "'Granule', 2, 45.5, 12)")));
    // Outside the period, which ends on 31 March; its 210 of tax would show in the liability.
    document("H26000002", me, QDate(2026, 4, 1), {{"zaklad22", 1000}, {"dan22", 210}, {"kuhrade", 1210}});

    const QString head =
        "Veterina Brno IČ:12345678\r\n"
        "Rozúčtování DPH za období 01.03.2026 - 31.03.2026\r\n"
        "-----------------------------------------------------\r\n"
        "\r\n"
        "                                  snížená sazba daně   základní sazba daně                 nulová "
        "daň   halíře\r\n"
        "uzivatel                           základ    daň 12%     základ    daň 21% celkem k úhradě\r\n" +
        QString(110, '-') + "\r\n";
    // The blocks come by name, so Kolega stands before Malá although his user was created later.
    const QString kolega =
        "Kolega                              91,00      10,90       0,00       0,00          102,00       "
        "0,00     0,08\r\n"
        "              z toho:   léčiva       0,00       0,00       0,00       0,00\r\n"
        "                         úkony       0,00       0,00       0,00       0,00\r\n"
        "                       ostatní       0,00       0,00       0,00       0,00\r\n"
        "                      prodejky      91,00      10,90       0,00       0,00\r\n"
        "\r\n";
    const QString mala =
        "Malá                               110,00      12,00     300,00      63,10          485,00      "
        "10,00    -0,08\r\n"
        "              z toho:   léčiva     100,00      12,00       0,00       0,00\r\n"
        "                         úkony       0,00       0,00     250,00      52,50\r\n"
        "                       ostatní      10,00       1,20      50,00      10,50\r\n"
        "                      prodejky       0,00       0,00       0,00       0,00\r\n"
        "\r\n"
        "          z toho D-řada celkem       0,00       0,00     100,00      21,00          121,00\r\n"
        "                 D-řada úkony        0,00       0,00     100,00      21,00\r\n"
        "\r\n";
    AnswerPeriod(ui(), "01.03.2026", "31.03.2026");
    KalkulaceDPHClick(c);
    // The totals round the plain sums, not the printed figures: 12.03 + 10.92 = 22.95 gives 23,00,
    // where the rounded 12,00 and 10,90 would give 22,90. The liability is then 23,00 + 63,10 =
    // 86,10.
    EXPECT_EQ(
        sestava(),
        head + kolega + mala + QString(110, '-') +
            "\r\n"
            "Uživatelé celkem                   201,00      23,00     300,00      63,10          587,00 "
            "     10,00     0,00\r\n"
            "\r\n"
            "Daňová povinnost celkem:      86,10\r\n");
    EXPECT_EQ(ui().lastMessage(), "Kalkulace DPH byla uložena do souboru " +
                                      QDir::toNativeSeparators(t.paths().tempFolder() + "sestava.txt"));
    // Two users: five steps of ten each.
    EXPECT_EQ(main.callsOf("showGauge"),
              QStringList({"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100", "-1"}));

    // Both the user and the rights change: without the accounting right the report narrows to the
    // logged-in user, and its totals and liability cover his block alone.
    s.CurrentUser.UserId = colleague;
    s.CurrentUser.Rights = kAllUserRights & ~RightAccounting;
    AnswerPeriod(ui(), "01.03.2026", "31.03.2026");
    KalkulaceDPHClick(c);
    EXPECT_EQ(
        sestava(),
        head + kolega + QString(110, '-') +
            "\r\n"
            "Uživatelé celkem                    91,00      10,90       0,00       0,00          102,00 "
            "      0,00     0,08\r\n"
            "\r\n"
            "Daňová povinnost celkem:      10,90\r\n");

    s.CurrentUser.Rights = kAllUserRights & ~RightVatCalculation;
    ui().messages.clear();
    // No answer for the period dialog is queued, since the refusal has to come before the dialog
    // opens.
    KalkulaceDPHClick(c);
    EXPECT_EQ(ui().messageTexts(), QStringList{"Nemáte oprávnění pro tuto operaci."});
    EXPECT_TRUE(ui().unexpected.isEmpty());
}

// The clients by what their documents of the period were to pay: the biggest first, an owner's
// name and address cut to 50 characters, the progress in the status bar.
TEST_F(UserReportsTest, TheClientRanking) {
    // Name and address together exceed 50 characters, so the cut falls after "Kapitána" and the
    // amounts still start in their column.
    const int big = AddOwner(s, {.surname = "Zikmund-Dlouhojmenný",
                                 .firstName = "Bartoloměj",
                                 .street = "Nábřeží Kapitána Jaroše",
                                 .houseNo = "1000",
                                 .town = "Brno"});
    const int small = AddOwner(s, {.surname = "Adam", .firstName = "Jan"});
    // Two documents of one owner add up to a single row, 1000 + 500 = 1500 to pay and 900 + 500 =
    // 1400 paid.
    document("H26000001", me, QDate(2026, 3, 1), {{"kuhrade", 1000}, {"uhrada", 900}}, big);
    document("H26000002", me, QDate(2026, 3, 2), {{"kuhrade", 500}, {"uhrada", 500}}, big);
    document("H26000003", me, QDate(2026, 3, 3), {{"kuhrade", 300}, {"uhrada", 300}}, small);
    // With this April document counted, the small client would reach 9300 and lead the list, so
    // the order depends on the period as well.
    document("H26000004", me, QDate(2026, 4, 3), {{"kuhrade", 9000}, {"uhrada", 9000}}, small);
    AnswerPeriod(ui(), "01.03.2026", "31.03.2026");
    HodnoceniKlientuClick(c);
    EXPECT_EQ(sestava(),
              "Veterina Brno\r\n"
              "\r\n"
              "Kalkulace klientů dle výše tržeb\r\n"
              "za období: 01.03.2026 - 31.03.2026\r\n"
              "\r\n"
              "klient                                               k úhradě   uhrazeno\r\n"
              "--------------------------------------------------+----------+----------|\r\n"
              "Zikmund-Dlouhojmenný Bartoloměj, Nábřeží Kapitána     1500,00    1400,00\r\n"
              "Adam Jan, Dlouhá 12, Brno                              300,00     300,00\r\n");
    // Two clients make steps of 50 percent; the empty text at the end clears the status bar.
    EXPECT_EQ(main.callsOf("showStatusText"), QStringList({"hotovo: 0%", "hotovo: 50%", "hotovo: 100%", ""}));
    EXPECT_EQ(ui().lastMessage(), "Seznam návštěv byl uložen do souboru " +
                                      QDir::toNativeSeparators(t.paths().tempFolder() + "sestava.txt"));

    // A period without documents: the heading alone. A user without the accounting right: refused.
    AnswerPeriod(ui(), "01.01.2026", "31.01.2026");
    HodnoceniKlientuClick(c);
    EXPECT_TRUE(
        sestava().endsWith("k úhradě   uhrazeno\r\n--------------------------------------------------+"
                           "----------+----------|\r\n"));
    s.CurrentUser.Rights = kAllUserRights & ~RightAccounting;
    ui().messages.clear();
    HodnoceniKlientuClick(c);
    EXPECT_EQ(ui().messageTexts(), QStringList{"Nemáte oprávnění pro tuto operaci."});
    EXPECT_TRUE(ui().unexpected.isEmpty());
}

}  // namespace
}  // namespace karmo
