// The game's own tables: both forms agree, they load, and the numbers keep the rules the
// features rely on (see assets/Data/README.md for the design).

#include "config/CSVLoader.h"
#include "config/ContentFolder.h"
#include "config/CsvLoadingManager.h"
#include "config/EnumNames.h"
#include "platform/Resources.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>

namespace sp::test {
namespace {

constexpr size_t WheelCells = 8; // cells on each wheel of the wheel window
constexpr size_t ReelCells = 10; // cells on each reel of the slot machines

std::filesystem::path Assets() {
    return SourceDir() / "assets";
}

// The configuration of the shipped tables, loaded once the way the game loads it.
class ShippedTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ContentWorld w(Assets());
        auto* manager = w.world.Spawn<CsvLoadingManager>("CsvLoadingManager");
        ASSERT_TRUE(w.RunUntilRead([&] { return manager->loadingFinished; }));
        errors_ = w.world.log.Texts(LogLevel::Error);
        config_ = new Config(manager->config);
        items_ = new std::map<std::string, ItemData>(manager->possibleItemsById);
    }
    static void TearDownTestSuite() {
        delete config_;
        delete items_;
    }
    static const Config& cfg() { return *config_; }

    static inline Config* config_ = nullptr;
    static inline std::map<std::string, ItemData>* items_ = nullptr;
    static inline std::vector<std::string> errors_;
};

CSVLoader::Rows ReadCsv(const std::string& path) {
    return CSVLoader::ParseCsv(Resources::ReadFile(Assets() / (path + ".csv")));
}

float Sum(const std::vector<RewardData>& rows) {
    return std::accumulate(rows.begin(), rows.end(), 0.0f,
                           [](float s, const RewardData& r) { return s + r.chance; });
}

double Amount(const ItemData& item, Currency c) {
    double total = 0;
    for (const CurrencyValue& v : item.rewards)
        if (v.currency == c) total += v.value;
    return total;
}

bool HasItem(const std::vector<RewardData>& rows, const std::string& id) {
    return std::any_of(rows.begin(), rows.end(), [&](const RewardData& r) { return r.item.nameId == id; });
}

TEST_F(ShippedTables, EveryTableShipsInBothFormsAndTheCacheFormEqualsItsCsv) {
    for (const std::string& path : CsvLoadingManager::GameSheets()) {
        ASSERT_TRUE(std::filesystem::exists(Assets() / (path + ".csv"))) << path;
        auto csv = ReadCsv(path);
        auto text = Resources::ReadFile(Assets() / (path + "Binary.bytes"));
        auto cached = CSVLoader::LoadFromBinary(text);
        EXPECT_FALSE(csv.empty()) << path;
        EXPECT_EQ(cached, csv) << path << ": run scratchpot-tables on its CSV";
    }
}

TEST_F(ShippedTables, LoadWithoutErrorsAndKeepEveryRow) {
    EXPECT_EQ(errors_, std::vector<std::string>{});
    const std::pair<const char*, const std::vector<RewardData>*> weighted[] = {
        {"Data/BasicCards", &cfg().basicCardRewards},  {"Data/LuckySpin", &cfg().luckySpinRewards},
        {"Data/SuperSpin", &cfg().superSpinRewards},   {"Data/LuckySlots", &cfg().luckySlotsRewards},
        {"Data/SuperSlots", &cfg().superSlotsRewards}, {"Data/Suitcases", &cfg().suitcaseRewards}};
    for (const auto& [path, rows] : weighted) {
        EXPECT_EQ(rows->size(), ReadCsv(path).size()) << path << ": a row was skipped";
        EXPECT_FLOAT_EQ(Sum(*rows), 100.0f) << path;
        for (const RewardData& r : *rows)
            EXPECT_EQ(r.publicChance, r.chance) << path << ": no hidden rows, every chance shown as it is";
    }
    const std::pair<const char*, const std::vector<ItemData>*> scripted[] = {
        {"Data/BasicCards_FTUE", &cfg().basicCardRewards_FTUE},
        {"Data/LuckySpin_FTUE", &cfg().luckySpinRewards_FTUE},
        {"Data/SuperSpin_FTUE", &cfg().superSpinRewards_FTUE},
        {"Data/LuckySlots_FTUE", &cfg().luckySlotsRewards_FTUE},
        {"Data/SuperSlots_FTUE", &cfg().superSlotsRewards_FTUE},
        {"Data/Suitcases_FTUE", &cfg().suitcaseRewards_FTUE}};
    for (const auto& [path, list] : scripted) {
        EXPECT_EQ(list->size(), ReadCsv(path).size()) << path << ": an unknown item id";
        for (const ItemData& item : *list)
            EXPECT_FALSE(item.rewards.empty()) << path << ": " << item.nameId;
    }
}

