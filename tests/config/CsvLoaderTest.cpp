#include "config/CSVLoader.h"
#include "config/ContentFolder.h"
#include "config/CsvModelLoader.h"
#include "config/LoadCsvExample.h"
#include "core/Invariant.h"
#include "platform/Resources.h"

#include <gtest/gtest.h>

namespace sp::test {
namespace {

struct Load {
    const CSVLoader::Rows* rows = nullptr;
    size_t size = 0;
    int calls = 0;
};

// Starts one load whose callback records what it got.
void Start(ContentWorld& w, const std::string& path, Load& load) {
    w.world.engine.StartTask(CSVLoader::LoadMultipleAsync(path, [&load](const CSVLoader::Rows& rows) {
        load.rows = &rows;
        load.size = rows.size();
        ++load.calls;
    }));
}

// Starts one load and runs until its callback came; false when it did not.
bool LoadOnce(ContentWorld& w, const std::string& path, Load& load) {
    Start(w, path, load);
    return w.RunUntilRead([&] { return load.calls == 1; });
}

const std::string cacheForm = "Id\u2551Coin\u2588cached\u25515\u2551\u2588";

TEST(CsvLoader, PrefersTheCacheFormAndCachesTheTableByPath) {
    ContentWorld w;
    w.Write("Data/T.csv", "Id,Coin\ncsv,1\n");
    w.Write("Data/TBinary.bytes", cacheForm);
    Load load;
    ASSERT_TRUE(LoadOnce(w, "Data/T", load));
    ASSERT_EQ(load.size, 1u);
    EXPECT_EQ((*load.rows)[0]["Id"], "cached");
    EXPECT_EQ(CSVLoader::GetCsvSheet("Data/T"), load.rows);
}

TEST(CsvLoader, ReadsTheCommaSeparatedFormWhenThereIsNoCacheForm) {
    ContentWorld w;
    w.Write("Data/T.csv", "Id,Coin\ncsv,1\n");
    Load load;
    ASSERT_TRUE(LoadOnce(w, "Data/T", load));
    ASSERT_EQ(load.size, 1u);
    EXPECT_EQ((*load.rows)[0]["Coin"], "1");
}

TEST(CsvLoader, AMissingTableIsReportedPassedOnEmptyAndNotCached) {
    ContentWorld w;
    Load load;
    ASSERT_TRUE(LoadOnce(w, "Data/Nope", load));
    EXPECT_EQ(load.size, 0u);
    EXPECT_TRUE(w.world.log.Has(LogLevel::Error, "Data/Nope cannot be loaded."));
    EXPECT_EQ(CSVLoader::GetCsvSheet("Data/Nope"), nullptr);
    EXPECT_TRUE(w.world.log.Has(LogLevel::Error, "Data/Nope")) << "the sheet lookup logs the path";

    w.Write("Data/Nope.csv", "Id\nlate\n");
    Load again;
    ASSERT_TRUE(LoadOnce(w, "Data/Nope", again));
    EXPECT_EQ(again.size, 1u) << "a later request tries again";
}

TEST(CsvLoader, BothRequestsForATableGetTheSameListObject) {
    ContentWorld w;
    w.Write("Data/T.csv", "Id\na\nb\n");
    Load first, second, later;
    Start(w, "Data/T", first);
    Start(w, "Data/T", second); // while the first is still reading
    ASSERT_TRUE(w.RunUntilRead([&] { return first.calls == 1 && second.calls == 1; }));
    Start(w, "Data/T", later); // answered from the cache at once
    EXPECT_EQ(later.calls, 1);
    EXPECT_EQ(first.rows, second.rows);
    EXPECT_EQ(first.rows, later.rows);
    EXPECT_EQ(first.size, 2u);
}

TEST(CsvLoader, ATableWithoutRowsIsCachedEmpty) {
    ContentWorld w;
    w.Write("Data/T.csv", "Id,Coin");
    Load load;
    ASSERT_TRUE(LoadOnce(w, "Data/T", load));
    EXPECT_EQ(load.size, 0u);
    ASSERT_NE(CSVLoader::GetCsvSheet("Data/T"), nullptr);
}

TEST(CsvLoader, APathNamingAFileIsReadAsItIs) {
    ContentWorld w;
    auto file = w.world.dir.path() / "elsewhere" / "table.csv";
    w.Write("elsewhere/table.csv", "Id\nfrom-file\n");
    Load load;
    ASSERT_TRUE(LoadOnce(w, file.string(), load));
    ASSERT_EQ(load.size, 1u);
    EXPECT_EQ((*load.rows)[0]["Id"], "from-file");
}

TEST(CsvLoader, AnUnreadableCacheFormIsLoggedAndTheCommaSeparatedFormIsUsed) {
    ContentWorld w;
    w.Write("Data/T.csv", "Id\ncsv\n");
    // Reading /proc/self/mem from its start fails with an I/O error.
    std::filesystem::create_symlink("/proc/self/mem", w.world.dir.path() / "Data" / "TBinary.bytes");
    Load load;
    ASSERT_TRUE(LoadOnce(w, "Data/T", load));
    EXPECT_TRUE(w.world.log.Has(LogLevel::Error, "FATAL ERROR READING BINARY FILE"));
    EXPECT_TRUE(w.world.log.Contains("cannot read"));
    ASSERT_EQ(load.size, 1u);
    EXPECT_EQ((*load.rows)[0]["Id"], "csv");
    EXPECT_EQ(CSVLoader::HardLoadCSV("Data/T"), std::nullopt);
}

TEST(CsvLoader, HardLoadReadsTheCacheFormAtOnceWithoutCachingIt) {
    ContentWorld w;
    w.Write("Data/TBinary.bytes", cacheForm);
    auto rows = CSVLoader::HardLoadCSV("Data/T");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ((*rows)[0]["Coin"], "5");
    EXPECT_TRUE(CSVLoader::loadedCsv().empty());
    EXPECT_EQ(CSVLoader::HardLoadCSV("Data/Other"), std::nullopt);
}

TEST(CsvLoader, AStoppedLoadLetsTheNextRequestLoadAgain) {
    ContentWorld w;
    w.Write("Data/T.csv", "Id\na\n");
    Load stopped, next;
    TaskHandle h = w.world.engine.StartTask(
        CSVLoader::LoadMultipleAsync("Data/T", [&](const CSVLoader::Rows&) { ++stopped.calls; }));
    h.Stop();
    ASSERT_TRUE(LoadOnce(w, "Data/T", next));
    EXPECT_EQ(stopped.calls, 0);
    EXPECT_EQ(next.size, 1u);
}

} // namespace
} // namespace sp::test

