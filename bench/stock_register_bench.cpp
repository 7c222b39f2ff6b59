// The stock register searches as the user types: by the beginning of a card's name, and by a
// scanned EAN once twelve digits or more are in. A store holds thousands of cards; with 20,000 of
// them each key must still answer at once. Compared with the same look-up asked of the database
// alone, so that the cost of the window stands apart from the search itself.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTableView>
#include <random>

#include "bench/bench_support.h"
#include "stock/cards/stock_cards.h"
#include "stock/cards/stock_register_window.h"

namespace {

constexpr int kCards = 20000;

QString CardName(int n) {
    static const char* const words[] = {"Amoxicilin",   "Betadine",  "Cefalexin",  "Dexamethason",
                                        "Enrofloxacin", "Furosemid", "Gentamicin", "Heparin",
                                        "Ivermektin",   "Ketamin",   "Meloxikam",  "Omeprazol",
                                        "Prednison",    "Šampon",    "Žaludeční"};
    return QString::fromUtf8(words[n % 15]) + QStringLiteral(" %1 mg").arg(n);
}

QString CardEan(int n) {
    return QStringLiteral("859%1").arg(n, 10, 10, QLatin1Char('0'));
}

// A practice with 20,000 cards in store 0 and the register open on them.
struct Practice : karmo::bench::TemporaryPractice {
    std::unique_ptr<karmo::TfSklad> window;

    Practice() {
        session->CurrentUser.Rights = 0x3FFFFFF;
        std::mt19937 random(7);
        db.transaction([&] {
            for (int n = 0; n < kCards; ++n) {
                db.execute(
                    karmo::Sql(
                        "INSERT INTO sklad (nazev, DruhLeku, dodavatel, ean, stav, IsStav, cena, prodej,"
                        " dph, pocjedn) VALUES (:n, '1', 0, :ean, :stav, 1, 10, 12, 21, 1)")
                        .bind("n", CardName(n))
                        .bind("ean", CardEan(n))
                        .bind("stav", double(1 + random() % 50)));
            }
            return true;
        });
        window = std::make_unique<karmo::TfSklad>(*session);
        window->FormShow();
        if (window->count() != kCards)
            qFatal("the register lists %d cards", window->count());
    }
};

// Made once and left to the end of the process: its window and the engine's attachment are not
// taken apart while the program's statics go.
Practice& ThePractice() {
    static Practice* practice = new Practice;
    return *practice;
}

void Type(QWidget* grid, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent event(QEvent::KeyPress, Qt::Key(c.toUpper().unicode()), Qt::NoModifier, QString(c));
        QApplication::sendEvent(grid, &event);
    }
}

void Backspaces(QWidget* grid, int count) {
    for (int i = 0; i < count; ++i) {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(grid, &event);
    }
}

// One key typed into the register's search: the name search over every card, the last name of the
// alphabet so that the whole list is searched. Each iteration types one letter and takes it back.
void BM_RegisterTypeAhead(benchmark::State& state) {
    Practice& p = ThePractice();
    QWidget* grid = p.window->findChild<QTableView*>("DBGrid1");
    Type(grid, "Žaludeční 1999");
    for (auto _ : state) {
        Type(grid, "4");
        Backspaces(grid, 1);
    }
    if (p.window->currentRecord()->value("Nazev").toString() != CardName(19994))
        state.SkipWithError("the search found another card");
    Backspaces(grid, 14);
    state.SetItemsProcessed(state.iterations() * 2);
}

// The same search asked of the database alone: the first card whose name begins with the text.
void BM_QueryNamePrefix(benchmark::State& state) {
    Practice& p = ThePractice();
    for (auto _ : state) {
        auto row = p.db.selectFirst(karmo::Sql("SELECT FIRST 1 id FROM sklad WHERE nazev STARTING WITH :t "
                                               "ORDER BY nazev, IsStav DESC, exp, id")
                                        .bind("t", QStringLiteral("Žaludeční 19994")));
        benchmark::DoNotOptimize(row);
    }
}

// A scanned EAN: thirteen digits typed one by one; the eleven before the twelfth search names.
void BM_RegisterEanScan(benchmark::State& state) {
    Practice& p = ThePractice();
    QWidget* grid = p.window->findChild<QTableView*>("DBGrid1");
    const QString ean = CardEan(kCards - 3);
    for (auto _ : state) {
        Type(grid, ean);
    }
    if (p.window->currentRecord()->value("Ean").toString() != ean)
        state.SkipWithError("the EAN found another card");
}

void BM_QueryEan(benchmark::State& state) {
    Practice& p = ThePractice();
    const QString ean = CardEan(kCards - 3);
    for (auto _ : state) {
        auto row = p.db.selectFirst(karmo::Sql("SELECT id FROM sklad WHERE ean = :ean").bind("ean", ean));
        benchmark::DoNotOptimize(row);
    }
}

// Opening the register's list of 20,000 cards, against its query alone.
void BM_RegisterOpenList(benchmark::State& state) {
    Practice& p = ThePractice();
    for (auto _ : state)
        p.window->openList();
}

void BM_QueryList(benchmark::State& state) {
    Practice& p = ThePractice();
    for (auto _ : state) {
        auto rows = p.db.select(karmo::StockCardListQuery("sklad", false));
        benchmark::DoNotOptimize(rows);
    }
}

BENCHMARK(BM_RegisterOpenList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisterTypeAhead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryNamePrefix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisterEanScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryEan)->Unit(benchmark::kMillisecond);

}  // namespace
