#include "persistence/SaveManager.h"
#include "config/CsvLoadingManager.h"
#include "core/GameSettings.h"
#include "persistence/FeatureSaveWorld.h"
#include "persistence/LocalFilePathAssistant.h"
#include "persistence/TempFolders.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>

namespace sp {
namespace {

// Sets the "/save/isOnline" setting for a test's lifetime.
class OnlineSetting {
public:
    explicit OnlineSetting(bool online) : previous_(GameSettings::Current().raw) {
        GameSettings::Current().raw["save"]["isOnline"] = online;
    }
    ~OnlineSetting() { GameSettings::Current().raw = previous_; }

private:
    nlohmann::json previous_;
};

FrameTask Upload(double seconds) {
    co_await RealSeconds(seconds);
}

class SaveManagerTest : public ::testing::Test {
protected:
    SaveManagerTest() { world.MakeStorageFolders(); }

    test::TestWorld world;
    bool timeValid = true;
    int uploads = 0;
    double uploadSeconds = 0.5;

    SaveManager* Spawn() {
        auto* m = world.Spawn<SaveManager>("SaveManager");
        m->serverTimeValid = [this] { return timeValid; };
        m->uploadSave = [this](SaveObject&) {
            ++uploads;
            return world.engine.StartTask(Upload(uploadSeconds));
        };
        return m;
    }
    SaveManager* SpawnLoaded() {
        SaveManager* m = Spawn();
        world.Frame();
        m->LoadSaveFromServer(SaveObject());
        return m;
    }
};

TEST_F(SaveManagerTest, TenRequestsWithinOneCooldownGiveOneUploadAfterIt) {
    SaveManager* m = SpawnLoaded();
    EXPECT_TRUE(SaveManager::exists());
    m->RequestSave();
    world.Frames(3);
    EXPECT_EQ(uploads, 1);
    for (int i = 0; i < 10; ++i) {
        m->RequestSave();
        world.RunFor(5);
    }
    EXPECT_EQ(uploads, 1); // 50 s into the 60 s cool-down that followed the upload
    world.RunFor(11);
    EXPECT_EQ(uploads, 2);
    EXPECT_EQ(m->saveCounter, 0);
    world.RunFor(120);
    EXPECT_EQ(uploads, 2); // nothing asked since
}

TEST_F(SaveManagerTest, RequestsDuringAnUploadGoIntoTheNextOne) {
    uploadSeconds = 10;
    SaveManager* m = SpawnLoaded();
    m->RequestSave();
    world.Frames(3);
    world.RunFor(5); // upload running
    m->RequestSave();
    m->RequestSave();
    world.RunFor(64); // 10 s upload + 60 s cool-down from its start
    EXPECT_EQ(uploads, 1);
    world.RunFor(2);
    EXPECT_EQ(uploads, 2);
}

TEST_F(SaveManagerTest, TheLoopWaitsForAValidServerTime) {
    timeValid = false;
    SaveManager* m = SpawnLoaded();
    m->RequestSave();
    world.RunFor(100);
    EXPECT_EQ(uploads, 0);
    timeValid = true;
    world.Frames(3);
    EXPECT_EQ(uploads, 1);
}

TEST_F(SaveManagerTest, TheCooldownCountsRealTime) {
    SaveManager* m = SpawnLoaded();
    world.engine.SetTimeScale(0.0f);
    m->RequestSave();
    world.Frames(3);
    m->RequestSave();
    world.RunFor(61);
    EXPECT_EQ(uploads, 2);
}

TEST_F(SaveManagerTest, PauseBeforeTheSaveArrivedWarnsAndUploadsNothing) {
    Spawn();
    world.Frame();
    world.engine.SetPaused(true);
    world.Frame();
    EXPECT_TRUE(world.log.Has(LogLevel::Warning, "Trying to save before loading completed. Skipping."));
    EXPECT_EQ(uploads, 0);
    EXPECT_FALSE(SaveManager::exists());
}

TEST_F(SaveManagerTest, PauseUploadsAtOnceAndResumeDoesNot) {
    SaveManager* m = SpawnLoaded();
    m->RequestSave();
    m->RequestSave();
    world.engine.SetPaused(true);
    EXPECT_EQ(uploads, 1);
    EXPECT_EQ(m->saveCounter, 2); // the forced save leaves the requests for the loop
    world.engine.SetPaused(false);
    EXPECT_EQ(uploads, 1);
}

TEST_F(SaveManagerTest, ASecondServerSaveIsRefused) {
    SaveManager* m = SpawnLoaded();
    SaveObject* first = m->saveObject();
    SaveObject other;
    other.countryIso = "FR";
    m->LoadSaveFromServer(other);
    EXPECT_TRUE(world.log.Has(LogLevel::Error, "SaveObject already loaded"));
    EXPECT_EQ(m->saveObject(), first);
    EXPECT_EQ(m->saveObject()->countryIso, "");
}

class OfflineSaveManagerTest : public ::testing::Test {
protected:
    OnlineSetting offline{false};
    test::TestWorld world;