namespace sp::test {
namespace {

struct Price : CsvModel {
    std::string id;
    int coins = 0;
    void LoadData(const CSVData& row) override {
        id = row["Id"];
        coins = Invariant::ParseInt(row["Coin"]).value_or(-1);
    }
};

TEST(CsvModels, TheSampleLoadsItsTablesAndModelsAreBuiltPerRow) {
    ContentWorld w;
    w.Write("Data/Prices.csv", "Id,Coin\na,5\nb,7\n");
    w.Write("Data/Other.csv", "Id\nx\n");
    auto* sample = w.world.engine.Build([&] {
        auto* s = w.world.engine.CreateObject("Sample")->AddComponent<LoadCsvExample>();
        s->sheets = {"Data/Prices", "Data/Other"};
        return s;
    });
    ASSERT_TRUE(w.RunUntilRead([&] { return sample->loadingFinished; }));
    auto prices = CsvModelLoader::LoadModel<Price>("Data/Prices");
    ASSERT_EQ(prices.size(), 2u);
    EXPECT_EQ(prices[1].id, "b");
    EXPECT_EQ(prices[1].coins, 7);
    EXPECT_TRUE(CsvModelLoader::LoadModel<Price>("Data/Missing").empty());
    EXPECT_TRUE(w.world.log.Has(LogLevel::Error, "Data/Missing"));
}

} // namespace
} // namespace sp::test