TEST_F(ShippedTables, WheelsAndSlotsFillTheirCellsAndScriptOnlyTheirOwnRows) {
    // Both wheels (and both machines) draw with the lucky table and pay the cell at that row.
    EXPECT_EQ(cfg().luckySpinRewards.size(), WheelCells);
    EXPECT_EQ(cfg().superSpinRewards.size(), WheelCells);
    EXPECT_EQ(cfg().luckySlotsRewards.size(), ReelCells);
    EXPECT_EQ(cfg().superSlotsRewards.size(), ReelCells);
    for (size_t i = 0; i < WheelCells; ++i) {
        EXPECT_EQ(cfg().superSpinRewards[i].chance, cfg().luckySpinRewards[i].chance)
            << "the shown chances are the drawn ones";
        EXPECT_FALSE(cfg().luckySpinRewards[i].item.rewards.empty()) << "every wheel cell pays";
        EXPECT_FALSE(cfg().superSpinRewards[i].item.rewards.empty());
    }
    for (const auto* slots : {&cfg().luckySlotsRewards, &cfg().superSlotsRewards}) {
        std::set<SymbolType> symbols;
        for (const RewardData& r : *slots)
            symbols.insert(r.symbol);
        EXPECT_EQ(symbols.size(), ReelCells) << "one symbol per row, every minigame symbol on the reels";
        EXPECT_FALSE(symbols.contains(SymbolType::None));
    }
    for (size_t i = 0; i < ReelCells; ++i) {
        EXPECT_EQ(cfg().superSlotsRewards[i].chance, cfg().luckySlotsRewards[i].chance);
        EXPECT_EQ(cfg().superSlotsRewards[i].symbol, cfg().luckySlotsRewards[i].symbol);
    }
    const std::pair<const std::vector<ItemData>*, const std::vector<RewardData>*> scriptedRows[] = {
        {&cfg().luckySpinRewards_FTUE, &cfg().luckySpinRewards},
        {&cfg().superSpinRewards_FTUE, &cfg().superSpinRewards},
        {&cfg().luckySlotsRewards_FTUE, &cfg().luckySlotsRewards},
        {&cfg().superSlotsRewards_FTUE, &cfg().superSlotsRewards}};
    for (const auto& [scripted, table] : scriptedRows)
        for (const ItemData& item : *scripted)
            EXPECT_TRUE(HasItem(*table, item.nameId)) << item.nameId;
    EXPECT_GT(cfg().luckySpin.coinPrice, 0);
    EXPECT_GT(cfg().luckySlots.coinPrice, 0);
}

TEST_F(ShippedTables, FeaturesOpenCardsFirstThenWheelMissionsVaultSlotsSuperVariantsPayouts) {
    const auto& rules = cfg().featureUnlock;
    const std::set<FeatureEnum> tracked = {
        FeatureEnum::Basic,     FeatureEnum::Suitcase,    FeatureEnum::Missions,   FeatureEnum::LuckySpin,
        FeatureEnum::SuperSpin, FeatureEnum::LuckySlots,  FeatureEnum::SuperSlots, FeatureEnum::DailyReward,
        FeatureEnum::Payouts,   FeatureEnum::PayoutStatus};
    for (const auto& [feature, rule] : rules) {
        EXPECT_TRUE(tracked.contains(feature)) << EnumNames::Name(feature);
        EXPECT_TRUE(tracked.contains(rule.neededFeature)) << EnumNames::Name(rule.neededFeature);
    }
    EXPECT_FALSE(rules.contains(FeatureEnum::Basic)) << "cards are open from the start";
    auto cards = [&](FeatureEnum f) {
        EXPECT_EQ(rules.at(f).neededFeature, FeatureEnum::Basic) << EnumNames::Name(f);
        return rules.at(f).neededCount;
    };
    EXPECT_GT(cards(FeatureEnum::LuckySpin), 0);
    EXPECT_LT(cards(FeatureEnum::LuckySpin), cards(FeatureEnum::Missions));
    EXPECT_LT(cards(FeatureEnum::Missions), cards(FeatureEnum::Suitcase));
    EXPECT_LT(cards(FeatureEnum::Suitcase), cards(FeatureEnum::LuckySlots));
    EXPECT_LT(cards(FeatureEnum::LuckySlots), cards(FeatureEnum::Payouts));
    EXPECT_EQ(rules.at(FeatureEnum::SuperSpin).neededFeature, FeatureEnum::LuckySpin);
    EXPECT_EQ(rules.at(FeatureEnum::SuperSlots).neededFeature, FeatureEnum::LuckySlots);
    // A new player's scripted cards hold the keys for the first vault by the time it opens.
    double keys = 0;
    for (int i = 0; i < cards(FeatureEnum::Suitcase); ++i)
        keys += Amount(cfg().basicCardRewards_FTUE.at(i), Currency::SuitcaseKey);
    EXPECT_GE(keys, cfg().suitcase.keysPerSuitcase);
}

