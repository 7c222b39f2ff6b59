// The takings of a year ("Tržba za období", TfrepTrzbaDPH) at a large practice: 1,000,000 visits
// with 3,000,000 item lines and the year 2023 billed in the journal (about 120,000 documents, see
// GenerateAccountingYear), against the statements the report runs, run alone through
// Database::select:
//
//   Year           all series of the year;
//   YearWorkplace  the documents of the user's workplace (separate workplaces);
//   YearPrefix     the card series "K" of the year.
//
// Each reads the takings and lays the report out; the counters `alone_ms` and `ratio` (report /
// alone) give the time of the statements alone.
//
//   build/bench/karmo_takings_bench
//
// Each step runs KARMO_TAKINGS_BENCH_ITERATIONS times (5). KARMO_TAKINGS_BENCH_VISITS sets the
// number of visits (1,000,000; the other tables in proportion). The practice is generated once
// into $KARMO_BENCH_CACHE (default: the temporary folder's karmo-accounting-practice-<visits>) and
// kept; the later accounting reports' benchmarks use the same practice.
//
// The income per user and the document checks of the same year, each against its statements
// alone: TfrepKalkulace/Year (every user's visits) and TfrepKalkulace1/Year (the sales slips) with
// their summaries, TfrepPrijmy/Year (the cash received, with the summary), KontrolaDokladu/Year
// (the zero-rate check over the journal), KalkulaceReferentu/Year and StatistikaReferentu/Year (the
// referred cases: every tenth case, added by GenerateReferrers on the first run).
//
// The debts and the per-user lists of the same practice, each against its statements alone:
// TfrepDluhy/Debtors (the debtors' report; every fortieth owner in debt, see GenerateDebtors),
// KontrolaDluhu/AllOwners (the debt check of every owner, written to its file), KalkulaceDPH/Year
// (the VAT calculation per user) and HodnoceniKlientu/Year (the client ranking).
//
// The case list and the calculations of the prints menu of the same year, each against its
// statements alone: PripadyText/Year (the cases opened in the year as a text file),
// StatistikaDiagnoz/Year (cases, visits and amounts by diagnosis) and ProlecenoZvirata/Year (the
// visits summed by animal), each written to its file.
//
// The register's lists, each against its statement alone (the marks added the first time by
// GenerateRegistryMarks): SeznamLysetek/All (every rabies tag), SeznamPasu/Year (the passports
// issued in the year), SeznamRFID/Year (the animals chipped), SeznamExitu/Year (the deaths) and
// SeznamIdentu/Year (the cases opened in the year by identifier, a spreadsheet).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>

#include "bench/bench_support.h"
#include "bench/practice_generator.h"
#include "core/base/session.h"
#include "core/routines/accounting_filters.h"
#include "takings/document_books.h"
#include "takings/monthly_takings.h"
#include "takings/period_takings.h"
#include "takings/period_takings_report.h"
#include "takings/cash_receipts.h"
#include "takings/cash_receipts_report.h"
#include "statistics/animal_calculations.h"
#include "statistics/case_lists.h"
#include "statistics/prints_menu.h"
#include "statistics/registry_lists.h"
#include "takings/document_checks.h"
#include "takings/income_calculations.h"
#include "takings/income_calculations_report.h"
#include "takings/client_ranking.h"
#include "takings/debts.h"
#include "takings/debts_report.h"
#include "takings/user_vat.h"
#include "testing/recording_main_window.h"
#include "testing/scripted_interaction.h"

