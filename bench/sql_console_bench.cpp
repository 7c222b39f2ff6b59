// The SQL console judges a statement's text before anything of it runs: one pass over its tokens,
// whatever the text is made of. Each text here is about 1 MB, made of one kind of piece:
//   0  blanks between EXECUTE and STATEMENT (refused at its end)
//   1  "EXECUTE /* */" pieces, on which a pattern that backtracks takes quadratic time
//   2  comments holding the words, never refused
//   3  strings and alternative strings holding the words, never refused
//   4  a word list: EXECUTE followed by other words
#include <benchmark/benchmark.h>

#include <QByteArray>

#include "core/service/sql_console.h"

namespace {

constexpr qsizetype kMegabyte = 1 << 20;

QByteArray megabyteOf(const QByteArray& piece, const QByteArray& head = {}, const QByteArray& tail = {}) {
    QByteArray text = head;
    while (text.size() + piece.size() + tail.size() <= kMegabyte)
        text += piece;
    return text + tail;
}

QByteArray judgedText(int kind) {
    switch (kind) {
        case 0:
            return megabyteOf(" ", "SELECT 1 FROM rdb$database WHERE EXECUTE", "STATEMENT");
        case 1:
            return megabyteOf("EXECUTE /* */ ", "SELECT 1 FROM rdb$database WHERE ");
        case 2:
            return megabyteOf("/* EXECUTE STATEMENT */ -- EXECUTE\n", "SELECT 1 ", "FROM rdb$database");
        case 3:
            return megabyteOf("'EXECUTE STATEMENT ''x''' || q'{EXECUTE STATEMENT}' || ", "SELECT ",
                              "'' FROM rdb$database");
        default:
            return megabyteOf("EXECUTE PROCEDURE x, ", "SELECT ", "1 FROM rdb$database");
    }
}

}  // namespace

static void ConsoleJudgesAMegabyteText(benchmark::State& state) {
    const QByteArray text = judgedText(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(karmo::ConsoleStatementRefusal(text));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(ConsoleJudgesAMegabyteText)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
