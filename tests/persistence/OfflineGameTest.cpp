#include "persistence/SaveObject.h"
#include "support/ProgramRun.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace sp {
namespace {

namespace fs = std::filesystem;

test::ProgramRun RunGame(const fs::path& settings, const fs::path& dataDir) {
    return test::ProgramRun::HeadlessGame(
        {"--seconds", "3", "--settings", settings.string(), "--data-dir", dataDir.string()});
}

// The game with "save": {"isOnline": false}: the first run starts a new save and writes it when it
// quits; the next run continues from that file.
TEST(OfflineGameTest, TheGameContinuesFromItsLocalSaveFile) {
    test::TempDir dir;
    nlohmann::json settings =
        nlohmann::json::parse(test::ReadFile(test::SourceDir() / "assets/settings/default.json"));
    settings["save"]["isOnline"] = false;
    fs::path settingsFile = dir.path() / "offline.json";
    std::ofstream(settingsFile) << settings.dump();
    fs::path saveFile = dir.path() / "data" / "mdata.dat";

    test::ProgramRun run = RunGame(settingsFile, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Boot step 15 "), std::string::npos) << run.output; // past waiting for the save
    auto first = SaveObject::FromJson(test::ReadFile(saveFile));
    ASSERT_TRUE(first) << "no readable save after the first run";
    EXPECT_TRUE(first->bc.d); // the basic cards were discovered and reset
    EXPECT_EQ(first->bc.available, 20);

    // Progress made "elsewhere": the next run must load it, not start over.
    first->iv.Item(Currency::Coin) = 777.5;
    first->ps.ts = 4;
    std::ofstream(saveFile, std::ios::binary | std::ios::trunc) << first->ToJson();
    run = RunGame(settingsFile, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto second = SaveObject::FromJson(test::ReadFile(saveFile));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->iv.Item(Currency::Coin).Get(), 777.5);
    EXPECT_EQ(second->ps.ts, 4);
}

} // namespace
} // namespace sp