namespace karmo {
namespace {

int visits() {
    return bench::EnvInt("KARMO_TAKINGS_BENCH_VISITS", 1000000);
}

constexpr int kYear = 2023;

struct Bench {
    GeneratedPractice practice{
        GeneratedPractice::cacheFolder(QStringLiteral("karmo-accounting-practice-%1").arg(visits())),
        PracticeSize{.owners = visits() / 5,
                     .patients = visits() * 3 / 10,
                     .cases = visits() * 2 / 5,
                     .visits = visits(),
                     .accountingYear = kYear}};
    testing::ScriptedInteraction ui;
    Session session{practice.db, ui, practice.clock, practice.paths};
};

Bench& generated() {
    static Bench b;
    static const bool prepared = [] {
        bench::PrintSqlFailures(b.practice.db);
        b.session.CurrentUser.UserId = 1;
        b.session.CurrentUser.WorkplaceNo = 1;
        b.session.CurrentUser.PracticeName = QStringLiteral("Veterina");
        b.session.CurrentUser.PracticeCompanyId = QStringLiteral("12345678");
        return true;
    }();
    (void)prepared;
    return b;
}

void run(benchmark::State& state, bool ownWorkplace, const QString& prefix) {
    Bench& b = generated();
    if (!b.practice.ready) {
        state.SkipWithError("no practice database");
        return;
    }
    Session& s = b.session;
    s.Settings.PerWorkplaceIdentity = ownWorkplace;
    const QDate from(kYear, 1, 1), to(kYear, 12, 31);
    double reportMs = 0, aloneMs = 0;
    double toPay = 0;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        const auto takings = ReadPeriodTakings(s, from, to, prefix);
        if (!takings) {
            state.SkipWithError("the takings could not be read");
            return;
        }
        TfrepTrzbaDPH report(s, from, to, *takings);
        report.DocPrefix = prefix;
        benchmark::DoNotOptimize(report.build({}));
        const double ms = bench::MsSince(start);
        state.SetIterationTime(ms / 1000);
        reportMs += ms;
        toPay = takings->toPay;

        const auto aloneStart = bench::Clock::now();
        const auto ge = ReadDSeriesLeftOut(s);
        benchmark::DoNotOptimize(b.practice.db.select(PeriodTakingsStatement(s, from, to, prefix, ge && *ge)));
        aloneMs += bench::MsSince(aloneStart);
    }
    state.counters["to_pay"] = toPay;
    bench::ReportRatio(state, reportMs, aloneMs);
}

// The income per user of the year (TfrepKalkulace of every user's visits, TfrepKalkulace1 of the
// sales slips): the list, the users' sums and margins, the summary and the report laid out,
// against the three statements alone.
void runIncome(benchmark::State& state, IncomeSource source) {
    Bench& b = generated();
    if (!b.practice.ready) {
        state.SkipWithError("no practice database");
        return;
    }
    Session& s = b.session;
    const QDate from(kYear, 1, 1), to(kYear, 12, 31);
    double reportMs = 0, aloneMs = 0;
    int rows = 0;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        auto list = ReadIncomeList(s, source, from, to);
        const auto users = ReadUserIncome(s, source, from, to);
        if (!list || !users) {
            state.SkipWithError("the income could not be read");
            return;
        }
        rows = list->rowCount;
        QStringList summary = IncomeSummaryLines(source, from, to, *users, true);
        if (source == IncomeSource::Visits) {
            TfrepKalkulace report(s, from, to, std::move(*list), std::move(summary));
            benchmark::DoNotOptimize(report.build({}));
        } else {
            TfrepKalkulace1 report(s, from, to, std::move(*list), std::move(summary));
            benchmark::DoNotOptimize(report.build({}));
        }
        const double ms = bench::MsSince(start);
        state.SetIterationTime(ms / 1000);
        reportMs += ms;

        const auto aloneStart = bench::Clock::now();
        benchmark::DoNotOptimize(b.practice.db.select(IncomeListStatement(s, source, from, to, false)));
        benchmark::DoNotOptimize(b.practice.db.select(UserIncomeStatement(source, from, to)));
        benchmark::DoNotOptimize(b.practice.db.select(UserMarginStatement(source, from, to)));
        aloneMs += bench::MsSince(aloneStart);
    }
    state.counters["rows"] = rows;
    bench::ReportRatio(state, reportMs, aloneMs);
}

