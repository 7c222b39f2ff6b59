/*
 * Tests the correction of an unbilled line of a visit: a drug (leky), a material (pzt) or a
 * service (vykony). The first half calls the functions in their working order: ReadCorrectedLine
 * loads the line, the test edits it, RecomputeCorrectedLine brings its amounts into step and
 * SaveCorrectedLine writes it back. Saving also posts the stock difference to the line's card and
 * the journal pohyby, or for a service adds a row to vykonydel. The second half drives the same
 * path through the modal forms and reads the results back from the database.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>

#include "core/grid/numeric_edit.h"
#include "core/plugin/commands.h"
#include "items/line_correction.h"
#include "items/tests/booking_test_support.h"
#include "items/windows.h"
#include "testing/form_driver.h"
#include "testing/recording_main_window.h"

namespace karmo {
namespace {

using bookingtest::BookingTest;

class LineCorrectionTest : public BookingTest {
  protected:
    // The table name is pasted in with arg because SQL cannot bind an identifier; the values are
    // bound. An empty QVariant stores NULL, the state of an old line.
    void setWrittenOff(const QString& table, int cis, const QVariant& amount) {
        ASSERT_TRUE(
            db().execute(Sql(QStringLiteral("UPDATE %1 SET odepsano = :o WHERE cis = :cis").arg(table))
                             .bind("o", amount)
                             .bind("cis", cis)));
    }
    // The card's journal: kind, previous level and change of each row.
    QList<QList<double>> journal(int cardId) {
        QList<QList<double>> out;
        const auto rows = db().select(
            Sql("SELECT pohyb, oldstav, zmena, odpisOK FROM pohyby WHERE idsklad = :id ORDER BY id")
                .bind("id", cardId));
        // A failed select reads as an empty journal.
        for (const Row& r : rows.value_or(Rows()))
            out.append(
                {r.value(0).toDouble(), r.value(1).toDouble(), r.value(2).toDouble(), r.value(3).toDouble()});
        return out;
    }
};

TEST_F(LineCorrectionTest, CountChangesPostTheDifferenceOnlyToTheLinesCard) {
    struct Case {
        const char* what;
        CorrectedLineKind kind;
        bool withCard;
        double level;         // of the card
        bool heldWrittenOff;  // odepsano = 5, else NULL
        double newCount;      // from 5
        double levelAfter;
        QList<QList<double>> rows;  // kind, previous level, change, posted
        QVariant writtenOff;        // odepsano after
        bool negativeAllowed = false;
    };
    // The numbers follow from returning the old written-off amount to the card and then taking the
    // new count as far as the stock goes; one row journals the net change. From level 10 with 5
    // written off, count 8 gives 10 + 5 - 8 = 7, a change of -3. From level 1 only 1 + 5 = 6 can
    // be taken, so the level stops at 0 and the line keeps 6. From -8 the returned 5 reach -3,
    // where nothing more is taken unless negative stock is allowed.
    const QList<Case> cases = {
        {"drug more", CorrectedLineKind::Drug, true, 10, true, 8, 7, {{8, 10, -3, 1}}, 8.0},
        {"material fewer", CorrectedLineKind::Material, true, 10, true, 2, 13, {{9, 10, 3, 1}}, 2.0},
        // The card is held at 0: the line keeps what the card really lost.
        {"drug more than in stock", CorrectedLineKind::Drug, true, 1, true, 8, 0, {{8, 1, -1, 1}}, 6.0},
        // A line booked before the written-off amount was kept took its count.
        {"drug fewer, old line", CorrectedLineKind::Drug, true, 10, false, 3, 12, {{8, 10, 2, 1}}, 3.0},
        {"material same count", CorrectedLineKind::Material, true, 10, true, 5, 10, {}, 5.0},
        // A card of the same name is no card of a line without one.
        {"material without card", CorrectedLineKind::Material, false, 10, true, 8, 10, {}, 5.0},
        {"drug without card", CorrectedLineKind::Drug, false, 10, true, 2, 10, {}, 5.0},
        // A card below zero gets all the line gives back; the new count takes nothing from it.
        {"drug fewer onto a card below zero",
         CorrectedLineKind::Drug,
         true,
         -8,
         true,
         2,
         -3,
         {{8, -8, 5, 1}},
         0.0},
        {"material more onto a card below zero",
         CorrectedLineKind::Material,
         true,
         -8,
         true,
         6,
         -3,
         {{9, -8, 5, 1}},
         0.0},
        {"drug fewer onto a card below zero, negative stock allowed",
         CorrectedLineKind::Drug,
         true,
         -8,
         true,
         2,
         -5,
         {{8, -8, 3, 1}},
         2.0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set anew in every round, so a case does not inherit the setting of the one before.
        s.Settings.AllowNegativeStock = c.negativeAllowed;
        const bool drug = c.kind == CorrectedLineKind::Drug;
        const QString name = drug ? QStringLiteral("Amoxicilin tbl.") : QStringLiteral("obvaz");
        const int cardId = card({.name = name, .stock = c.level});
        // The card exists even when the line gets 0 for it, so a posting that looked the card up
        // by name would show as a changed level.
        const int lineCard = c.withCard ? cardId : 0;
        const int cis =
            drug ? testing::AddDrugLine(s, {.visit = visit, .count = 5, .price = 10, .card = lineCard})
                 : testing::AddMaterialLine(s, {.visit = visit, .count = 5, .price = 10, .card = lineCard});
        const QString table = drug ? QStringLiteral("leky") : QStringLiteral("pzt");
        setWrittenOff(table, cis, c.heldWrittenOff ? QVariant(5.0) : QVariant());

        auto line = ReadCorrectedLine(s, c.kind, cis);
        ASSERT_TRUE(line);
        // Reading ticks the write-off exactly when the line has a card.
        EXPECT_EQ(line->writeOff, c.withCard);
        line->count = c.newCount;
        line->herdAnimal = QStringLiteral("kus 7");
        // Without this step the total would still belong to count 5; the check below expects
        // newCount × 10.
        RecomputeCorrectedLine(*line);
        ASSERT_TRUE(SaveCorrectedLine(s, *line, false));

        EXPECT_DOUBLE_EQ(level(cardId), c.levelAfter);
        EXPECT_EQ(journal(cardId), c.rows);
        const QString read =
            QStringLiteral("SELECT pocet, celkem, kus, odepsano FROM %1 WHERE cis = :id").arg(table);
        const auto row = db().selectFirst(Sql(read).bind("id", cis));
        ASSERT_TRUE(row && *row);
        EXPECT_DOUBLE_EQ((*row)->value(0).toDouble(), c.newCount);
        EXPECT_DOUBLE_EQ((*row)->value(1).toDouble(), c.newCount * 10);
        EXPECT_EQ((*row)->value(2).toString(), QStringLiteral("kus 7"));
        // The held amount moves only with a posting to the card. With count 5 the difference is 0,
        // so no journal row is expected either.
        if (c.withCard && c.newCount != 5) {
            EXPECT_DOUBLE_EQ((*row)->value(3).toDouble(), c.writtenOff.toDouble());
        } else {
            EXPECT_DOUBLE_EQ((*row)->value(3).toDouble(), 5);  // no card changed: the line keeps it
        }
        ASSERT_TRUE(db().execute(Sql("DELETE FROM pohyby")));
    }
}

TEST_F(LineCorrectionTest, UntickedWriteOffLeavesTheCardAndAPrescriptionHasNoPrice) {
    const int cardId = card({.name = "Amoxicilin tbl.", .stock = 10});
    const int cis =
        testing::AddDrugLine(s, {.visit = visit, .count = 5, .price = 10, .vat = 21, .card = cardId});
    auto line = ReadCorrectedLine(s, CorrectedLineKind::Drug, cis);
    ASSERT_TRUE(line);
    line->count = 2;
    // With the write-off unticked, the 3 pieces taken off the line do not return to the card: its
    // level stays 10 and nothing is journalled.
    line->writeOff = false;
    line->prescribed = true;
    line->dosage = QStringLiteral("1-0-1");
    line->batch = QStringLiteral("B12");
    // A prescribed line ends up with price, VAT rate and total 0, while its dosage and batch are
    // stored as typed.
    RecomputeCorrectedLine(*line);
    ASSERT_TRUE(SaveCorrectedLine(s, *line, false));
    EXPECT_DOUBLE_EQ(level(cardId), 10);
    EXPECT_TRUE(journal(cardId).isEmpty());
    const auto row = db().selectFirst(
        Sql("SELECT cena, dph, celkem, recept, davkovani, sarze FROM leky WHERE cis = :id").bind("id", cis));
    ASSERT_TRUE(row && *row);
    EXPECT_EQ((*row)->value(0).toDouble(), 0);
    EXPECT_EQ((*row)->value(1).toDouble(), 0);
    EXPECT_EQ((*row)->value(2).toDouble(), 0);
    EXPECT_EQ((*row)->value(3).toString(), QStringLiteral("A"));
    EXPECT_EQ((*row)->value(4).toString(), QStringLiteral("1-0-1"));
    EXPECT_EQ((*row)->value(5).toString(), QStringLiteral("B12"));
}

TEST_F(LineCorrectionTest, ServiceCorrectionJournalsEventOneAndFollowsTheTrip) {
    // The name of the current case ends up in the pozn column of the vykonydel row checked below.
    s.CurrentCase.Name = QStringLiteral("Kulhání");
    const int cis =
        testing::AddServiceLine(s, {.visit = visit, .name = "cestovné", .count = 10, .price = 12});
    const int other = testing::AddServiceLine(s, {.visit = visit, .name = "vyšetření", .count = 1});
    // The trip belongs to its service line through vykon. No trip points at the second service, so
    // HasTripOfLine must deny one for it.
    ASSERT_TRUE(db().execute(
        Sql("INSERT INTO knihajizd (vuz, kmsluz, vykon) VALUES (1, 10, :cis)").bind("cis", cis)));
    auto line = ReadCorrectedLine(s, CorrectedLineKind::Service, cis);
    ASSERT_TRUE(line);
    EXPECT_TRUE(HasTripOfLine(s, *line));
    EXPECT_FALSE(HasTripOfLine(s, *ReadCorrectedLine(s, CorrectedLineKind::Service, other)));
    line->count = 25;
    line->code = QStringLiteral("C1");
    RecomputeCorrectedLine(*line);
    // With the last argument true the trip takes over the new count, so kmsluz goes from 10 to 25.
    // The line's total becomes 25 × 12 = 300.
    ASSERT_TRUE(SaveCorrectedLine(s, *line, true));

    EXPECT_EQ(value("SELECT kmsluz FROM knihajizd WHERE vykon = :id", cis).toInt(), 25);
    EXPECT_EQ(value("SELECT celkem FROM vykony WHERE cis = :id", cis).toDouble(), 300);
    EXPECT_EQ(value("SELECT kod FROM vykony WHERE cis = :id", cis).toString(), QStringLiteral("C1"));
    const Rows journal = rows("SELECT pohyb, nazev, kod, pocet, celkem, pozn, navsteva FROM vykonydel");
    ASSERT_EQ(journal.size(), 1);
    EXPECT_EQ(journal[0].value(0).toInt(), 1);
    EXPECT_EQ(journal[0].value(1).toString(), QStringLiteral("cestovné"));
    EXPECT_EQ(journal[0].value(2).toString(), QStringLiteral("C1"));
    EXPECT_EQ(journal[0].value(3).toInt(), 25);
    EXPECT_EQ(journal[0].value(4).toDouble(), 300);
    EXPECT_EQ(journal[0].value(5).toString(), QStringLiteral("Kulhání"));
    EXPECT_EQ(journal[0].value(6).toInt(), visit);

    // Without the trip the logbook stays.
    line->count = 30;
    // The same line object is saved a second time without being read again, so a save has to leave
    // it fit for another one.
    RecomputeCorrectedLine(*line);
    ASSERT_TRUE(SaveCorrectedLine(s, *line, false));
    EXPECT_EQ(value("SELECT kmsluz FROM knihajizd WHERE vykon = :id", cis).toInt(), 25);
}

TEST_F(LineCorrectionTest, ALineBilledMeanwhileRollsTheCorrectionBack) {
    for (const CorrectedLineKind kind : {CorrectedLineKind::Material, CorrectedLineKind::Service}) {
        const int cardId = card({.name = "obvaz", .stock = 10});
        const bool service = kind == CorrectedLineKind::Service;
        const int cis = service ? testing::AddServiceLine(s, {.visit = visit})
                                : testing::AddMaterialLine(s, {.visit = visit, .count = 5, .card = cardId});
        auto line = ReadCorrectedLine(s, kind, cis);
        ASSERT_TRUE(line);
        // The document number arrives between reading and saving, so the save itself has to notice
        // it; what ReadCorrectedLine saw is out of date by then.
        ASSERT_TRUE(db().execute(Sql(service ? "UPDATE vykony SET doklad = 'F1' WHERE cis = :id"
                                             : "UPDATE pzt SET doklad = 'F1' WHERE cis = :id")
                                     .bind("id", cis)));
        line->count = 8;
        RecomputeCorrectedLine(*line);
        // A refused save leaves nothing half done: the card level, pohyby and vykonydel are all as
        // before.
        EXPECT_FALSE(SaveCorrectedLine(s, *line, false));
        EXPECT_DOUBLE_EQ(level(cardId), 10);
        EXPECT_TRUE(journal(cardId).isEmpty());
        EXPECT_TRUE(rows("SELECT id FROM vykonydel").isEmpty());
        EXPECT_FALSE(ReadCorrectedLine(s, kind, cis));  // a billed line is not corrected
    }
}

TEST_F(LineCorrectionTest, QuestionsAskVatAndStockOfTheIncreaseOnly) {
    const int cardId = card({.name = "obvaz", .stock = 2});
    const int cis = testing::AddMaterialLine(s, {.visit = visit, .count = 5, .vat = 21, .card = cardId});
    auto line = ReadCorrectedLine(s, CorrectedLineKind::Material, cis);
    ASSERT_TRUE(line);
    s.Settings.TrackStock = true;
    line->count = 7;  // 2 more: as much as the card holds
    EXPECT_TRUE(ConfirmCorrection(s, *line));
    // Count 8 needs 3 pieces more than the line has booked and the card holds 2, so the correction
    // is refused with a message, not a question.
    line->count = 8;
    EXPECT_FALSE(ConfirmCorrection(s, *line));
    ASSERT_EQ(t.ui().messages.size(), 1);
    EXPECT_TRUE(t.ui().messages[0].text.startsWith("V režimu sledování stavu"));

    // Back at the booked count there is no increase to check against the stock, which leaves the
    // VAT question as the only one.
    line->count = 5;
    line->vat = 0;
    t.ui().answers = {Answer::No};
    EXPECT_FALSE(ConfirmCorrection(s, *line));
    ASSERT_EQ(t.ui().questions.size(), 1);
    EXPECT_EQ(t.ui().questions[0],
              QStringLiteral("Vykazujete položku s nulovou sazbou DPH.\r\nChcete jí zaúčtovat?"));

    // A prescribed drug is not asked about its rate 0.
    const int drug = testing::AddDrugLine(s, {.visit = visit, .prescribed = true});
    auto prescribed = ReadCorrectedLine(s, CorrectedLineKind::Drug, drug);
    ASSERT_TRUE(prescribed && prescribed->prescribed);
    RecomputeCorrectedLine(*prescribed);
    EXPECT_TRUE(ConfirmCorrection(s, *prescribed));
    EXPECT_EQ(t.ui().questions.size(), 1);
}

class CorrectionFormTest : public LineCorrectionTest {
  protected:
    void SetUp() override {
        LineCorrectionTest::SetUp();
        // The windows must be registered before open can find one by its id.
        main.registry.addRegistered();
    }
    // Opens the correction of the line `cis`: whether it was shown; `corrected` tells what it did.
    bool open(const WindowId<items::LineCorrectionRequest, items::LineCorrectionResult>& window, int cis) {
        // Reset first, so a true from an earlier call cannot pass for the result of this one.
        corrected = false;
        CommandContext context{s, nullptr, main};
        const auto result = main.registry.open(window, context, {cis});
        // No result means that no form was shown. A form closed by Storno does give a result, with
        // corrected false, so the return value and this flag answer different questions.
        corrected = result && result->corrected;
        return result.has_value();
    }
    bool corrected = false;
    // The forms recompute when an edit loses the focus, so the tests send that event themselves.
    // sendEvent delivers it at once, and the next line of a test can read the new values.
    static void leave(testing::FormDriver& d, const QString& edit) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(d.child<QWidget>(edit), &out);
    }
};

TEST_F(CorrectionFormTest, MaterialFormOpenedByItsNameSavesTheEditedLine) {
    const int cardId = card({.name = "obvaz", .stock = 10});
    const int cis =
        testing::AddMaterialLine(s, {.visit = visit, .count = 5, .price = 10, .vat = 21, .card = cardId});
    // Records that the card already gave 5 pieces, so raising the count to 7 takes only 2 more: 10
    // + 5 - 7 = 8.
    setWrittenOff("pzt", cis, 5.0);
    testing::AnswerNextModal(t.ui(), [this](testing::FormDriver& d) {
        EXPECT_EQ(d.child<QWidget>("Edit1")->property("text").toString(), QStringLiteral("obvaz"));
        EXPECT_TRUE(d.child<QCheckBox>("Odpis")->isChecked());
        d.type("Edit2", "7");
        // Leaving the count recomputes the total, 7 × 10 = 70. Leaving the typed total recomputes
        // the price, 77 / 7 = 11.
        leave(d, "Edit2");
        EXPECT_EQ(d.child<TFnpNumericEdit>("Edit6")->value(), 70);
        d.type("Edit6", "77");
        leave(d, "Edit6");
        EXPECT_EQ(d.child<TFnpNumericEdit>("Edit3")->value(), 11);
        d.click("OkBtn");
        EXPECT_TRUE(d.closed());
    });
    ASSERT_TRUE(open(items::MaterialCorrection, cis));
    EXPECT_TRUE(corrected);
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join("; ").toStdString();
    EXPECT_EQ(value("SELECT celkem FROM pzt WHERE cis = :id", cis).toDouble(), 77);
    EXPECT_EQ(value("SELECT odepsano FROM pzt WHERE cis = :id", cis).toDouble(), 7);
    EXPECT_DOUBLE_EQ(level(cardId), 8);
    EXPECT_EQ(journal(cardId), (QList<QList<double>>{{9, 10, -2, 1}}));
}

TEST_F(CorrectionFormTest, DrugFormAPrescriptionTickClearsThePriceAndANoKeepsTheFormOpen) {
    const int cis = testing::AddDrugLine(s, {.visit = visit, .count = 2, .price = 50, .vat = 12});
    // With the rate monitored, OK asks about the line's 12 %, and the answer No leads back to the
    // form with nothing saved.
    s.Settings.MonitorVat = true;
    testing::AnswerNextModal(t.ui(), [this](testing::FormDriver& d) {
        t.ui().answers = {Answer::No};  // 12 % is not the monitored rate
        d.click("OkBtn");
        EXPECT_FALSE(d.closed());
        EXPECT_FALSE(corrected);
        // Ticking Rp clears the total at once, without an edit being left, and OK then accepts the
        // line without a question.
        d.click("Rp");
        EXPECT_EQ(d.child<TFnpNumericEdit>("Edit6")->value(), 0);
        d.click("OkBtn");  // a prescription is not asked about its rate
        EXPECT_TRUE(d.closed());
    });
    ASSERT_TRUE(open(items::DrugCorrection, cis));
    EXPECT_TRUE(corrected);
    EXPECT_EQ(value("SELECT recept FROM leky WHERE cis = :id", cis).toString(), QStringLiteral("A"));
    EXPECT_EQ(value("SELECT celkem FROM leky WHERE cis = :id", cis).toDouble(), 0);
}

TEST_F(CorrectionFormTest, ServiceFormOnATravelLineAsksAboutTheTripFirst) {
    const int cis =
        testing::AddServiceLine(s, {.visit = visit, .name = "cestovné", .count = 10, .price = 12, .vat = 21});
    ASSERT_TRUE(db().execute(
        Sql("INSERT INTO knihajizd (vuz, kmsluz, vykon) VALUES (1, 10, :cis)").bind("cis", cis)));
    testing::AnswerNextModal(t.ui(), [this](testing::FormDriver& d) {
        // Edit2 is not left before OK, and still the saved total is 14 × 12 = 168, so OK works
        // with the typed count.
        d.type("Edit2", "14");
        // Yes makes the trip follow the line, so kmsluz becomes 14 too.
        t.ui().answers = {Answer::Yes};
        d.click("OkBtn");
    });
    ASSERT_TRUE(open(items::ServiceCorrection, cis));
    EXPECT_TRUE(corrected);
    EXPECT_EQ(t.ui().questions, QStringList{QStringLiteral("Přejete si opravit také záznam v knize jízd?")});
    EXPECT_EQ(value("SELECT kmsluz FROM knihajizd WHERE vykon = :id", cis).toInt(), 14);
    EXPECT_EQ(value("SELECT celkem FROM vykony WHERE cis = :id", cis).toDouble(), 168);
    EXPECT_EQ(value("SELECT pohyb FROM vykonydel WHERE navsteva = :id", visit).toInt(), 1);
}

TEST_F(CorrectionFormTest, DrugFormOpensAPrescriptionWithoutPriceAndACardLineAsGiven) {
    const int cardId = card({.name = "Amoxicilin tbl.", .stock = 10});
    struct Case {
        int card;
        bool prescription, writeOff;
        double total;
    };
    // Both lines are booked as prescribed. Without a card the form opens with Rp ticked and total
    // 0; with one it opens as a write-off line that keeps its price, 240 for 2 pieces.
    for (const Case& c : {Case{0, true, false, 0}, Case{cardId, false, true, 240}}) {
        const int cis =
            testing::AddDrugLine(s, {.visit = visit, .count = 2, .prescribed = true, .card = c.card});
        testing::AnswerNextModal(t.ui(), [&](testing::FormDriver& d) {
            EXPECT_EQ(d.child<QCheckBox>("Rp")->isChecked(), c.prescription);
            EXPECT_EQ(d.child<QCheckBox>("Odpis")->isChecked(), c.writeOff);
            EXPECT_EQ(d.child<TFnpNumericEdit>("Edit6")->value(), c.total);
            // Storno closes the form without a correction, yet open returns true because the form
            // was shown.
            d.click("StornoBtn");
        });
        ASSERT_TRUE(open(items::DrugCorrection, cis));
        EXPECT_FALSE(corrected);
    }
}

TEST_F(CorrectionFormTest, NothingOpensWithoutAnUnbilledLine) {
    const int cis = testing::AddServiceLine(s, {.visit = visit, .document = "F1"});
    EXPECT_FALSE(open(items::ServiceCorrection, cis));
    // An id of 0 ends like the billed line above: open returns false and no form appears.
    EXPECT_FALSE(open(items::DrugCorrection, 0));
    EXPECT_FALSE(corrected);
    EXPECT_TRUE(t.ui().unexpected.isEmpty());
}

}  // namespace
}  // namespace karmo
