#include <gtest/gtest.h>

#include "sales/document_cancel.h"
#include "sales/tests/issued_documents_support.h"

namespace karmo {
namespace {

using namespace testing;
using takings::NumberSeries;

class DocumentCancelTest : public ::testing::Test, protected IssuedDocumentsFixture {
  protected:
    DocumentCancelTest() {
        s.Settings.StockMovementLogBits = 0x1f;  // every store journalled
        caseId = AddCase(s, {.patient = patient});
        billedVisit = AddVisit(s, {.caseId = caseId, .document = "F26000001"});
    }

    CancelledDocument cancel(int id) { return CancelIssuedDocument(s, id); }
    int count(const QString& table) { return value("SELECT COUNT(*) FROM " + table).toInt(); }
    double level(int card) { return value("SELECT stav FROM sklad WHERE id = :id", card).toDouble(); }
    void slipLine(const QString& number, const QString& name, double count, double price, int card,
                  QVariant writtenOff) {
        ASSERT_TRUE(db().execute(Sql("INSERT INTO prodejky (doklad, majitel, pacient, nazev, pocet, cena, sklad, "
                                     "idsklad, odepsano) VALUES (:d, :m, :p, :n, :c, :cena, 0, :card, :odepsano)")
                                     .bind("d", number)
                                     .bind("m", owner)
                                     .bind("p", patient)
                                     .bind("n", name)
                                     .bind("c", count)
                                     .bind("cena", price)
                                     .bind("card", card)
                                     .bind("odepsano", writtenOff)));
    }

    int billedVisit = 0;
};

// What cancelling gives back by kind: a receipt takes its amount off the credit, an invoice gives
// back the advance it consumed, a slip changes no credit; each unbills what it billed and its
// journal and text rows go.
TEST_F(DocumentCancelTest, TheCreditAndTheBilledItemsByKind) {
    const int service = AddServiceLine(s, {.visit = billedVisit, .document = "F26000001"});
    const int drug = AddDrugLine(s, {.visit = billedVisit, .document = "F26000001"});
    const int material = AddMaterialLine(s, {.visit = billedVisit, .document = "F26000001"});
    const int otherBill = AddServiceLine(s, {.visit = billedVisit, .document = "F26000002"});
    ASSERT_TRUE(db().execute(Sql("UPDATE majitel SET kredit = 1000 WHERE id = :id").bind("id", owner)));
    const int invoice = addJournal({.number = "F26000001", .form = "převodem", .toPay = 1200, .paid = 1000,
                                    .advance = 200});
    ASSERT_TRUE(db().execute(Sql("INSERT INTO uhradytext (iduhrady, text) VALUES (:id, 'Děkujeme')").bind("id", invoice)));
    const int receipt = addJournal({.number = "S26000001", .kind = "S", .toPay = 0, .paid = 500});
    const int slip = addJournal({.number = "P26000001", .kind = "P", .toPay = 99, .paid = 99});
    struct Case {
        int id;
        QString number;
        double credit;
    } cases[] = {{receipt, "S26000001", 500}, {invoice, "F26000001", 700}, {slip, "P26000001", 700}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.number.toStdString());
        const CancelledDocument c = cancel(k.id);
        EXPECT_TRUE(c.cancelled());
        EXPECT_EQ(c.number, k.number);
        EXPECT_DOUBLE_EQ(credit(), k.credit);
        EXPECT_FALSE(inJournal(k.number));
    }
    EXPECT_EQ(count("uhradytext"), 0);
    EXPECT_EQ(value("SELECT doklad FROM navsteva WHERE id = :id", billedVisit).toString(), "");
    EXPECT_EQ(value("SELECT doklad FROM vykony WHERE cis = :id", service).toString(), "");
    EXPECT_EQ(value("SELECT doklad FROM leky WHERE cis = :id", drug).toString(), "");
    EXPECT_EQ(value("SELECT doklad FROM pzt WHERE cis = :id", material).toString(), "");
    EXPECT_EQ(value("SELECT doklad FROM vykony WHERE cis = :id", otherBill).toString(), "F26000002");