// The cash received in the year (TfrepPrijmy of every user, with the summary), against its two
// statements alone.
void runCashReceipts(benchmark::State& state) {
    Bench& b = generated();
    if (!b.practice.ready) {
        state.SkipWithError("no practice database");
        return;
    }
    Session& s = b.session;
    const QDateTime from(QDate(kYear, 1, 1), QTime(0, 0)), until(QDate(kYear, 12, 31), QTime(23, 59, 59));
    double reportMs = 0, aloneMs = 0;
    int rows = 0;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        auto receipts = ReadCashReceipts(s, from, until, false);
        const auto users = ReadUserCash(s, from, until);
        if (!receipts || !users) {
            state.SkipWithError("the cash receipts could not be read");
            return;
        }
        rows = receipts->rowCount;
        TfrepPrijmy report(s, from, until, std::move(*receipts), CashSummaryLines(from, until, *users));
        benchmark::DoNotOptimize(report.build({}));
        const double ms = bench::MsSince(start);
        state.SetIterationTime(ms / 1000);
        reportMs += ms;

        const auto aloneStart = bench::Clock::now();
        benchmark::DoNotOptimize(b.practice.db.select(CashReceiptsStatement(s, from, until, false)));
        benchmark::DoNotOptimize(b.practice.db.select(UserCashStatement(from, until)));
        aloneMs += bench::MsSince(aloneStart);
    }
    state.counters["rows"] = rows;
    bench::ReportRatio(state, reportMs, aloneMs);
}

// The zero-rate check (every document of the journal: the year), the detailed referrer calculation
// and the referrer statistics of the year, each against its statements alone. The referrers are
// added to the practice the first time (GenerateReferrers).
void runDocumentCheck(benchmark::State& state, int which) {
    Bench& b = generated();
    if (!b.practice.ready) {
        state.SkipWithError("no practice database");
        return;
    }
    Session& s = b.session;
    QString error;
    if (which > 0 && !GenerateReferrers(b.practice.db, &error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    const QDate from(kYear, 1, 1), to(kYear, 12, 31);
    double outputMs = 0, aloneMs = 0;
    double lines = 0;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        if (which == 2) {
            // The statistics' own work besides its statement is the workbook, saved in temp/.
            if (!WriteReferrerStatistics(s, from, to)) {
                state.SkipWithError("the statistics could not be written");
                return;
            }
        } else {
            const auto text = which == 0 ? ZeroRateDocumentLines(s) : ReferrerCalculationLines(s, from, to);
            if (!text) {
                state.SkipWithError("the list could not be read");
                return;
            }
            lines = text->size();
        }
        const double ms = bench::MsSince(start);
        state.SetIterationTime(ms / 1000);
        outputMs += ms;

        const auto aloneStart = bench::Clock::now();
        if (which == 0) {
            benchmark::DoNotOptimize(b.practice.db.select(ZeroRateDocumentsStatement()));
        } else if (which == 1) {
            benchmark::DoNotOptimize(b.practice.db.select(ReferrerCasesStatement(from, to)));
            benchmark::DoNotOptimize(b.practice.db.select(ReferrerCaseSumsStatement(from, to)));
        } else {
            benchmark::DoNotOptimize(b.practice.db.select(ReferrerStatisticsStatement(from, to)));
        }
        aloneMs += bench::MsSince(aloneStart);
    }
    state.counters["lines"] = lines;
    bench::ReportRatio(state, outputMs, aloneMs);
}

// ---- The monthly takings statistics and the books of documents ----
//
//   MonthlyTakings/Year   one year block of "Přehled tržeb": its three grouped statements;
//   VisitBook/Year        "Kniha návštěv" of the year: the book's statement, the page model;
//   VatRecords/Year       "Záznamová povinnost DPH" of the year and the item spreadsheet of its
//                         documents: both statements, the page model and the workbook written;
//   SalesSlipBook/Year    "Seznam prodejek" of the year.
//
// The deliveries of the statistics are added to the practice when it has none (400,000 items from
// 2006 to 2025, about 20,000 in the year).

bool withDeliveries(benchmark::State& state) {
    Bench& b = generated();
    if (!b.practice.ready) {
        state.SkipWithError("no practice database");
        return false;
    }
    static const bool added = [&b] {
        QString error;
        const bool ok = GenerateReceivedDeliveries(b.practice.db, 400000, &error);
        if (!ok)
            std::fprintf(stderr, "cannot add the deliveries: %s\n", qPrintable(error));
        return ok;
    }();
    if (!added)
        state.SkipWithError("no deliveries");
    return added;
}

void monthlyTakings(benchmark::State& state) {
    if (!withDeliveries(state))
        return;
    Bench& b = generated();
    Session& s = b.session;
    double windowMs = 0, aloneMs = 0, documents = 0;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        const auto ge = ReadDSeriesLeftOut(s);
        const auto year = ReadMonthlyTakings(s, kYear, ge && *ge);
        if (!year) {
            state.SkipWithError("the year could not be read");
            return;
        }
        QStringList cells;
        for (const MonthlyTakingsSums& month : *year)
            for (double sum : month)
                cells.append(MonthlyTakingsCell(sum));
        benchmark::DoNotOptimize(cells);
        const double ms = bench::MsSince(start);
        state.SetIterationTime(ms / 1000);
        windowMs += ms;
        documents = (*year)[0][1];

        const auto aloneStart = bench::Clock::now();
        const auto geAlone = ReadDSeriesLeftOut(s);
        for (const Sql& sql : MonthlyTakingsStatements(kYear, geAlone && *geAlone))
            benchmark::DoNotOptimize(b.practice.db.select(sql));
        aloneMs += bench::MsSince(aloneStart);
    }
    state.counters["january_to_pay"] = documents;
    bench::ReportRatio(state, windowMs, aloneMs);
}

