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
#include "bench/scripted_session.h"
#include "core/base/session.h"
#include "core/routines/accounting_filters.h"
#include "statistics/animal_calculations.h"
#include "statistics/case_lists.h"
#include "statistics/prints_menu.h"
#include "statistics/registry_lists.h"
#include "takings/cash_receipts.h"
#include "takings/cash_receipts_report.h"
#include "takings/client_ranking.h"
#include "takings/debts.h"
#include "takings/debts_report.h"
#include "takings/document_books.h"
#include "takings/document_checks.h"
#include "takings/income_calculations.h"
#include "takings/income_calculations_report.h"
#include "takings/monthly_takings.h"
#include "takings/period_takings.h"
#include "takings/period_takings_report.h"
#include "takings/user_vat.h"
#include "testing/recording_main_window.h"

namespace karmo {
namespace {

int visits() {
    return bench::EnvInt("KARMO_TAKINGS_BENCH_VISITS", 1000000);
}

constexpr int kYear = 2023;
const QDate kFrom(kYear, 1, 1);
const QDate kTo(kYear, 12, 31);

// The practice the accounting reports' benchmarks share.
bench::BenchPractice practice(QStringLiteral("karmo-accounting-practice-%1").arg(visits()),
                              bench::LargePractice(visits(), kYear));

bench::ScriptedSession session(practice, [](Session& s) {
    s.CurrentUser.UserId = 1;
    s.CurrentUser.WorkplaceNo = 1;
    s.CurrentUser.PracticeName = QStringLiteral("Veterina");
    s.CurrentUser.PracticeCompanyId = QStringLiteral("12345678");
});

// The statements run alone through Database::select.
void selectAlone(const QList<Sql>& statements) {
    for (const Sql& sql : statements)
        benchmark::DoNotOptimize(practice.db().select(sql));
}

// Whether the D series is left out of the takings, as the reports read it.
bool dSeriesLeftOut(Session& s) {
    const auto ge = ReadDSeriesLeftOut(s);
    return ge && *ge;
}

// The session of the reports of the whole practice (not per workplace), a VAT payer's when asked.
Session& reportSession(bool vatPayer = false) {
    Session& s = session.get();
    s.Settings.PerWorkplaceIdentity = false;
    if (vatPayer) {
        s.VatSettings.VatPayer = true;
        s.VatSettings.ReducedRate = 12;
        s.VatSettings.StandardRate = 21;
    }
    return s;
}

void run(benchmark::State& state, bool ownWorkplace, const QString& prefix) {
    if (!practice.ready(state))
        return;
    Session& s = session.get();
    s.Settings.PerWorkplaceIdentity = ownWorkplace;
    double toPay = 0;
    bench::TimeAgainstAlone(
        state,
        [&] {
            const auto takings = ReadPeriodTakings(s, kFrom, kTo, prefix);
            if (!takings)
                return bench::Failed(state, "the takings could not be read");
            TfrepTrzbaDPH report(s, kFrom, kTo, *takings);
            report.DocPrefix = prefix;
            benchmark::DoNotOptimize(report.build({}));
            toPay = takings->toPay;
            return true;
        },
        [&] { selectAlone({PeriodTakingsStatement(s, kFrom, kTo, prefix, dSeriesLeftOut(s))}); });
    state.counters["to_pay"] = toPay;
}

// The income per user of the year (TfrepKalkulace of every user's visits, TfrepKalkulace1 of the
// sales slips): the list, the users' sums and margins, the summary and the report laid out,
// against the three statements alone.
void runIncome(benchmark::State& state, IncomeSource source) {
    if (!practice.ready(state))
        return;
    Session& s = session.get();
    int rows = 0;
    bench::TimeAgainstAlone(
        state,
        [&] {
            auto list = ReadIncomeList(s, source, kFrom, kTo);
            const auto users = ReadUserIncome(s, source, kFrom, kTo);
            if (!list || !users)
                return bench::Failed(state, "the income could not be read");
            rows = list->rowCount;
            QStringList summary = IncomeSummaryLines(source, kFrom, kTo, *users, true);
            if (source == IncomeSource::Visits) {
                TfrepKalkulace report(s, kFrom, kTo, std::move(*list), std::move(summary));
                benchmark::DoNotOptimize(report.build({}));
            } else {
                TfrepKalkulace1 report(s, kFrom, kTo, std::move(*list), std::move(summary));
                benchmark::DoNotOptimize(report.build({}));
            }
            return true;
        },
        [&] {
            selectAlone({IncomeListStatement(s, source, kFrom, kTo, false),
                         UserIncomeStatement(source, kFrom, kTo), UserMarginStatement(source, kFrom, kTo)});
        });
    state.counters["rows"] = rows;
}

// The cash received in the year (TfrepPrijmy of every user, with the summary), against its two
// statements alone.
void runCashReceipts(benchmark::State& state) {
    if (!practice.ready(state))
        return;
    Session& s = session.get();
    const QDateTime from(kFrom, QTime(0, 0)), until(kTo, QTime(23, 59, 59));
    int rows = 0;
    bench::TimeAgainstAlone(
        state,
        [&] {
            auto receipts = ReadCashReceipts(s, from, until, false);
            const auto users = ReadUserCash(s, from, until);
            if (!receipts || !users)
                return bench::Failed(state, "the cash receipts could not be read");
            rows = receipts->rowCount;
            TfrepPrijmy report(s, from, until, std::move(*receipts), CashSummaryLines(from, until, *users));
            benchmark::DoNotOptimize(report.build({}));
            return true;
        },
        [&] {
            selectAlone({CashReceiptsStatement(s, from, until, false), UserCashStatement(from, until)});
        });
    state.counters["rows"] = rows;
}

// The zero-rate check (every document of the journal: the year), the detailed referrer calculation
// and the referrer statistics of the year, each against its statements alone. The referrers are
// added to the practice the first time (GenerateReferrers).
void runDocumentCheck(benchmark::State& state, int which) {
    if (!practice.ready(state))
        return;
    Session& s = session.get();
    QString error;
    if (which > 0 && !GenerateReferrers(practice.db(), &error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    double lines = 0;
    bench::TimeAgainstAlone(
        state,
        [&] {
            // The statistics' own work besides its statement is the workbook, saved in temp/.
            if (which == 2)
                return WriteReferrerStatistics(s, kFrom, kTo) ||
                       bench::Failed(state, "the statistics could not be written");
            const auto text = which == 0 ? ZeroRateDocumentLines(s) : ReferrerCalculationLines(s, kFrom, kTo);
            if (!text)
                return bench::Failed(state, "the list could not be read");
            lines = text->size();
            return true;
        },
        [&] {
            if (which == 0)
                selectAlone({ZeroRateDocumentsStatement()});
            else if (which == 1)
                selectAlone({ReferrerCasesStatement(kFrom, kTo), ReferrerCaseSumsStatement(kFrom, kTo)});
            else
                selectAlone({ReferrerStatisticsStatement(kFrom, kTo)});
        });
    state.counters["lines"] = lines;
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
    if (!practice.ready(state))
        return false;
    static const bool added = [] {
        QString error;
        const bool ok = GenerateReceivedDeliveries(practice.db(), 400000, &error);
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
    Session& s = session.get();
    double documents = 0;
    bench::TimeAgainstAlone(
        state,
        [&] {
            const auto year = ReadMonthlyTakings(s, kYear, dSeriesLeftOut(s));
            if (!year)
                return bench::Failed(state, "the year could not be read");
            QStringList cells;
            for (const MonthlyTakingsSums& month : *year)
                for (double sum : month)
                    cells.append(MonthlyTakingsCell(sum));
            benchmark::DoNotOptimize(cells);
            documents = (*year)[0][1];
            return true;
        },
        [&] { selectAlone(MonthlyTakingsStatements(kYear, dSeriesLeftOut(s))); });
    state.counters["january_to_pay"] = documents;
}

// A book of the year read and laid out (`layOut`: its pages, none when it failed), against its
// statements alone.
void yearBook(benchmark::State& state, bool vatPayer,
              const std::function<std::optional<int>(Session&)>& layOut,
              const std::function<QList<Sql>(Session&)>& statements) {
    if (!practice.ready(state))
        return;
    Session& s = reportSession(vatPayer);
    int pages = 0;
    bench::TimeAgainstAlone(
        state,
        [&] {
            const auto laidOut = layOut(s);
            pages = laidOut.value_or(0);
            return laidOut || bench::Failed(state, "the book could not be read or written");
        },
        [&] {
            for (const Sql& sql : statements(s))
                benchmark::DoNotOptimize(practice.db().select(sql));
        });
    if (!vatPayer)
        state.counters["pages"] = pages;
}

void visitBook(benchmark::State& state) {
    yearBook(
        state, false,
        [](Session& s) -> std::optional<int> {
            auto book = VisitBookPages(s, kFrom, kTo);
            if (!book)
                return std::nullopt;
            return book->pageCount();
        },
        [](Session& s) { return QList<Sql>{VisitBookStatement(s, kFrom, kTo, dSeriesLeftOut(s))}; });
}

// The VAT records and the item spreadsheet of their documents.
void vatRecords(benchmark::State& state) {
    yearBook(
        state, false,
        [](Session& s) -> std::optional<int> {
            auto records = ReadVatRecords(s, kFrom, kTo);
            if (!records)
                return std::nullopt;
            const int pages = TfrepZaznamyDPH(s, std::move(*records)).build({}).pageCount();
            if (!DocumentItemsSpreadsheet(s, kFrom, kTo))
                return std::nullopt;
            return pages;
        },
        [](Session& s) {
            // Each statement reads whether the D series is left out, as the report does.
            return QList<Sql>{VatRecordsStatement(s, kFrom, kTo, dSeriesLeftOut(s)),
                              DocumentItemsStatement(s, kFrom, kTo, dSeriesLeftOut(s))};
        });
}

void salesSlipBook(benchmark::State& state) {
    yearBook(
        state, true,
        [](Session& s) -> std::optional<int> {
            auto book = ReadSalesSlipBook(s, kFrom, kTo);
            if (!book)
                return std::nullopt;
            benchmark::DoNotOptimize(TfrepProdejkyDPH(s, std::move(*book), s.VatSettings).build({}));
            return 0;
        },
        [](Session& s) { return QList<Sql>{SalesSlipBookStatement(s, kFrom, kTo, dSeriesLeftOut(s))}; });
}

// The debts: the debtors' report (owners in debt, made by GenerateDebtors) and the debt check of
// every owner with a document paid short (its text written and opened), against their statements
// run alone.
void runDebts(benchmark::State& state, bool debtCheck) {
    if (!practice.ready(state))
        return;
    static const bool debtors = [] {
        QString error;
        if (!GenerateDebtors(practice.db(), &error))
            std::fprintf(stderr, "%s\n", qPrintable(error));
        return true;
    }();
    (void)debtors;
    Session& s = reportSession();
    testing::RecordingMainWindow main;
    double lines = 0;
    bench::TimeAgainstAlone(
        state,
        [&] {
            if (debtCheck) {
                main.calls.clear();
                if (!WriteDebtCheck(s, main, false))
                    return bench::Failed(state, "the debt check failed");
                lines = double(main.calls.size());
                return true;
            }
            auto read = ReadDebtLines(s, false);
            if (!read)
                return bench::Failed(state, "the debtors could not be read");
            lines = double(read->size());
            TfrepDluhy report(s, std::move(*read), false);
            benchmark::DoNotOptimize(report.build({}));
            return true;
        },
        [&] {
            if (debtCheck)
                selectAlone({DebtCheckCountStatement(), DebtCheckDocumentsStatement()});
            else
                selectAlone({DebtLinesStatement(false)});
        });
    state.counters["lines"] = lines;
}

// The VAT calculation per user and the client ranking of the year, against their statements run
// alone.
void runYearList(benchmark::State& state, bool vat) {
    if (!practice.ready(state))
        return;
    Session& s = reportSession(true);
    s.CurrentUser.Rights = 8 | (1 << 22);
    double lines = 0;
    bench::TimeAgainstAlone(
        state,
        [&] {
            const auto read = vat ? UserVatLines(s, kFrom, kTo) : ClientRankingLines(s, kFrom, kTo);
            if (!read)
                return bench::Failed(state, "the list could not be read");
            lines = double(read->size());
            return true;
        },
        [&] {
            selectAlone(vat ? UserVatStatements(s, kFrom, kTo)
                            : QList<Sql>{ClientRankingStatement(kFrom, kTo)});
        });
    state.counters["lines"] = lines;
}

using ListWriter = std::function<bool(Session&, const ListPeriod&)>;
using ListStatements = std::function<QList<Sql>(const ListPeriod&)>;

// A list of the prints menu written to its file, against its statements run alone.
void printsMenuList(benchmark::State& state, const ListWriter& list, const ListStatements& statements) {
    if (!practice.ready(state))
        return;
    const ListPeriod year{kFrom, kTo};
    bench::TimeAgainstAlone(
        state,
        [&] { return list(session.get(), year) || bench::Failed(state, "the list could not be written"); },
        [&] { selectAlone(statements(year)); });
}

// A list of the register: the marks are added to the practice the first time.
void registryList(benchmark::State& state, const ListWriter& list, const ListStatements& statements) {
    static QString error;
    static const bool marked = !practice.get().ready || GenerateRegistryMarks(practice.db(), &error);
    if (!marked) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    printsMenuList(state, list, statements);
}

// A list of the prints menu or the register by its writer and its one statement.
template <auto Write, auto Statement>
bench::Step periodList(const char* name, bool registry = false) {
    return {
        name, [registry](benchmark::State& s) {
            const ListWriter write = [](Session& session, const ListPeriod& p) { return Write(session, p); };
            const ListStatements statements = [](const ListPeriod& p) { return QList<Sql>{Statement(p)}; };
            if (registry)
                registryList(s, write, statements);
            else
                printsMenuList(s, write, statements);
        }};
}

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    using namespace karmo;
    return bench::RunSteps(
        argc, argv, "KARMO_TAKINGS_BENCH_ITERATIONS", 5,
        {{"TfrepTrzbaDPH/Year", [](benchmark::State& s) { run(s, false, {}); }},
         {"TfrepTrzbaDPH/YearWorkplace", [](benchmark::State& s) { run(s, true, {}); }},
         {"TfrepTrzbaDPH/YearPrefix", [](benchmark::State& s) { run(s, false, QStringLiteral("K")); }},
         {"TfrepKalkulace/Year", [](benchmark::State& s) { runIncome(s, IncomeSource::Visits); }},
         {"TfrepKalkulace1/Year", [](benchmark::State& s) { runIncome(s, IncomeSource::SalesSlips); }},
         {"TfrepPrijmy/Year", runCashReceipts},
         {"KontrolaDokladu/Year", [](benchmark::State& s) { runDocumentCheck(s, 0); }},
         {"KalkulaceReferentu/Year", [](benchmark::State& s) { runDocumentCheck(s, 1); }},
         {"StatistikaReferentu/Year", [](benchmark::State& s) { runDocumentCheck(s, 2); }},
         {"TfStatistiky/MonthlyTakings/Year", monthlyTakings},
         {"TfrepKniha/VisitBook/Year", visitBook},
         {"TfrepZaznamyDPH/VatRecordsWithItems/Year", vatRecords},
         {"TfrepProdejkyDPH/SalesSlipBook/Year", salesSlipBook},
         {"TfrepDluhy/Debtors", [](benchmark::State& s) { runDebts(s, false); }},
         {"KontrolaDluhu/AllOwners", [](benchmark::State& s) { runDebts(s, true); }},
         {"KalkulaceDPH/Year", [](benchmark::State& s) { runYearList(s, true); }},
         {"HodnoceniKlientu/Year", [](benchmark::State& s) { runYearList(s, false); }},
         periodList<ExportCaseListText, CaseListStatement>("PripadyText/Year"),
         {"StatistikaDiagnoz/Year",
          [](benchmark::State& s) {
              printsMenuList(
                  s,
                  [](Session& session, const ListPeriod& p) { return ExportDiagnosisStatistics(session, p); },
                  [](const ListPeriod& p) {
                      return QList<Sql>{DiagnosisCasesStatement(p), DiagnosisVisitsStatement(p)};
                  });
          }},
         periodList<ExportTreatedAnimals, TreatedAnimalsStatement>("ProlecenoZvirata/Year"),
         {"SeznamLysetek/All",
          [](benchmark::State& s) {
              registryList(
                  s, [](Session& session, const ListPeriod&) { return ExportRabiesTagList(session); },
                  [](const ListPeriod&) { return QList<Sql>{RabiesTagListStatement()}; });
          }},
         periodList<ExportPassportList, PassportListStatement>("SeznamPasu/Year", true),
         periodList<ExportChippedList, ChippedListStatement>("SeznamRFID/Year", true),
         periodList<ExportDeathList, DeathListStatement>("SeznamExitu/Year", true),
         periodList<ExportIdentCaseList, IdentCaseListStatement>("SeznamIdentu/Year", true)});
}
