// Posting a sales slip of ten lines, each taken off a stock card of its own, on the embedded engine:
// the number of its series, ten write-offs with their journal rows, the document's row and its ten
// lines in one unit of work. The counter sale waits for nothing else, so a posting must feel instant
// (under 50 ms).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include "bench/bench_support.h"
#include "sales/sales_slip.h"
#include "sales/sales_slip_posting.h"
#include "stock/windows.h"

namespace {

constexpr int kSlipCards = 10;

// A practice that journals its stores, with ten well-stocked cards and a client.
struct SlipPractice : karmo::bench::TemporaryPractice {
    SlipPractice() {
        karmo::Session& s = *session;
        s.CurrentUser.PracticeVatPayer = true;
        s.VatSettings = {true, 12, 21, 21, {}, {}};
        s.Settings.StockMovementLogBits = 0x1F;
        s.Settings.SalesSlipNumbering = true;
        s.CurrentOwner.Id = 1;
        s.CurrentOwner.Surname = QStringLiteral("Dvořák");
        s.CurrentPatient.Id = 1;
        for (int id = 1; id <= kSlipCards; ++id) {
            if (!db.execute(karmo::Sql("INSERT INTO sklad (id, nazev, stav, IsStav, prodej, dph) "
                                       "VALUES (:id, :nazev, 1000000, 1, 100, 21)")
                                .bind("id", id)
                                .bind("nazev", QStringLiteral("Krmivo %1 kg").arg(id))))
                qFatal("cannot create the cards");
        }
    }
};

SlipPractice& TheSlipPractice() {
    static SlipPractice* practice = new SlipPractice;  // never destroyed, as the application
    return *practice;
}

void BM_PostTenLineSalesSlip(benchmark::State& state) {
    SlipPractice& p = TheSlipPractice();
    karmo::Session& s = *p.session;
    for (auto _ : state) {
        std::optional<karmo::SalesSlip> slip = karmo::OpenSalesSlip(s);
        if (!slip) {
            state.SkipWithError("the number series cannot be read");
            return;
        }
        for (int n = 1; n <= kSlipCards; ++n) {
            karmo::stock::StockCardPick card;
            card.storeTable = QStringLiteral("sklad");
            card.id = n;
            card.name = QStringLiteral("Krmivo %1 kg").arg(n);
            card.salePrice = 100;
            card.vat = 21;
            card.stock = 1000000;
            karmo::FillSlipLineFromCard(s, *slip, n, card, 1);
        }
        QElapsedTimer timer;
        timer.start();
        const bool posted = karmo::PostSalesSlip(s, *slip).has_value();
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        if (!posted) {
            state.SkipWithError("the slip was not posted");
            return;
        }
    }
}
BENCHMARK(BM_PostTenLineSalesSlip)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