    // A document cancelled already (here, or on another workstation) is not cancelled again.
    EXPECT_EQ(cancel(receipt).outcome, CancelledDocument::Outcome::AlreadyCancelled);
    EXPECT_DOUBLE_EQ(credit(), 700);
}

// A discounted invoice's services get back their prices (to tenths); a discount of 100 % leaves
// them as they are; both ask for the rounding check, a card-paid invoice for the bank fee.
TEST_F(DocumentCancelTest, DiscountedServicesGetTheirPricesBack) {
    struct Case {
        int discount;
        double price, expectedPrice;
        QString form;
        int messages;
    } cases[] = {{10, 90, 100, "převodem", 1}, {15, 85.05, 100.1, "kartou", 2}, {100, 0, 0, "hotově", 1}};
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.discount);
        const QString number = QStringLiteral("F2600010%1").arg(++n);
        const int line = AddServiceLine(s, {.visit = billedVisit, .count = 3, .price = k.price, .document = number});
        const CancelledDocument c =
            cancel(addJournal({.number = number, .form = k.form, .toPay = 300, .paid = 300, .discount = k.discount}));
        ASSERT_TRUE(c.cancelled());
        EXPECT_DOUBLE_EQ(value("SELECT cena FROM vykony WHERE cis = :id", line).toDouble(), k.expectedPrice);
        EXPECT_DOUBLE_EQ(value("SELECT celkem FROM vykony WHERE cis = :id", line).toDouble(), 3 * k.expectedPrice);
        const QStringList messages = CancelledDocumentMessages(c);
        ASSERT_EQ(messages.size(), k.messages);
        EXPECT_EQ(messages.first(), "Na dokladu byla kalkulována sleva úkonů.\r\nZkontrolujte/opravte zaokrouhlovací "
                                    "chyby cen vykázaných úkonů\r\nv rámci návštěv, které doklad zahrnoval!");
    }
}

