#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QString>
#include <QVariant>

#include "core/routines/store_tables.h"
#include "stock/cards/stock_register_window.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"

namespace karmo::stocktest {

// One journal row of a card, as the tests compare it.
struct Movement {
    int kind;
    QString item;
    double previous;
    double change;
    QString note;
    bool operator==(const Movement&) const = default;
};

inline void PrintTo(const Movement& m, std::ostream* os) {
    *os << "{" << m.kind << ", " << m.item.toStdString() << ", " << m.previous << ", " << m.change << ", \""
        << m.note.toStdString() << "\"}";
}

// A practice whose stores journal their movements, logged in as the administrator with every
// right, with two suppliers.
class StockTest : public ::testing::Test, protected testing::PracticeFixture {
  protected:
    StockTest() : PracticeFixture({.withVisit = false}) {}

    void SetUp() override {
        s.CurrentUser.PracticeVatPayer = true;
        s.Settings.StockMovementLogBits = 0x1F;
        s.CurrentStoreTable = QStringLiteral("sklad");
        ASSERT_EQ(testing::AddSupplier(s, 11, QStringLiteral("Alfa Vet")), 11);
        ASSERT_EQ(testing::AddSupplier(s, 12, QStringLiteral("Bohemia Pharm")), 12);
    }

    // A card of the current store with a supplier, a drug kind and one unit per package.
    int card(testing::NewStockCard c, const QString& ean = {}) {
        if (c.supplier == 0)
            c.supplier = 11;
        if (c.drugKind == QLatin1String("?"))
            c.drugKind = QStringLiteral("1");
        c.store = GetStoreNumber(s.CurrentStoreTable);
        const int id = testing::AddStockCard(s, c);
        EXPECT_TRUE(db().execute(
            Sql(QStringLiteral("UPDATE %1 SET ean = :ean, pocjedn = 1, minobjed = 1 WHERE id = :id")
                    .arg(s.CurrentStoreTable))
                .bind("ean", ean)
                .bind("id", id)));
        return id;
    }

    QVariant cardValue(int id, const QString& column, const QString& table = QStringLiteral("sklad")) {
        const auto row = db().selectFirst(
            Sql(QStringLiteral("SELECT %1 FROM %2 WHERE id = :id").arg(column, table)).bind("id", id));
        return row && *row ? (*row)->value(0) : QVariant();
    }

    QList<Movement> movements(int id, int store = 0) {
        QList<Movement> list;
        const auto rows = db().select(
            Sql("SELECT pohyb, polozka, oldstav, zmena, pozn FROM pohyby WHERE sklad = :s AND idsklad = :id "
                "ORDER BY id")
                .bind("s", store)
                .bind("id", id));
        for (const Row& r : rows.value_or(Rows()))
            list.append({r.value(0).toInt(), r.value(1).toString(), r.value(2).toDouble(),
                         r.value(3).toDouble(), r.value(4).toString()});
        return list;
    }

    // The level of a card equals what its journal adds up to.
    void expectLevelMatchesJournal(int id, const QString& table = QStringLiteral("sklad")) {
        double sum = 0;
        for (const Movement& m : movements(id, GetStoreNumber(table)))
            sum += m.change;
        EXPECT_DOUBLE_EQ(cardValue(id, "stav", table).toDouble(), sum) << "card " << id;
    }
};

// Answers the next count dialog with `count` and OK.
inline void AnswerCount(testing::ScriptedInteraction& ui, const QString& count) {
    testing::AnswerNextModal(ui, [count](testing::FormDriver& d) {
        d.type("pocet", count);
        d.click("OKBtn");
    });
}

// The register of the current store shown (picking with `pickMode`), every card listed.
class StockRegisterTest : public StockTest {
  protected:
    TfSklad& shown(bool pickMode = false) {
        window = std::make_unique<TfSklad>(s);
        window->PickMode = pickMode;
        window->Request = {.allowStoreChange = true};
        window->findChild<QCheckBox*>("JenStavem")->setChecked(false);
        window->FormShow();
        return *window;
    }
    QString current() {
        const auto r = window->currentRecord();
        return r ? r->value("Nazev").toString() : QString();
    }
    std::unique_ptr<TfSklad> window;
};

}  // namespace karmo::stocktest
