#include "config/ConfigConverter.h"
#include "config/ConfigError.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <random>

namespace sp::test {
namespace {

// The smallest set of the 23 tables the game accepts, as comma-separated text by path.
std::map<std::string, std::string> MinimalTables() {
    const std::string rewards = "Item_Id,Chance,Protection\ncoin,100,0\n";
    const std::string firstTime = "Item_Id\ncoin\n";
    const std::string cadence = "NumberItems,NumberTimes\n1,1\n";
    return {
        {"Data/General",
         "DollarLimit,MaxCards,MaxPayoutSlots,MaxMissions,CardRefreshTimerInSeconds,FreeSpins,"
         "FreeSlots,MaxMalletsFromSpins,MaxSlotsMinigameItems,SlotsMinigamePrize\n"
         "50,20,5,3,14400,5,6,8,9,prize\n"},
        {"Data/Items", "Item_Id,Dollar,Coin,SuitcaseKey\nprize,,100,2\ncoin,,50,\n"},
        {"Data/FeatureUnlocking", "Feature,NeededFeature,NeededCount\nBasic,None,0\nLuckySpin,Basic,3\n"},
        {"Data/BasicCards", rewards},
        {"Data/LuckySpin", "Item_Id,Chance,Protection,RefreshTimer,CoinPrice\ncoin,100,0,60,10\n"},
        {"Data/SuperSpin", "Item_Id,Chance,Protection,RefreshTimer\ncoin,100,0,120\n"},
        {"Data/LuckySlots",
         "Item_Id,Chance,Protection,Symbol_Id,RefreshTimer,CoinPrice\ncoin,100,0,Bell,30,20\n"},
        {"Data/SuperSlots", "Item_Id,Chance,Protection,Symbol_Id,RefreshTimer\ncoin,100,0,Seven,40\n"},
        {"Data/Suitcases", "Item_Id,Chance,Protection,KeysPerSuitcase,CooldownInSeconds\ncoin,100,0,3,90\n"},
        {"Data/BasicCards_FTUE", firstTime},
        {"Data/LuckySpin_FTUE", firstTime},
        {"Data/SuperSpin_FTUE", firstTime},
        {"Data/LuckySlots_FTUE", firstTime},
        {"Data/SuperSlots_FTUE", firstTime},
        {"Data/Suitcases_FTUE", firstTime},
        {"Data/Missions", "Mission_Id,Tier,Mission_Text,Count,Target1,Target2\n"
                          "1,1,Scratch,3,Basic,\n2,2,Spin,2,LuckySpin,SuperSpin\n"},
        {"Data/Missions_FTUE",
         "Mission_Id,Mission_Set,Tier,Mission_Text,Count,Target1\n101,0,1,First,1,Basic\n"},
        {"Data/MissionNumbers", cadence},
        {"Data/AdjoeItems", "purchase,tokens,limit\ncoin,10,2\n"},
        {"Data/BasicCardUnlock", cadence},
        {"Data/BasicCardUnlock_FTUE", cadence},
        {"Data/DailyRewards", "Reward_Id\ncoin\nprize\n"},
        {"Data/PayoutSlotUnlock", "Item_Id\nprize\n"},
    };
}

// Converts tables given as text; a path left out is a missing table.
struct Conversion {
    std::map<std::string, std::string> texts = MinimalTables();
    std::map<std::string, CSVLoader::Rows> sheets;
    Config config;
    std::map<std::string, ItemData> items;