void visitBook(benchmark::State& state) {
    Bench& b = generated();
    if (!b.practice.ready) {
        state.SkipWithError("no practice database");
        return;
    }
    Session& s = b.session;
    s.Settings.PerWorkplaceIdentity = false;
    const QDate from(kYear, 1, 1), to(kYear, 12, 31);
    double reportMs = 0, aloneMs = 0;
    int pages = 0;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        auto book = VisitBookPages(s, from, to);
        if (!book) {
            state.SkipWithError("the book could not be read");
            return;
        }
        pages = book->pageCount();
        const double ms = bench::MsSince(start);
        state.SetIterationTime(ms / 1000);
        reportMs += ms;

        const auto aloneStart = bench::Clock::now();
        const auto ge = ReadDSeriesLeftOut(s);
        benchmark::DoNotOptimize(b.practice.db.select(VisitBookStatement(s, from, to, ge && *ge)));
        aloneMs += bench::MsSince(aloneStart);
    }
    state.counters["pages"] = pages;
    bench::ReportRatio(state, reportMs, aloneMs);
}

void vatRecords(benchmark::State& state) {
    Bench& b = generated();
    if (!b.practice.ready) {
        state.SkipWithError("no practice database");
        return;
    }
    Session& s = b.session;
    s.Settings.PerWorkplaceIdentity = false;
    const QDate from(kYear, 1, 1), to(kYear, 12, 31);
    double reportMs = 0, aloneMs = 0;
    int pages = 0;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        auto records = ReadVatRecords(s, from, to);
        if (!records) {
            state.SkipWithError("the records could not be read");
            return;
        }
        TfrepZaznamyDPH report(s, std::move(*records));
        pages = report.build({}).pageCount();
        if (!DocumentItemsSpreadsheet(s, from, to)) {
            state.SkipWithError("the items could not be written");
            return;
        }
        const double ms = bench::MsSince(start);
        state.SetIterationTime(ms / 1000);
        reportMs += ms;

        const auto aloneStart = bench::Clock::now();
        const auto ge = ReadDSeriesLeftOut(s);
        benchmark::DoNotOptimize(b.practice.db.select(VatRecordsStatement(s, from, to, ge && *ge)));
        const auto ge2 = ReadDSeriesLeftOut(s);
        benchmark::DoNotOptimize(b.practice.db.select(DocumentItemsStatement(s, from, to, ge2 && *ge2)));
        aloneMs += bench::MsSince(aloneStart);
    }
    state.counters["pages"] = pages;
    bench::ReportRatio(state, reportMs, aloneMs);
}