TEST_F(ShippedTables, ScriptedFirstRewardsAreMoreGenerousThanTheRegularDraw) {
    double regular = 0;
    for (const RewardData& r : cfg().basicCardRewards)
        regular += Amount(r.item, Currency::Coin) * r.chance / 100;
    double scripted = 0;
    for (const ItemData& item : cfg().basicCardRewards_FTUE)
        scripted += Amount(item, Currency::Coin) / cfg().basicCardRewards_FTUE.size();
    EXPECT_GT(scripted, 2 * regular);
}

TEST_F(ShippedTables, CardRhythmsUnlockExactlyOneRefill) {
    for (const auto* rhythm : {&cfg().basicUnlock, &cfg().basicUnlock_FTUE}) {
        int total = 0;
        for (const Cadence& c : *rhythm)
            total += c.nItems * c.nTimes;
        EXPECT_EQ(total, cfg().general.maxAvailableCards);
    }
    EXPECT_GT(cfg().basicUnlock_FTUE[0].nItems, cfg().basicUnlock[0].nItems) << "more free cards on day one";
}

TEST_F(ShippedTables, MissionsCoverEverySlotAndTheScriptedSetsFitTheSlotCount) {
    const int slots = cfg().general.maxMissions;
    for (int tier = 0; tier < slots; ++tier) {
        ASSERT_TRUE(cfg().missionsByTier.contains(tier)) << tier;
        std::set<FeatureEnum> firstTargets;
        for (const MissionModel& m : cfg().missionsByTier.at(tier)) {
            ASSERT_FALSE(m.targets.empty()) << m.index;
            EXPECT_GT(m.count, 0) << m.index;
            firstTargets.insert(m.targets[0]);
        }
        // The draw skips the first mission of slot 0 and avoids first targets already in use.
        EXPECT_GE(firstTargets.size(), static_cast<size_t>(slots)) << "tier " << tier;
        EXPECT_GE(cfg().missionsByTier.at(tier).size(), 2u);
    }
    EXPECT_FALSE(cfg().missionsByTier.contains(slots)) << "no tier beyond the slots";
    // Slots grow when the completed sets reach a running sum of the rows' NumberTimes.
    auto grows = [&](int completed) {
        int sum = 0;
        for (const Cadence& row : cfg().missionNumbers)
            for (int k = 0; k < row.nTimes; ++k)
                if ((sum += row.nTimes) == completed) return true;
        return false;
    };
    int tiers = 1;
    ASSERT_FALSE(cfg().missionFtueSets.empty());
    for (const auto& [number, set] : cfg().missionFtueSets) {
        if (tiers < slots && grows(number)) ++tiers;
        EXPECT_EQ(set.indexes.size(), static_cast<size_t>(tiers)) << "set " << number;
        for (size_t j = 0; j < set.indexes.size(); ++j)
            EXPECT_EQ(cfg().missionsByIndex.at(set.indexes[j]).tier, static_cast<int>(j)) << "set " << number;
    }
}

TEST_F(ShippedTables, DailyRewardsPayoutSlotsAndTheMinigamePrize) {
    ASSERT_EQ(cfg().dailyRewards.size(), 7u);
    for (const ItemData& day : cfg().dailyRewards)
        EXPECT_FALSE(day.rewards.empty());
    ASSERT_EQ(cfg().payoutSlotPrices.size(), static_cast<size_t>(cfg().general.maxPayoutSlots));
    for (size_t i = 1; i < cfg().payoutSlotPrices.size(); ++i)
        EXPECT_GT(Amount(cfg().payoutSlotPrices[i], Currency::Coin),
                  Amount(cfg().payoutSlotPrices[i - 1], Currency::Coin));
    EXPECT_FALSE(cfg().general.slotsMinigamePrize.rewards.empty());
    EXPECT_GE(cfg().general.maxMalletsFromSpins, 3) << "the mallet bar converts 3 at a time";
    EXPECT_GT(cfg().suitcase.keysPerSuitcase, 0);
    EXPECT_FALSE(cfg().adjoeItemTypes.empty());
}

} // namespace
} // namespace sp::test
