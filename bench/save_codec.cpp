// Encoding and decoding a well-used save object (1,000 prize cards, every record filled), against
// nlohmann-json's own dump and parse of the same text. Prints:
//   bench save_codec_encode: <encode time / dump time> x nlohmann dump (target <= 1.5 x; <ms>, target < 1 ms)
//   bench save_codec_decode: <decode time / parse time> x nlohmann parse (target <= 1.5 x; <ms>, target < 1
//   ms)
#include "BenchSupport.h"
#include "persistence/SaveObject.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdio>

namespace {

sp::SaveObject WellUsedSave() {
    using namespace sp;
    SaveObject s;
    for (int c = 0; c < static_cast<int>(Currency::MaxCurrencies); ++c)
        s.iv.Item(static_cast<Currency>(c)) = c == 0 ? 12.37 : 1000.0 * c + 0.5 * (c % 2);
    s.ps = {22, true, 734512, false};
    const int64_t day = 639011520000000000;
    auto fill = [&](FeatureSave& f, int rows, int played) {
        f.p = played;
        for (int i = 0; i < rows; ++i)
            f.rc.push_back(played / (i + 1));
        f.rf = day + 36000000000LL * rows;
        f.gr = day;
        f.d = f.hf = true;
    };
    fill(s.bc, 24, 5120);
    s.bc.available = 4;
    s.bc.unlocked = 2;
    s.bc.unlockIndex = 17;
    s.bc.unlockIsFTUE = false;
    s.bc.hasShownTutorial = true;
    fill(s.st, 12, 310);
    s.st.neededKeys = 8;
    s.st.nextSuitcaseTimer = 1773150000;
    fill(s.lsp, 12, 870);
    fill(s.ssp, 12, 95);
    fill(s.lsl, 16, 640);
    s.lsl.miniGameSymbol = SymbolType::Seven;
    s.lsl.jackpot = 17450500;
    fill(s.ssl, 16, 88);
    s.ssl.jackpot = 24999500;
    fill(s.ms, 0, 57);
    s.ms.nTiers = 4;
    s.ms.progress =
        std::vector<MissionProgress>{{101, 3, false}, {205, 10, true}, {310, 1, false}, {402, 0, false}};
    fill(s.ac, 0, 0);
    s.ac.progress = std::vector<AchievementProgress>{};
    for (int i = 0; i < 12; ++i)
        s.ac.progress->push_back({i, i * 3, i % 3 == 0});
    fill(s.dl, 0, 0);
    s.dl.lastDay = 4;
    s.dl.claimed = std::vector<bool>{true, true, true, true, false, false, false};
    fill(s.aj, 0, 12);
    fill(s.pr, 0, 0);
    for (int i = 0; i < 1000; ++i)
        s.pr.items.push_back(
            {i, i % 5, 250 + 25 * (i % 40), i < 990 ? PrizeCardState::Claimed : PrizeCardState::InProgress});
    s.pr.badPrize = -1;
    s.pr.nSlots = 6;
    s.pr.first = false;
    s.countryIso = "DE";
    return s;
}

sp::SaveObject save = WellUsedSave();
const std::string text = save.ToJson();
const nlohmann::ordered_json document = nlohmann::ordered_json::parse(text);

void Encode(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(save.ToJson());
}
void BaselineDump(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(document.dump());
}
void Decode(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(sp::SaveObject::FromJson(text));
}
void BaselineParse(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
}

} // namespace

int main(int argc, char** argv) {
    // The text must read back as the same save before any timing means something.
    auto back = sp::SaveObject::FromJson(text);
    if (!back || back->ToJson() != text || nlohmann::ordered_json::parse(text).dump() != text) {
        std::fprintf(stderr, "save_codec: the save does not round-trip\n");
        return 1;
    }
    benchmark::RegisterBenchmark("Encode", Encode);
    benchmark::RegisterBenchmark("BaselineDump", BaselineDump);
    benchmark::RegisterBenchmark("Decode", Decode);
    benchmark::RegisterBenchmark("BaselineParse", BaselineParse);
    using namespace sp::bench;
    RunRecorder runs;
    if (!RunBenchmarks(argc, argv, runs)) return 1;
    for (const char* name : {"Encode", "Decode", "BaselineDump", "BaselineParse"})
        if (!runs.Has(name)) return 0;
    double encode = runs.RealSeconds("Encode"), decode = runs.RealSeconds("Decode");
    Summary("save_codec_encode", "%.2f x nlohmann dump (target <= 1.5 x; %.3f ms, target < 1 ms)",
            encode / runs.RealSeconds("BaselineDump"), encode * 1e3);
    Summary("save_codec_decode", "%.2f x nlohmann parse (target <= 1.5 x; %.3f ms, target < 1 ms)",
            decode / runs.RealSeconds("BaselineParse"), decode * 1e3);
    return 0;
}
