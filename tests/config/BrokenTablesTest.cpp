// A broken table stops the boot with its reason, in the game's own process and end to end.

#include "config/ContentFolder.h"
#include "config/CsvLoadingManager.h"
#include "core/FatalError.h"
#include "core/SplashScreen.h"
#include "platform/ui/Text.h"
#include "scenes/SceneBuilders.h"
#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <fstream>

namespace sp::test {
namespace {

namespace fs = std::filesystem;

fs::path Assets() {
    return SourceDir() / "assets";
}

// A copy of the shipped content in which one table is changed: the rest is linked, Data/ copied.
class BrokenContent {
public:
    BrokenContent() {
        for (const auto& entry : fs::directory_iterator(Assets()))
            if (entry.path().filename() != "Data")
                fs::create_symlink(entry.path(), root() / entry.path().filename());
        fs::copy(Assets() / "Data", root() / "Data");
    }
    const fs::path& root() const { return dir_.path(); }

    // Replaces a table's text (and drops its cache form, which would be read first).
    void SetCsv(const std::string& table, const std::string& text) {
        fs::remove(root() / "Data" / (table + "Binary.bytes"));
        std::ofstream(root() / "Data" / (table + ".csv"), std::ios::binary) << text;
    }
    void SetCache(const std::string& table, const std::string& text) {
        std::ofstream(root() / "Data" / (table + "Binary.bytes"), std::ios::binary) << text;
    }
    void Remove(const std::string& table) {
        fs::remove(root() / "Data" / (table + ".csv"));
        fs::remove(root() / "Data" / (table + "Binary.bytes"));
    }

private:
    TempDir dir_;
};

const std::string brokenGeneral = "DollarLimit,MaxCards,MaxPayoutSlots,MaxMissions,CardRefreshTimerInSeconds,"
                                  "FreeSpins,FreeSlots,MaxMalletsFromSpins,MaxSlotsMinigameItems,"
                                  "SlotsMinigamePrize\n50,twenty,5,3,14400,5,5,8,8,minigame_prize\n";
const std::string brokenGeneralReason = "Data/General row 1: \"MaxCards\" is not a whole number: \"twenty\"";

struct Breakage {
    const char* name;
    std::function<void(BrokenContent&)> apply;
    const char* reason;
};

const std::vector<Breakage>& Breakages() {
    static const std::vector<Breakage> all = {
        {"a number that is not one", [](BrokenContent& c) { c.SetCsv("General", brokenGeneral); },
         brokenGeneralReason.c_str()},
        {"a missing table", [](BrokenContent& c) { c.Remove("Missions"); },
         "Data/Missions: the table is missing"},
        {"a cache form of noise",
         [](BrokenContent& c) { c.SetCache("Items", std::string("\x01\xff\x8e\x00 junk \xe2\x96", 13)); },
         "Data/General row 1: unknown item id \"minigame_prize\" in \"SlotsMinigamePrize\""},
    };
    return all;
}

TEST(BrokenTables, StopTheLoadingWithTheReasonAndNoConfiguration) {
    for (const Breakage& b : Breakages()) {
        FatalError::Clear();
        BrokenContent content;
        b.apply(content);
        {
            ContentWorld w(content.root());
            auto* manager = w.world.Spawn<CsvLoadingManager>("CsvLoadingManager");
            ASSERT_TRUE(w.RunUntilRead([] { return FatalError::Raised(); })) << b.name;
            EXPECT_EQ(FatalError::Reason(), b.reason) << b.name;
            EXPECT_TRUE(w.world.log.Has(LogLevel::Error, std::string("fatal: ") + b.reason)) << b.name;
            w.world.Frames(3);
            EXPECT_FALSE(manager->loadingFinished) << b.name;
        }
        FatalError::Clear();
    }
}

TEST(BrokenTables, TheSplashScreenStopsAndShowsTheReason) {
    FatalError::Clear();
    BrokenContent content;
    Breakages()[0].apply(content);
    {
        ContentWorld w(content.root());
        scenes::RegisterGameScenes(w.world.engine);
        w.world.engine.LoadSceneNow(0);
        ASSERT_TRUE(w.RunUntilRead([] { return FatalError::Raised(); }));
        w.world.RunFor(2);
        auto* splash = w.world.engine.FindObject("SplashCanvas")->GetComponent<SplashScreen>();
        ASSERT_NE(splash, nullptr);
        EXPECT_EQ(splash->stepReached(), 3);
        EXPECT_EQ(splash->statusText->text, brokenGeneralReason);
        EXPECT_TRUE(w.world.log.Has(LogLevel::Error, "Boot stopped at step 3: " + brokenGeneralReason));
    }
    FatalError::Clear();
}

// Headless frames run as fast as the machine allows while the tables are read on worker
// threads in real time, so the run is given far more game time than the boot needs: a fatal
// error ends it at once, and a good start passes the configuration step well before the end.
ProgramRun RunGame(const fs::path& content, const fs::path& dataDir) {
    return ProgramRun::HeadlessGame({"--seconds", "600", "--data-dir", dataDir.string()},
                                    {"SCRATCHPOT_ASSETS=" + content.string()});
}

TEST(BrokenTables, TheShippedTablesTakeTheGamePastTheConfigurationStep) {
    TempDir data;
    ProgramRun run = RunGame(Assets(), data.path());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Boot step 4 "), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("fatal"), std::string::npos) << run.output;
}

TEST(BrokenTables, TheGameExitsAtTheSplashScreenNamingTheTableAndTheRow) {
    for (const Breakage& b : {Breakages()[0], Breakages()[2]}) {
        BrokenContent content;
        b.apply(content);
        TempDir data;
        ProgramRun run = RunGame(content.root(), data.path());
        EXPECT_EQ(run.exitCode, 1) << b.name << "\n" << run.output;
        EXPECT_NE(run.output.find("scratchpot: fatal: " + std::string(b.reason) + "\n"), std::string::npos)
            << b.name << "\n"
            << run.output;
        EXPECT_EQ(run.output.find("Boot step 4 "), std::string::npos) << b.name << "\n" << run.output;
    }
}

} // namespace
} // namespace sp::test
