// Loading and converting the game's 23 configuration tables, from the comma-separated text and
// from the cache form, against a baseline that splits the text with std::regex and the two
// expressions the format is defined by. Prints one summary line per form:
//   bench csv_load_text: <baseline time / text time> x (target >= 20 x)
//   bench csv_load_cache: <baseline time / cache time> x (target >= 20 x)

#include "BenchSupport.h"
#include "config/CSVLoader.h"
#include "config/ConfigConverter.h"
#include "config/CsvLoadingManager.h"
#include "config/RegexSplit.h"
#include "platform/Resources.h"
#include "platform/StorageFolders.h"

#include <benchmark/benchmark.h>

#include <map>

namespace {

using sp::CSVLoader;

struct Texts {
    std::map<std::string, std::string> csv, cache;
};

const Texts& ShippedTexts() {
    static const Texts texts = [] {
        Texts t;
        auto content = sp::StorageFolders::DefaultContent();
        for (const std::string& path : sp::CsvLoadingManager::GameSheets()) {
            t.csv[path] = sp::Resources::ReadFile(content / (path + ".csv"));
            t.cache[path] = sp::Resources::ReadFile(content / (path + "Binary.bytes"));
        }
        return t;
    }();
    return texts;
}

// Parses every table with `parse` and converts the lot into a configuration.
template <class Parse> size_t LoadAndConvert(const std::map<std::string, std::string>& texts, Parse parse) {
    std::map<std::string, CSVLoader::Rows> sheets;
    for (const auto& [path, text] : texts)
        sheets.emplace(path, parse(text));
    sp::Config config;
    std::map<std::string, sp::ItemData> items;
    sp::ConfigConverter(config, items, [&](const std::string& path) -> const CSVLoader::Rows* {
        auto it = sheets.find(path);
        return it == sheets.end() ? nullptr : &it->second;
    }).ConvertAll();
    return items.size() + config.missionsByIndex.size();
}

void BM_RegexBaseline(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadAndConvert(
            ShippedTexts().csv, [](const std::string& t) { return sp::test::RegexSplit::ParseCsv(t); }));
}

void BM_Text(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            LoadAndConvert(ShippedTexts().csv, [](const std::string& t) { return CSVLoader::ParseCsv(t); }));
}

void BM_Cache(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadAndConvert(
            ShippedTexts().cache, [](const std::string& t) { return CSVLoader::LoadFromBinary(t); }));
}

BENCHMARK(BM_RegexBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Text)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Cache)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    using namespace sp::bench;
    RunRecorder runs;
    if (!RunBenchmarks(argc, argv, runs)) return 1;
    if (!runs.Has("BM_RegexBaseline") || !runs.Has("BM_Text") || !runs.Has("BM_Cache")) return 0;
    const double target = 20;
    double baseline = runs.RealSeconds("BM_RegexBaseline");
    double text = baseline / runs.RealSeconds("BM_Text"), cache = baseline / runs.RealSeconds("BM_Cache");
    Summary("csv_load_text", "%.1f x (target >= %.0f x)", text, target);
    Summary("csv_load_cache", "%.1f x (target >= %.0f x)", cache, target);
    return text >= target && cache >= target ? 0 : 1;
}