void salesSlipBook(benchmark::State& state) {
    Bench& b = generated();
    if (!b.practice.ready) {
        state.SkipWithError("no practice database");
        return;
    }
    Session& s = b.session;
    s.Settings.PerWorkplaceIdentity = false;
    s.VatSettings.VatPayer = true;
    s.VatSettings.ReducedRate = 12;
    s.VatSettings.StandardRate = 21;
    const QDate from(kYear, 1, 1), to(kYear, 12, 31);
    double reportMs = 0, aloneMs = 0;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        auto book = ReadSalesSlipBook(s, from, to);
        if (!book) {
            state.SkipWithError("the book could not be read");
            return;
        }
        TfrepProdejkyDPH report(s, std::move(*book), s.VatSettings);
        benchmark::DoNotOptimize(report.build({}));
        const double ms = bench::MsSince(start);
        state.SetIterationTime(ms / 1000);
        reportMs += ms;

        const auto aloneStart = bench::Clock::now();
        const auto ge = ReadDSeriesLeftOut(s);
        benchmark::DoNotOptimize(b.practice.db.select(SalesSlipBookStatement(s, from, to, ge && *ge)));
        aloneMs += bench::MsSince(aloneStart);
    }
    bench::ReportRatio(state, reportMs, aloneMs);
}

// The debts: the debtors' report (owners in debt, made by GenerateDebtors) and the debt check of
// every owner with a document paid short (its text written and opened), against their statements
// run alone.
void runDebts(benchmark::State& state, bool debtCheck) {
    Bench& b = generated();
    if (!b.practice.ready) {
        state.SkipWithError("no practice database");
        return;
    }
    static const bool debtors = [&b] {
        QString error;
        if (!GenerateDebtors(b.practice.db, &error))
            std::fprintf(stderr, "%s\n", qPrintable(error));
        return true;
    }();
    (void)debtors;
    Session& s = b.session;
    s.Settings.PerWorkplaceIdentity = false;
    testing::RecordingMainWindow main;
    double reportMs = 0, aloneMs = 0;
    double lines = 0;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        if (debtCheck) {
            main.calls.clear();
            if (!WriteDebtCheck(s, main, false)) {
                state.SkipWithError("the debt check failed");
                return;
            }
            lines = double(main.calls.size());
        } else {
            auto read = ReadDebtLines(s, false);
            if (!read) {
                state.SkipWithError("the debtors could not be read");
                return;
            }
            lines = double(read->size());
            TfrepDluhy report(s, std::move(*read), false);
            benchmark::DoNotOptimize(report.build({}));
        }
        const double ms = bench::MsSince(start);
        state.SetIterationTime(ms / 1000);
        reportMs += ms;

        const auto aloneStart = bench::Clock::now();
        if (debtCheck) {
            benchmark::DoNotOptimize(b.practice.db.select(DebtCheckCountStatement()));
            benchmark::DoNotOptimize(b.practice.db.select(DebtCheckDocumentsStatement()));
        } else {
            benchmark::DoNotOptimize(b.practice.db.select(DebtLinesStatement(false)));
        }
        aloneMs += bench::MsSince(aloneStart);
    }
    state.counters["lines"] = lines;
    bench::ReportRatio(state, reportMs, aloneMs);
}