    OfflineSaveManagerTest() { world.MakeStorageFolders(); }

    std::filesystem::path SaveFile() const { return StorageFolders::Current().persistentData / "mdata.dat"; }
    SaveManager* Start() {
        world.Spawn<test::HandConfig>("CsvLoadingManager"); // reads no tables
        auto* m = world.Spawn<SaveManager>("SaveManager");
        m->serverTimeValid = [] { return true; };
        world.Frames(2);
        return m;
    }
    std::string FileText() const {
        LocalFilePathAssistant::WaitForFileJobs();
        return test::ReadFile(SaveFile());
    }
};

TEST_F(OfflineSaveManagerTest, NoFileGivesANewSaveAndRequestsWriteTheFile) {
    SaveManager* m = Start();
    ASSERT_TRUE(SaveManager::exists());
    EXPECT_EQ(m->saveObject()->ToJson(), SaveObject().ToJson());
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    m->saveObject()->bc.p = 5;
    m->RequestSave();
    world.Frames(2);
    EXPECT_EQ(FileText(), m->saveObject()->ToJson());
}

TEST_F(OfflineSaveManagerTest, AnEmptyFileIsDeletedAndANewSaveMade) {
    std::ofstream(SaveFile()).close();
    SaveManager* m = Start();
    ASSERT_TRUE(SaveManager::exists());
    EXPECT_EQ(m->saveObject()->bc.p, 0);
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
}

TEST_F(OfflineSaveManagerTest, AnUnreadableFileIsLoggedAndANewSaveMade) {
    std::ofstream(SaveFile()) << "{\"bc\":";
    SaveManager* m = Start();
    ASSERT_TRUE(SaveManager::exists());
    EXPECT_EQ(m->saveObject()->bc.p, 0);
    EXPECT_TRUE(world.log.Contains("Save file unreadable"));
}

TEST_F(OfflineSaveManagerTest, WaitsForTheConfigurationBeforeLoading) {
    auto* csv = world.Spawn<test::HandConfig>("CsvLoadingManager");
    csv->loadingFinished = false;
    world.Spawn<SaveManager>("SaveManager");
    world.Frames(10);
    EXPECT_FALSE(SaveManager::exists());
    csv->loadingFinished = true;
    world.Frames(2);
    EXPECT_TRUE(SaveManager::exists());
}

TEST_F(OfflineSaveManagerTest, ResetAllDeletesTheFileAndStartsOver) {
    SaveManager* m = Start();
    m->saveObject()->bc.p = 9;
    m->saveObject()->countryIso = "IT";
    m->ForceSave();
    ASSERT_FALSE(FileText().empty());
    m->ResetAll();
    LocalFilePathAssistant::WaitForFileJobs();
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    EXPECT_EQ(m->saveObject()->bc.p, 0);
    EXPECT_EQ(m->saveObject()->countryIso, "IT");
}

TEST(OfflineSaveEndToEndTest, TheNextRunContinuesFromTheFileWrittenOnQuit) {
    OnlineSetting offline{false};
    test::TempDir shared;
    for (int run = 0; run < 2; ++run) {
        test::TestWorld world;
        test::TempFolders folders{shared.path()};
        world.Spawn<test::HandConfig>("CsvLoadingManager");
        world.Spawn<SaveManager>("SaveManager"); // no server time in this run: only quitting writes
        world.Frames(2);
        ASSERT_TRUE(SaveManager::exists());
        SaveObject* save = SaveManager::instance()->saveObject();
        if (run == 0) {
            save->iv.Item(Currency::Coin) = 250.5;
            save->pr.items.push_back({0, 1, 500, PrizeCardState::ToClaim});
            save->ps.soundOn = false;
        } else {
            EXPECT_EQ(save->iv.Item(Currency::Coin).Get(), 250.5);
            ASSERT_EQ(save->pr.items.size(), 1u);
            EXPECT_EQ(save->pr.items[0].state, PrizeCardState::ToClaim);
            EXPECT_FALSE(save->ps.soundOn);
        }
        world.engine.Quit();
        world.Frame();
    }
}

} // namespace
} // namespace sp