    void Run() {
        for (const auto& [path, text] : texts)
            sheets[path] = CSVLoader::ParseCsv(text);
        ConfigConverter(config, items, [this](const std::string& path) -> const CSVLoader::Rows* {
            auto it = sheets.find(path);
            return it == sheets.end() ? nullptr : &it->second;
        }).ConvertAll();
    }
    // The fatal error's text, or "" when the tables convert.
    std::string Error() {
        try {
            Run();
        } catch (const ConfigError& e) {
            return e.what();
        }
        return "";
    }
};

std::vector<float> PublicChances(const std::vector<RewardData>& rows) {
    std::vector<float> chances;
    for (const RewardData& r : rows)
        chances.push_back(r.publicChance);
    return chances;
}

TEST(ConfigConversion, TheMinimalTablesFillEveryRecord) {
    Conversion c;
    c.Run();
    const Config& cfg = c.config;
    EXPECT_EQ(cfg.general.dollarLimit, 50);
    EXPECT_EQ(cfg.general.maxAvailableCards, 20);
    EXPECT_EQ(cfg.general.cardRefreshTimerInSeconds, 14400);
    EXPECT_EQ(cfg.general.freeSlots, 6);
    EXPECT_EQ(cfg.general.maxSlotsMinigameItems, 9);
    EXPECT_EQ(cfg.general.cardsNeededForMystery, 1);
    EXPECT_EQ(cfg.general.slotsMinigamePrize.rewards,
              (std::vector<CurrencyValue>{{Currency::Coin, 100}, {Currency::SuitcaseKey, 2}}));
    EXPECT_EQ(cfg.luckySpin.refreshTimer, 60);
    EXPECT_EQ(cfg.luckySpin.coinPrice, 10);
    EXPECT_EQ(cfg.superSpin.refreshTimer, 120);
    EXPECT_EQ(cfg.superSpin.coinPrice, 0);
    EXPECT_EQ(cfg.luckySlots.coinPrice, 20);
    EXPECT_EQ(cfg.superSlots.coinPrice, 0);
    EXPECT_EQ(cfg.suitcase.keysPerSuitcase, 3);
    EXPECT_EQ(cfg.suitcase.cooldownInSeconds, 90);
    ASSERT_EQ(cfg.luckySlotsRewards.size(), 1u);
    EXPECT_EQ(cfg.luckySlotsRewards[0].symbol, SymbolType::Bell);
    EXPECT_EQ(cfg.basicCardRewards[0].symbol, SymbolType::None);
    ASSERT_EQ(cfg.featureUnlock.size(), 1u) << "the None row makes no rule";
    EXPECT_EQ(cfg.featureUnlock.at(FeatureEnum::LuckySpin).neededFeature, FeatureEnum::Basic);
    EXPECT_EQ(cfg.featureUnlock.at(FeatureEnum::LuckySpin).neededCount, 3);
    EXPECT_EQ(cfg.missionsByIndex.at(2).targets,
              (std::vector{FeatureEnum::LuckySpin, FeatureEnum::SuperSpin}));
    EXPECT_EQ(cfg.missionsByIndex.size(), 3u) << "regular and first-time missions share the map";
    EXPECT_EQ(cfg.missionsByTier.at(1).size(), 1u);
    EXPECT_EQ(cfg.missionsByTier.count(2), 0u) << "first-time missions are not drawn by tier";
    EXPECT_EQ(cfg.missionFtueSets.at(0).indexes, std::vector<int>{101});
    EXPECT_EQ(cfg.adjoeItemTypes[0].priceInTokens, 10);
    EXPECT_EQ(cfg.adjoeItemTypes[0].limit, 2);
    EXPECT_EQ(cfg.dailyRewards.size(), 2u);
    EXPECT_EQ(cfg.dailyRewards[1].nameId, "prize");
    EXPECT_EQ(cfg.payoutSlotPrices[0].nameId, "prize");
    EXPECT_TRUE(cfg.mysteryCardRewards.empty());
    EXPECT_TRUE(cfg.achievementsByIndex.empty());
}

TEST(ConfigConversion, DollarsBecomeCoinsInSinglePrecision) {
    Conversion c;
    c.texts["Data/Items"] = "Item_Id,Dollar,Coin,LuckySpin\nprize,,1,\nmixed,0.5,100,\ntenth,0.1,,\n"
                            "odd,,0.1,2.5\ncoin,,1,\n";
    c.Run();
    EXPECT_EQ(c.items.at("mixed").rewards, (std::vector<CurrencyValue>{{Currency::Coin, 5100}}));
    ASSERT_EQ(c.items.at("tenth").rewards.size(), 1u);
    EXPECT_EQ(c.items.at("tenth").rewards[0].currency, Currency::Coin);
    EXPECT_EQ(c.items.at("tenth").rewards[0].value, 1000.0000149011612);
    EXPECT_EQ(c.items.at("odd").rewards[0].value, static_cast<double>(0.1f)) << "coins are rounded too";
    EXPECT_EQ(c.items.at("odd").rewards[1], (CurrencyValue{Currency::LuckySpin, 2.5}));
}

TEST(ConfigConversion, AnItemReadsAsItsIconsAndAmounts) {
    ItemData item{"mixed", {{Currency::Coin, 5000}, {Currency::Dollar, 0.5}, {Currency::SuitcaseKey, 3}}};
    EXPECT_EQ(item.GetString(), "<sprite index=1>5000 <sprite index=10>0.50 <sprite index=6>3 ");
    EXPECT_EQ(ItemData::GetListString({}), "");
}

TEST(ConfigConversion, ZeroChanceRowsShowAHundredthOfAPercentTakenFromTheVisibleRows) {
    struct Case {
        const char* chances;
        std::vector<float> expected;
    };
    const std::vector<Case> cases = {
        {"50,50,0", {49.995f, 49.995f, 0.01f}},    {"60,40", {60, 40}},    {"0,0", {0, 0}},
        {"90,0.05,0", {90 - 0.01f, 0.05f, 0.01f}}, {"0.05,0", {0.05f, 0}},
    };
    for (const Case& k : cases) {
        Conversion c;
        std::string table = "Item_Id,Chance,Protection\n";
        std::string chances = k.chances;
        for (size_t start = 0, end; start <= chances.size(); start = end + 1) {
            end = chances.find(',', start);
            if (end == std::string::npos) end = chances.size();
            table += "coin," + chances.substr(start, end - start) + ",0\n";
        }
        c.texts["Data/BasicCards"] = table;
        c.Run();
        EXPECT_EQ(PublicChances(c.config.basicCardRewards), k.expected) << k.chances;
    }
}

TEST(ConfigConversion, RewardRowsThatDoNotParseAreSkippedWithoutAWord) {
    CapturedLog log;
    Conversion c;
    c.texts["Data/LuckySlots"] = "Item_Id,Chance,Protection,Symbol_Id,RefreshTimer,CoinPrice\n"
                                 "coin,50,0,Bell,30,20\n"
                                 "nope,10,0,Bell\n"   // unknown item
                                 "coin,ten,0,Bell\n"  // chance
                                 "coin,10,1.5,Bell\n" // protection is a whole number
                                 "coin,10,0,Banana\n" // symbol
                                 "coin,10,\n"         // no protection
                                 "prize,0,2,\n"       // kept: no symbol is None
                                 "coin,20,0,MultipleDollars\n";
    c.Run();
    const auto& rows = c.config.luckySlotsRewards;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].item.nameId, "prize");
    EXPECT_EQ(rows[1].protection, 2);
    EXPECT_EQ(rows[2].symbol, SymbolType::MultipleDollars);
    EXPECT_EQ(PublicChances(rows), (std::vector<float>{49.995f, 0.01f, 19.995f}))
        << "skipped rows take no part in the shown chances";
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

TEST(ConfigConversion, TiersAreZeroBasedAndTargetsStopAtTheFirstEmptyColumn) {
    Conversion c;
    c.texts["Data/Missions"] = "Mission_Id,Tier,Mission_Text,Count,Target1,Target2,Target3,Target4,Target5,"
                               "Target6,Target7,Target8,Target9,Target10,Target11\n"
                               "1,1,\"Collect 5,000 coins\",5000,CoinCollecter,,Basic,,,,,,,,\n"
                               "2,3,All,1,Basic,Basic,Basic,Basic,Basic,Basic,Basic,Basic,Basic,Basic,Basic\n"
                               ",1,after the end,1,Basic\n";
    c.Run();
    const MissionModel& coins = c.config.missionsByIndex.at(1);
    EXPECT_EQ(coins.tier, 0);
    EXPECT_EQ(coins.text, "Collect 5,000 coins");
    EXPECT_EQ(coins.targets, std::vector{FeatureEnum::CoinCollecter});
    EXPECT_EQ(c.config.missionsByIndex.at(2).tier, 2);
    EXPECT_EQ(c.config.missionsByIndex.at(2).targets.size(), 10u) << "at most ten targets";
}

TEST(ConfigConversion, AnUnknownFirstTimeItemShortensTheList) {
    Conversion c;
    c.texts["Data/LuckySpin_FTUE"] = "Item_Id\ncoin\nmissing\nprize\n";
    c.Run();
    ASSERT_EQ(c.config.luckySpinRewards_FTUE.size(), 2u);
    EXPECT_EQ(c.config.luckySpinRewards_FTUE[1].nameId, "prize") << "later entries move up by one";
}

TEST(ConfigConversion, ADuplicateItemIdIsLoggedTwiceAndTheFirstItemStays) {
    CapturedLog log;
    Conversion c;
    c.texts["Data/Items"] = "Item_Id,Coin\nprize,1\ncoin,5\ncoin,7\n";
    c.Run();
    EXPECT_EQ(
        log.Texts(LogLevel::Error),
        (std::vector<std::string>{
            "exception: coin",
            "exception: Data/Items row 3: an item with the id \"coin\" has already been added; the first "
            "one stays"}));
    EXPECT_EQ(c.items.at("coin").rewards[0].value, 5);
}

TEST(ConfigConversion, FatalErrorsNameTheTableAndTheRow) {
    struct Case {
        const char* table;
        const char* text; // nullptr: the table is missing
        const char* error;
    };
    const std::vector<Case> cases = {
        {"Data/Suitcases_FTUE", nullptr, "Data/Suitcases_FTUE: the table is missing"},
        {"Data/General", "DollarLimit,MaxCards\n", "Data/General: the table has no rows"},
        {"Data/SuperSlots", "Item_Id,Chance,Protection,RefreshTimer\n",
         "Data/SuperSlots: the table has no rows"},
        {"Data/Suitcases", "Item_Id\n", "Data/Suitcases: the table has no rows"},
        {"Data/BasicCardUnlock_FTUE", "NumberItems,NumberTimes\n",
         "Data/BasicCardUnlock_FTUE: the table has no rows"},
        {"Data/General", "DollarLimit,MaxCards,MaxPayoutSlots\n50,ten,5\n",
         "Data/General row 1: \"MaxCards\" is not a whole number: \"ten\""},
        {"Data/General",
         "DollarLimit,MaxCards,MaxPayoutSlots,MaxMissions,CardRefreshTimerInSeconds,FreeSpins\n"
         "50,20,5,3,14400,5\n",
         "Data/General row 1: no \"FreeSlots\" column"},
        {"Data/General",
         "DollarLimit,MaxCards,MaxPayoutSlots,MaxMissions,CardRefreshTimerInSeconds,FreeSpins,"
         "FreeSlots,MaxMalletsFromSpins,MaxSlotsMinigameItems,SlotsMinigamePrize\n"
         "50,20,5,3,14400,5,6,8,9,nope\n",
         "Data/General row 1: unknown item id \"nope\" in \"SlotsMinigamePrize\""},
        {"Data/Items", "Item_Id,Coin\nprize,1\ncoin,12x\n",
         "Data/Items row 2: \"Coin\" is not a number: \"12x\""},
        {"Data/FeatureUnlocking", "Feature,NeededFeature,NeededCount\nSpinn,Basic,1\n",
         "Data/FeatureUnlocking row 1: \"Feature\" is not a feature name: \"Spinn\""},
        {"Data/FeatureUnlocking", "Feature,NeededFeature,NeededCount\nLuckySpin,Basic,x\n",
         "Data/FeatureUnlocking row 1: \"NeededCount\" is not a whole number: \"x\""},
        {"Data/FeatureUnlocking",
         "Feature,NeededFeature,NeededCount\nLuckySpin,Basic,1\nSuitcase,Basic,2\n"
         "LuckySpin,Suitcase,1\n",
         "Data/FeatureUnlocking row 3: a second rule for LuckySpin"},
        {"Data/LuckySpin", "Item_Id,Chance,Protection,RefreshTimer,CoinPrice\ncoin,100,0,soon,10\n",
         "Data/LuckySpin row 1: \"RefreshTimer\" is not a whole number: \"soon\""},
        {"Data/Missions", "Mission_Id,Tier,Mission_Text,Count,Target1\n1,1,a,3,Basic\n2,1,b,x,Basic\n",
         "Data/Missions row 2: \"Count\" is not a whole number: \"x\""},
        {"Data/Missions", "Mission_Id,Tier,Mission_Text,Count,Target1\n1,1,a,3,Scratching\n",
         "Data/Missions row 1: \"Target1\" is not a feature name: \"Scratching\""},
        {"Data/Missions", "Mission_Id,Tier,Mission_Text,Count,Target1\n1,1,a,3,Basic\n1,2,b,3,Basic\n",
         "Data/Missions row 2: mission id 1 is used twice"},
        {"Data/Missions_FTUE", "Mission_Id,Mission_Set,Tier,Mission_Text,Count,Target1\n2,0,1,a,1,Basic\n",
         "Data/Missions_FTUE row 1: mission id 2 is used twice"},
        {"Data/Missions_FTUE",
         "Mission_Id,Mission_Set,Tier,Mission_Text,Count,Target1\n101,0,1,a,1,Basic\n"
         "102,2,1,b,1,Basic\n",
         "Data/Missions_FTUE: set numbers must run 0, 1, 2, ... without gaps; set 1 is missing"},
        {"Data/MissionNumbers", "NumberItems,NumberTimes\n1,\n",
         "Data/MissionNumbers row 1: \"NumberTimes\" is not a whole number: \"\""},
        {"Data/AdjoeItems", "purchase,tokens,limit\nnope,10,1\n",
         "Data/AdjoeItems row 1: unknown item id \"nope\" in \"purchase\""},
        {"Data/AdjoeItems", "purchase,tokens,limit\ncoin,lots,1\n",
         "Data/AdjoeItems row 1: \"tokens\" is not a whole number: \"lots\""},
        {"Data/DailyRewards", "Reward_Id\ncoin\ncoins\n",
         "Data/DailyRewards row 2: unknown item id \"coins\" in "
         "\"Reward_Id\""},
        {"Data/PayoutSlotUnlock", "Item\nprize\n", "Data/PayoutSlotUnlock row 1: no \"Item_Id\" column"},
    };
    for (const Case& k : cases) {
        Conversion c;
        if (k.text)
            c.texts[k.table] = k.text;
        else
            c.texts.erase(k.table);
        EXPECT_EQ(c.Error(), k.error) << k.table;
    }
}

// Damaged tables of every kind: each conversion either succeeds or stops with a ConfigError.
TEST(ConfigConversion, DamagedTablesNeverFailInAnyOtherWay) {
    CapturedLog log; // duplicate ids are logged
    std::mt19937 rng(7);
    const std::string noise = "\",\n[]\\ 0-9.aZ\u2248";
    for (const auto& [table, text] : MinimalTables()) {
        for (int n = 0; n < 40; ++n) {
            std::string damaged = text;
            for (int edits = 1 + rng() % 4; edits > 0 && !damaged.empty(); --edits) {
                size_t at = rng() % damaged.size();
                switch (rng() % 3) {
                case 0:
                    damaged.erase(at, 1 + rng() % 6);
                    break;
                case 1:
                    damaged.insert(at, 1, noise[rng() % noise.size()]);
                    break;
                default:
                    damaged.resize(at);
                    break;
                }
            }
            Conversion c;
            c.texts[table] = damaged;
            EXPECT_NO_THROW({
                try {
                    c.Run();
                } catch (const ConfigError&) {
                }
            }) << table
               << ": [" << damaged << "]";
        }
    }
}

} // namespace
} // namespace sp::test