// The VAT calculation per user and the client ranking of the year, against their statements run
// alone.
void runYearList(benchmark::State& state, bool vat) {
    Bench& b = generated();
    if (!b.practice.ready) {
        state.SkipWithError("no practice database");
        return;
    }
    Session& s = b.session;
    s.Settings.PerWorkplaceIdentity = false;
    s.CurrentUser.Rights = 8 | (1 << 22);
    s.VatSettings.VatPayer = true;
    s.VatSettings.ReducedRate = 12;
    s.VatSettings.StandardRate = 21;
    const QDate from(kYear, 1, 1), to(kYear, 12, 31);
    double reportMs = 0, aloneMs = 0;
    double lines = 0;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        const auto read = vat ? UserVatLines(s, from, to) : ClientRankingLines(s, from, to);
        if (!read) {
            state.SkipWithError("the list could not be read");
            return;
        }
        lines = double(read->size());
        const double ms = bench::MsSince(start);
        state.SetIterationTime(ms / 1000);
        reportMs += ms;

        const auto aloneStart = bench::Clock::now();
        const QList<Sql> statements = vat ? UserVatStatements(s, from, to) : QList<Sql>{ClientRankingStatement(from, to)};
        for (const Sql& sql : statements)
            benchmark::DoNotOptimize(b.practice.db.select(sql));
        aloneMs += bench::MsSince(aloneStart);
    }
    state.counters["lines"] = lines;
    bench::ReportRatio(state, reportMs, aloneMs);
}

// A list of the prints menu written to its file, against its statements run alone.
void printsMenuList(benchmark::State& state, const std::function<bool(Session&, const ListPeriod&)>& list,
                    const std::function<QList<Sql>(const ListPeriod&)>& statements) {
    Bench& b = generated();
    if (!b.practice.ready) {
        state.SkipWithError("no practice database");
        return;
    }
    const ListPeriod year{QDate(kYear, 1, 1), QDate(kYear, 12, 31)};
    double listMs = 0, aloneMs = 0;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        if (!list(b.session, year)) {
            state.SkipWithError("the list could not be written");
            return;
        }
        const double ms = bench::MsSince(start);
        state.SetIterationTime(ms / 1000);
        listMs += ms;
        const auto aloneStart = bench::Clock::now();
        for (const Sql& sql : statements(year))
            benchmark::DoNotOptimize(b.practice.db.select(sql));
        aloneMs += bench::MsSince(aloneStart);
    }
    bench::ReportRatio(state, listMs, aloneMs);
}