// A slip's card lines give back what they took: all of a line, only what a card held at 0 lost;
// a free line gets nothing, also when a card bears its name; a line whose card has gone is
// journalled without stock and counted. One movement of kind 5 per card line, noted with the
// slip's owner and patient; the lines go.
TEST_F(DocumentCancelTest, ASlipGivesBackWhatItsLinesTook) {
    const int collar = AddStockCard(s, {.name = "Obojek", .stock = 3});
    const int bowl = AddStockCard(s, {.name = "Miska", .stock = 0});
    const int namesake = AddStockCard(s, {.name = "Granule", .stock = 10});
    const int gone = AddStockCard(s, {.name = "Vodítko", .stock = 1});
    ASSERT_TRUE(db().execute(Sql("DELETE FROM sklad WHERE id = :id").bind("id", gone)));
    slipLine("P26000001", "Obojek", 2, 150, collar, 2);
    slipLine("P26000001", "Miska", 3, 80, bowl, 1);  // the card was held at 0: it lost 1
    slipLine("P26000001", "Granule", 4, 30, 0, 0);   // a free line of the code list
    slipLine("P26000001", "Vodítko", 1, 90, gone, 1);
    s.CurrentOwner.Surname = "Jiný";  // the card index shows another client meanwhile
    const int slip = addJournal({.number = "P26000001", .kind = "P", .form = "kartou", .toPay = 790, .paid = 790});

    const CancelledDocument c = cancel(slip);
    ASSERT_TRUE(c.cancelled());
    EXPECT_FALSE(c.creditCorrected);
    EXPECT_DOUBLE_EQ(level(collar), 5);
    EXPECT_DOUBLE_EQ(level(bowl), 1);
    EXPECT_DOUBLE_EQ(level(namesake), 10);
    EXPECT_EQ(c.linesWithoutCard, 1);
    EXPECT_EQ(count("prodejky"), 0);
    const Rows moves = rows("SELECT polozka, idsklad, oldstav, zmena, pohyb, odpisOK, doklad, majitel, pacient, pozn, "
                            "datumrel FROM pohyby ORDER BY idsklad");
    ASSERT_EQ(moves.size(), 3);
    struct Move {
        int card;
        double old, change;
        int posted;
    } expected[] = {{collar, 3, 2, 1}, {bowl, 0, 1, 1}, {gone, -9999, 1, 0}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Row& m = moves.at(i);
        EXPECT_EQ(m.value("idsklad").toInt(), expected[i].card);
        EXPECT_DOUBLE_EQ(m.value("oldstav").toDouble(), expected[i].old);
        EXPECT_DOUBLE_EQ(m.value("zmena").toDouble(), expected[i].change);
        EXPECT_EQ(m.value("odpisOK").toInt(), expected[i].posted);
        EXPECT_EQ(m.value("pohyb").toInt(), 5);
        EXPECT_EQ(m.value("doklad").toString(), "P26000001");
        EXPECT_EQ(m.value("majitel").toInt(), owner);
        EXPECT_EQ(m.value("pacient").toInt(), patient);
        EXPECT_EQ(m.value("pozn").toString(), "Dvořák Petr: pes bígl Bety");
        EXPECT_EQ(m.value("datumrel").toDateTime(), QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
    }
    // A card-paid slip has no bank fee to check; the gone card is told.
    EXPECT_EQ(CancelledDocumentMessages(c),
              QStringList{"Skladová karta už neexistuje u položek prodejky: 1.\r\nJejich množství nebylo vráceno "
                          "na sklad."});
}

// A card below zero gets back all a cancelled line took, whether negative stock is allowed or not:
// the level rises by it and the journal keeps that change; the line goes with its slip.
TEST_F(DocumentCancelTest, ACancelledSlipGivesItsGoodsBackToACardBelowZero) {
    struct Case {
        double level;
        double writtenOff;
    };
    const Case cases[] = {{-5, 2}, {-1, 3}, {0, 2}};
    int n = 0;
    for (const bool allowed : {false, true}) {
        s.Settings.AllowNegativeStock = allowed;
        for (const Case& k : cases) {
            SCOPED_TRACE(QStringLiteral("%1 onto %2, negative stock %3")
                             .arg(k.writtenOff)
                             .arg(k.level)
                             .arg(allowed ? "allowed" : "not allowed")
                             .toStdString());
            const QString number = QStringLiteral("P2600010%1").arg(++n);
            const int card = AddStockCard(s, {.name = "Obojek", .stock = k.level});
            slipLine(number, "Obojek", k.writtenOff, 150, card, k.writtenOff);
            const int slip =
                addJournal({.number = number, .kind = "P", .form = "kartou", .toPay = 300, .paid = 300});

            ASSERT_TRUE(cancel(slip).cancelled());
            EXPECT_DOUBLE_EQ(level(card), k.level + k.writtenOff);
            const Rows moves =
                rows("SELECT oldstav, zmena, pohyb, odpisOK, doklad FROM pohyby WHERE idsklad = :id", card);
            ASSERT_EQ(moves.size(), 1);
            EXPECT_DOUBLE_EQ(moves[0].value("oldstav").toDouble(), k.level);
            EXPECT_DOUBLE_EQ(moves[0].value("zmena").toDouble(), k.writtenOff);
            EXPECT_EQ(moves[0].value("pohyb").toInt(), 5);
            EXPECT_EQ(moves[0].value("odpisOK").toInt(), 1);
            EXPECT_EQ(moves[0].value("doklad").toString(), number);
            EXPECT_EQ(value("SELECT COUNT(*) FROM prodejky WHERE idsklad = :id", card).toInt(), 0);
        }
    }
}

// A statement failing anywhere in the cancel leaves the document, its lines, the credit and the
// stock as they were.
TEST_F(DocumentCancelTest, AFailureLeavesEverythingAsItWas) {
    const int collar = AddStockCard(s, {.name = "Obojek", .stock = 3});
    slipLine("P26000001", "Obojek", 2, 150, collar, 2);
    const int slip = addJournal({.number = "P26000001", .kind = "P", .toPay = 300, .paid = 200});
    const int line = AddServiceLine(s, {.visit = billedVisit, .document = "P26000001"});
    AddVisit(s, {.caseId = caseId, .document = "P26000001"});
    QString error;
    ASSERT_TRUE(db().executeRaw("CREATE EXCEPTION cancel_refused 'refused'", &error)) << error.toStdString();
    struct Step {
        const char* table;
        const char* event;
    } steps[] = {{"navsteva", "UPDATE"}, {"majitel", "UPDATE"}, {"sklad", "UPDATE"},
                 {"pohyby", "INSERT"},   {"prodejky", "DELETE"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.table);
        const QString trigger = QStringLiteral("cancel_refuses_%1").arg(step.table);
        ASSERT_TRUE(db().executeRaw(
            QStringLiteral("CREATE TRIGGER %1 FOR %2 BEFORE %3 AS BEGIN EXCEPTION cancel_refused; END")
                .arg(trigger, step.table, step.event),
            &error))
            << error.toStdString();
        ui().messages.clear();
        EXPECT_EQ(cancel(slip).outcome, CancelledDocument::Outcome::Failed);
        EXPECT_FALSE(ui().messages.isEmpty());
        EXPECT_TRUE(inJournal("P26000001"));
        EXPECT_EQ(value("SELECT doklad FROM vykony WHERE cis = :id", line).toString(), "P26000001");
        EXPECT_DOUBLE_EQ(credit(), 0);
        EXPECT_DOUBLE_EQ(level(collar), 3);
        EXPECT_EQ(count("prodejky"), 1);
        EXPECT_EQ(count("pohyby"), 0);
        ASSERT_TRUE(db().executeRaw("DROP TRIGGER " + trigger, &error)) << error.toStdString();
    }
    EXPECT_TRUE(cancel(slip).cancelled());
    EXPECT_DOUBLE_EQ(credit(), 100);
}

// The number series offered after a cancel, by kind and payment form.
TEST(DocumentCancelSeries, BySeriesAndForm) {
    struct Case {
        const char* kind;
        const char* form;
        bool slipNumbering;
        std::optional<NumberSeries> series;
    } cases[] = {
        {"F", "hotově", false, NumberSeries::Cash},      {"F", "převodem", false, NumberSeries::Transfer},
        {"F", "kartou", false, NumberSeries::Card},      {"S", "hotově", false, NumberSeries::Cash},
        {"S", "převodem", false, std::nullopt},          {"S", "kartou", false, NumberSeries::Card},
        {"P", "hotově", true, NumberSeries::SalesSlips}, {"P", "hotově", false, NumberSeries::Cash},
        {"P", "převodem", true, std::nullopt},           {"P", "kartou", true, NumberSeries::Card},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.kind) + " " + k.form);
        EXPECT_EQ(NumberSeriesOfCancelled(k.kind, QString::fromUtf8(k.form), k.slipNumbering), k.series);
    }
}

}  // namespace
}  // namespace karmo
