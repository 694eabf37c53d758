// The validation patterns of the name, number and mail fields on a text of
// 100,000 characters, far more than any field holds, so that a pattern whose
// time grows faster than its input shows at once. Every pattern runs twice:
// on a text it accepts, which it reads to the end, and on the same text with
// one wrong character at the end, which it must also read to the end before
// it can refuse.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "util/Utility.h"

namespace {

constexpr int kCharacters = 100000;

std::string Repeat(const std::string& unit, int times) {
    std::string out;
    out.reserve(unit.size() * static_cast<size_t>(times));
    for (int i = 0; i < times; ++i) out += unit;
    return out;
}

// An accepted text of kCharacters characters, and its refused twin.
std::pair<std::string, std::string> Texts(int type) {
    const std::string hangul = "\xED\x95\x9C";  // one syllable, three bytes
    const std::string arabic = "\xD8\xA8";
    switch (type) {
        case 1:
            return {Repeat("7", kCharacters), Repeat("7", kCharacters - 1) + "a"};
        case 2:
            return {Repeat("v", kCharacters), Repeat("v", kCharacters - 1) + "1"};
        case 3:
            return {Repeat(hangul, kCharacters), Repeat(hangul, kCharacters - 1) + "a"};
        case 4:
            return {Repeat("v7", kCharacters / 2), Repeat("v7", kCharacters / 2 - 1) + "v "};
        case 5:
            return {Repeat("v" + hangul, kCharacters / 2), Repeat("v" + hangul, kCharacters / 2 - 1) + "v@"};
        case 6:
            return {Repeat("v@", kCharacters / 2), Repeat("v@", kCharacters / 2 - 1) + "v#"};
        case 7: {
            const std::string local = Repeat("p.", (kCharacters - 10) / 2);
            return {local + "@mail.com", local + "@mail.c0m"};
        }
        case 8:
            return {Repeat("0-", kCharacters / 2), Repeat("0-", kCharacters / 2 - 1) + "0 "};
        case 9:
            return {Repeat("a{", kCharacters / 2), Repeat("a{", kCharacters / 2 - 1) + "a "};
        case 10:
            return {Repeat("v", kCharacters - 1) + arabic, Repeat("v", kCharacters)};
        default:
            return {};
    }
}

void BM_PatternOnALongText(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    const bool accepted = state.range(1) == 1;
    const auto [good, bad] = Texts(type);
    const std::string& text = accepted ? good : bad;
    if (Utility::IsRegexMatch(type, text) != accepted) {
        state.SkipWithError("the text does not give the answer it was made for");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(Utility::IsRegexMatch(type, text));
    state.SetLabel(accepted ? "accepted" : "refused at the end");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_PatternOnALongText)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 10, 1), {1, 0}})
    ->ArgNames({"type", "accepted"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