// A list of the register: the marks are added to the practice the first time.
void registryList(benchmark::State& state, const std::function<bool(Session&, const ListPeriod&)>& list,
                  const std::function<QList<Sql>(const ListPeriod&)>& statements) {
    Bench& b = generated();
    static QString error;
    static const bool marked = !b.practice.ready || GenerateRegistryMarks(b.practice.db, &error);
    if (!marked) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    printsMenuList(state, list, statements);
}

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    return karmo::bench::RunWithApplication(argc, argv, [] {
        karmo::bench::RegisterSteps(
            "KARMO_TAKINGS_BENCH_ITERATIONS", 5,
            {{"TfrepTrzbaDPH/Year", [](benchmark::State& s) { karmo::run(s, false, {}); }},
             {"TfrepTrzbaDPH/YearWorkplace", [](benchmark::State& s) { karmo::run(s, true, {}); }},
             {"TfrepTrzbaDPH/YearPrefix", [](benchmark::State& s) { karmo::run(s, false, QStringLiteral("K")); }},
             {"TfrepKalkulace/Year", [](benchmark::State& s) { karmo::runIncome(s, karmo::IncomeSource::Visits); }},
             {"TfrepKalkulace1/Year",
              [](benchmark::State& s) { karmo::runIncome(s, karmo::IncomeSource::SalesSlips); }},
             {"TfrepPrijmy/Year", [](benchmark::State& s) { karmo::runCashReceipts(s); }},
             {"KontrolaDokladu/Year", [](benchmark::State& s) { karmo::runDocumentCheck(s, 0); }},
             {"KalkulaceReferentu/Year", [](benchmark::State& s) { karmo::runDocumentCheck(s, 1); }},
             {"StatistikaReferentu/Year", [](benchmark::State& s) { karmo::runDocumentCheck(s, 2); }},
             {"TfStatistiky/MonthlyTakings/Year", karmo::monthlyTakings},
             {"TfrepKniha/VisitBook/Year", karmo::visitBook},
             {"TfrepZaznamyDPH/VatRecordsWithItems/Year", karmo::vatRecords},
             {"TfrepProdejkyDPH/SalesSlipBook/Year", karmo::salesSlipBook},
             {"TfrepDluhy/Debtors", [](benchmark::State& s) { karmo::runDebts(s, false); }},
             {"KontrolaDluhu/AllOwners", [](benchmark::State& s) { karmo::runDebts(s, true); }},
             {"KalkulaceDPH/Year", [](benchmark::State& s) { karmo::runYearList(s, true); }},
             {"HodnoceniKlientu/Year", [](benchmark::State& s) { karmo::runYearList(s, false); }},
             {"PripadyText/Year",
              [](benchmark::State& s) {
                  karmo::printsMenuList(s, karmo::ExportCaseListText, [](const karmo::ListPeriod& p) {
                      return QList<karmo::Sql>{karmo::CaseListStatement(p)};
                  });
              }},
             {"StatistikaDiagnoz/Year",
              [](benchmark::State& s) {
                  karmo::printsMenuList(
                      s, [](karmo::Session& session, const karmo::ListPeriod& p) {
                          return karmo::ExportDiagnosisStatistics(session, p);
                      },
                      [](const karmo::ListPeriod& p) {
                          return QList<karmo::Sql>{karmo::DiagnosisCasesStatement(p),
                                                   karmo::DiagnosisVisitsStatement(p)};
                      });
              }},
             {"ProlecenoZvirata/Year", [](benchmark::State& s) {
                  karmo::printsMenuList(s, karmo::ExportTreatedAnimals, [](const karmo::ListPeriod& p) {
                      return QList<karmo::Sql>{karmo::TreatedAnimalsStatement(p)};
                  });
              }},
             {"SeznamLysetek/All",
              [](benchmark::State& s) {
                  karmo::registryList(
                      s, [](karmo::Session& session, const karmo::ListPeriod&) { return karmo::ExportRabiesTagList(session); },
                      [](const karmo::ListPeriod&) { return QList<karmo::Sql>{karmo::RabiesTagListStatement()}; });
              }},
             {"SeznamPasu/Year",
              [](benchmark::State& s) {
                  karmo::registryList(s, karmo::ExportPassportList, [](const karmo::ListPeriod& p) {
                      return QList<karmo::Sql>{karmo::PassportListStatement(p)};
                  });
              }},
             {"SeznamRFID/Year",
              [](benchmark::State& s) {
                  karmo::registryList(s, karmo::ExportChippedList, [](const karmo::ListPeriod& p) {
                      return QList<karmo::Sql>{karmo::ChippedListStatement(p)};
                  });
              }},
             {"SeznamExitu/Year",
              [](benchmark::State& s) {
                  karmo::registryList(s, karmo::ExportDeathList, [](const karmo::ListPeriod& p) {
                      return QList<karmo::Sql>{karmo::DeathListStatement(p)};
                  });
              }},
             {"SeznamIdentu/Year", [](benchmark::State& s) {
                  karmo::registryList(s, karmo::ExportIdentCaseList, [](const karmo::ListPeriod& p) {
                      return QList<karmo::Sql>{karmo::IdentCaseListStatement(p)};
                  });
              }}});
    });
}
