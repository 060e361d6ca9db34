#pragma once

#include "config/CsvLoadingManager.h"
#include "core/TimerUtility.h"
#include "economy/InventoryManager.h"
#include "persistence/CommonSaveManager.h"
#include "persistence/SaveManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sp::test {

// A configuration manager whose records the test writes by hand; it loads no tables.
class HandConfig : public CsvLoadingManager {
protected:
    void OnCreated() override { loadingFinished = true; }
};

inline ItemData Item(const std::string& id, std::vector<CurrencyValue> rewards) {
    return ItemData{id, std::move(rewards)};
}
inline RewardData Row(const ItemData& item, float chance) {
    RewardData r;
    r.item = item;
    r.chance = r.publicChance = chance;
    return r;
}

// A world with the configuration (hand-made), a loaded save and the inventory, in which feature
// save managers can be spawned; the clock starts at the given UTC time.
class FeatureSaveWorld : public TestWorld {
public:
    explicit FeatureSaveWorld(DateTime start = DateTime::FromParts(2026, 3, 10, 12, 0, 0),
                              uint64_t seed = 424242)
        : TestWorld(seed, start) {
        csv = Spawn<HandConfig>("CsvLoadingManager");
        Config& c = csv->config;
        c.general.maxAvailableCards = 10;
        c.general.cardRefreshTimerInSeconds = 3600;
        c.general.maxMissions = 3;
        c.general.freeSpins = 3;
        c.general.freeSlots = 5;
        c.basicUnlock = {{1, 3}, {2, 2}};
        c.basicUnlock_FTUE = {{3, 1}, {1, 4}};
        c.suitcase = {5, 7200};
        ItemData coins = Item("coins_100", {{Currency::Coin, 100}});
        c.basicCardRewards = {Row(coins, 60), Row(coins, 40)};
        c.luckySpinRewards = {Row(coins, 100)};
        c.superSpinRewards = {Row(coins, 50), Row(coins, 50)};
        c.luckySlotsRewards = {Row(coins, 30), Row(coins, 30), Row(coins, 40)};
        c.superSlotsRewards = {Row(coins, 100)};
        c.suitcaseRewards = {Row(coins, 70), Row(coins, 30)};
        save = Spawn<SaveManager>("SaveManager");
        save->serverTimeValid = [] { return false; }; // no uploads in these tests
        Frame();
        save->LoadSaveFromServer(SaveObject());
        inventory = Spawn<InventoryManager>("InventoryManager");
        Frame();
    }

    Config& config() { return csv->config; }
    SaveObject& saveObject() { return *save->saveObject(); }

    // Spawns a feature save manager and runs frames until it has loaded.
    template <class M> M* Feature(bool startAvailable = true) {
        M* m = engine.Build([&] {
            M* made = engine.CreateObject(TypeName<M>())->template AddComponent<M>();
            made->startAvailable = startAvailable;
            return made;
        });
        EXPECT_TRUE(RunUntil([m] { return m->isLoaded(); }, 5));
        return m;
    }

    // Moves the device clock to a UTC time (the game clock follows, corrected by the server offset).
    void SetDeviceTime(DateTime utc) { clock.SetUtc(utc); }

    HandConfig* csv = nullptr;
    SaveManager* save = nullptr;
    InventoryManager* inventory = nullptr;
};

} // namespace sp::test
