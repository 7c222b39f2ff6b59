#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include "core/output/spreadsheet_reader.h"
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

    // A journal row written as it stands, by the logged-in user.
    struct JournalEntry {
        int store = 0;
        int card = 0;
        QDateTime at;
        int kind = 0;
        double previous = 0;
        double change = 0;
        double price = 0;
        QString item;
        QString document{};
        QString note{};
        QDateTime related{};  // unset: `at`
        int writeOff = 1;
    };
    int journal(const JournalEntry& e) {
        const auto id =
            db().insertReturningId(Sql("INSERT INTO pohyby (datum, datumrel, polozka, sklad, idsklad, "
                                       "oldstav, zmena, cena, userid, pohyb,"
                                       " doklad, odpisOK, pozn) VALUES (:datum, :datumrel, :polozka, :sklad, "
                                       ":idsklad, :oldstav, :zmena,"
                                       " :cena, :userid, :pohyb, :doklad, :odpisOK, :pozn) RETURNING id")
                                       .bind("datum", e.at)
                                       .bind("datumrel", e.related.isValid() ? e.related : e.at)
                                       .bind("polozka", e.item)
                                       .bind("sklad", e.store)
                                       .bind("idsklad", e.card)
                                       .bind("oldstav", e.previous)
                                       .bind("zmena", e.change)
                                       .bind("cena", e.price)
                                       .bind("userid", s.CurrentUser.UserId)
                                       .bind("pohyb", e.kind)
                                       .bind("doklad", e.document.isNull() ? QString("") : e.document)
                                       .bind("odpisOK", e.writeOff)
                                       .bind("pozn", e.note.isNull() ? QString("") : e.note));
        EXPECT_TRUE(id);
        return id ? int(*id) : 0;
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

// Answers the next period dialog with the two dates and OK.
inline void AnswerPeriod(testing::ScriptedInteraction& ui, const QString& from, const QString& to) {
    testing::AnswerNextModal(ui, [from, to](testing::FormDriver& d) {
        d.type("Edit1", from);
        d.type("Edit2", to);
        d.click("OKBtn");
    });
}

// The cells of the first sheet of a spreadsheet file as texts, row by row, each row without its
// empty cells at the end.
inline QList<QStringList> SheetRows(const QString& path) {
    QString error;
    const auto sheets = ReadSpreadsheet(path, &error);
    EXPECT_TRUE(sheets && !sheets->isEmpty()) << error.toStdString();
    QList<QStringList> rows;
    if (!sheets || sheets->isEmpty())
        return rows;
    const SpreadsheetSheet& sheet = sheets->first();
    for (int r = 0; r < sheet.rowCount; ++r) {
        QStringList cells;
        for (int c = 0; c < sheet.columnCount; ++c)
            cells.append(sheet.text(r, c));
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        rows.append(cells);
    }
    return rows;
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
