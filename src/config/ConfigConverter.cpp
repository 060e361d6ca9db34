#include "config/ConfigConverter.h"

#include "config/ConfigError.h"
#include "config/EnumNames.h"
#include "config/TableRow.h"
#include "core/Invariant.h"
#include "platform/Log.h"

#include <algorithm>

namespace sp {

namespace {

// Reward table cells that do not parse skip their row, so these reads yield absent instead.
std::optional<float> Chance(const CSVData& row) {
    auto v = Invariant::ParseDouble(row["Chance"]);
    if (!v) return std::nullopt;
    return static_cast<float>(*v);
}

std::optional<float> Protection(const CSVData& row) {
    auto v = Invariant::ParseInt(row["Protection"]);
    if (!v) return std::nullopt;
    return static_cast<float>(*v);
}

} // namespace

ConfigConverter::ConfigConverter(Config& config, std::map<std::string, ItemData>& items, SheetSource source)
    : config_(config), items_(items), source_(std::move(source)) {}

void ConfigConverter::ConvertAll() {
    ReadItems(); // every other table names items by id
    ReadGeneral();
    ReadFeatureUnlocking();
    config_.basicCardRewards = ReadRewards("Data/BasicCards");
    config_.basicCardRewards_FTUE = ReadFirstTimeList("Data/BasicCards_FTUE");
    config_.luckySpinRewards = ReadRewards("Data/LuckySpin");
    config_.luckySpinRewards_FTUE = ReadFirstTimeList("Data/LuckySpin_FTUE");
    config_.luckySpin = ReadSpinParams("Data/LuckySpin", true);
    config_.superSpinRewards = ReadRewards("Data/SuperSpin");
    config_.superSpinRewards_FTUE = ReadFirstTimeList("Data/SuperSpin_FTUE");
    config_.superSpin = ReadSpinParams("Data/SuperSpin", false);
    config_.luckySlotsRewards = ReadRewards("Data/LuckySlots");
    config_.luckySlotsRewards_FTUE = ReadFirstTimeList("Data/LuckySlots_FTUE");
    config_.luckySlots = ReadSpinParams("Data/LuckySlots", true);
    config_.superSlotsRewards = ReadRewards("Data/SuperSlots");
    config_.superSlotsRewards_FTUE = ReadFirstTimeList("Data/SuperSlots_FTUE");
    config_.superSlots = ReadSpinParams("Data/SuperSlots", false);
    config_.suitcaseRewards = ReadRewards("Data/Suitcases");
    config_.suitcaseRewards_FTUE = ReadFirstTimeList("Data/Suitcases_FTUE");
    ReadSuitcaseParams();
    ReadMissions();
    config_.missionNumbers = ReadCadence("Data/MissionNumbers", false);
    ReadFirstTimeMissions();
    ReadAdjoeItems();
    config_.basicUnlock = ReadCadence("Data/BasicCardUnlock", true);
    config_.basicUnlock_FTUE = ReadCadence("Data/BasicCardUnlock_FTUE", true);
    config_.dailyRewards = ReadItemList("Data/DailyRewards", "Reward_Id");
    config_.payoutSlotPrices = ReadItemList("Data/PayoutSlotUnlock", "Item_Id");
}

const ConfigConverter::Rows& ConfigConverter::Sheet(const std::string& path) const {
    const Rows* rows = source_(path);
    if (!rows) throw ConfigError(path + ": the table is missing");
    return *rows;
}

const ConfigConverter::Rows& ConfigConverter::NonEmptySheet(const std::string& path) const {
    const Rows& rows = Sheet(path);
    if (rows.empty()) throw ConfigError(path + ": the table has no rows");
    return rows;
}

void ConfigConverter::ReadItems() {
    const std::string path = "Data/Items";
    const Rows& rows = Sheet(path);
    for (size_t i = 0; i < rows.size(); ++i) {
        TableRow row(path, i, rows[i]);
        ItemData item;
        item.nameId = row.Text("Item_Id");
        for (int c = 0; c < static_cast<int>(Currency::MaxCurrencies); ++c) {
            std::string_view column = EnumNames::Name(static_cast<Currency>(c));
            if (row.IsEmpty(column)) continue;
            // Amounts are single precision in the tables: 0.1 is 0.100000001490116...
            CurrencyValue value(static_cast<Currency>(c), static_cast<float>(row.Decimal(column)));
            if (value.currency == Currency::Dollar)
                value = CurrencyValue(Currency::Coin, value.value * 10000);
            auto same = std::find_if(item.rewards.begin(), item.rewards.end(),
                                     [&](const CurrencyValue& r) { return r.currency == value.currency; });
            if (same != item.rewards.end())
                same->value += value.value;
            else
                item.rewards.push_back(value);
        }
        if (!items_.emplace(item.nameId, item).second) {
            Log::Error("exception: " + item.nameId);
            Log::Error("exception: " + row.Where() + ": an item with the id \"" + item.nameId +
                       "\" has already been added; the first one stays");
        }
    }
}

void ConfigConverter::ReadGeneral() {
    const std::string path = "Data/General";
    TableRow row(path, 0, NonEmptySheet(path)[0]);
    GeneralParams& g = config_.general;
    g.dollarLimit = row.Int("DollarLimit");
    g.maxAvailableCards = row.Int("MaxCards");
    g.maxPayoutSlots = row.Int("MaxPayoutSlots");
    g.maxMissions = row.Int("MaxMissions");
    g.cardRefreshTimerInSeconds = row.Long("CardRefreshTimerInSeconds");
    g.freeSpins = row.Int("FreeSpins");
    g.freeSlots = row.Int("FreeSlots");
    g.maxMalletsFromSpins = row.Int("MaxMalletsFromSpins");
    g.maxSlotsMinigameItems = row.Int("MaxSlotsMinigameItems");
    g.slotsMinigamePrize = row.Item("SlotsMinigamePrize", items_);
}

void ConfigConverter::ReadFeatureUnlocking() {
    const std::string path = "Data/FeatureUnlocking";
    const Rows& rows = Sheet(path);
    for (size_t i = 0; i < rows.size(); ++i) {
        TableRow row(path, i, rows[i]);
        if (row.Text("NeededFeature").find("None") != std::string::npos) continue; // open from the start
        FeatureUnlockReq req{row.Feature("Feature"), row.Feature("NeededFeature"), row.Int("NeededCount")};
        if (!config_.featureUnlock.emplace(req.feature, req).second)
            row.Fail("a second rule for " + std::string(EnumNames::Name(req.feature)));
    }
}

std::vector<RewardData> ConfigConverter::ReadRewards(const std::string& path) const {
    std::vector<RewardData> rewards;
    int visible = 0, hidden = 0;
    for (const CSVData& row : Sheet(path)) {
        auto item = items_.find(row["Item_Id"]);
        std::optional<float> chance = Chance(row), protection = Protection(row);
        if (item == items_.end() || !chance || !protection) continue;
        RewardData reward{item->second, *chance, *chance, *protection, SymbolType::None};
        if (!row["Symbol_Id"].empty()) {
            auto symbol = EnumNames::ParseSymbol(row["Symbol_Id"]);
            if (!symbol) continue;
            reward.symbol = *symbol;
        }
        // Only rows that are kept take part in the shown chances.
        if (reward.chance > 0.1f) ++visible;
        if (reward.chance == 0) ++hidden;
        rewards.push_back(std::move(reward));
    }
    // Each zero-chance reward shows 0.01 %, taken from the visible rows, so that the shown
    // chances still add up to the same total.
    if (visible > 0 && hidden > 0) {
        for (RewardData& r : rewards) {
            if (r.chance > 0.1f)
                r.publicChance = r.chance - (hidden * 0.01f) / visible;
            else if (r.chance == 0)
                r.publicChance = 0.01f;
        }
    }
    return rewards;
}

std::vector<ItemData> ConfigConverter::ReadFirstTimeList(const std::string& path) const {
    std::vector<ItemData> list;
    for (const CSVData& row : Sheet(path)) {
        auto item = items_.find(row["Item_Id"]);
        if (item != items_.end()) list.push_back(item->second); // an unknown id drops out
    }
    return list;
}

SpinParams ConfigConverter::ReadSpinParams(const std::string& path, bool withCoinPrice) const {
    TableRow row(path, 0, NonEmptySheet(path)[0]);
    SpinParams params;
    params.refreshTimer = row.Long("RefreshTimer");
    params.coinPrice = withCoinPrice ? row.Int("CoinPrice") : 0;
    return params;
}

void ConfigConverter::ReadSuitcaseParams() {
    const std::string path = "Data/Suitcases";
    TableRow row(path, 0, NonEmptySheet(path)[0]);
    config_.suitcase.keysPerSuitcase = row.Int("KeysPerSuitcase");
    config_.suitcase.cooldownInSeconds = row.Int("CooldownInSeconds");
}

MissionModel ConfigConverter::ReadMission(const TableRow& row) const {
    MissionModel m;
    m.index = row.Int("Mission_Id");
    m.tier = row.Int("Tier") - 1; // 1-based in the table
    m.text = row.Text("Mission_Text");
    m.count = row.Int("Count");
    for (int k = 1; k <= MissionModel::MaxTargets; ++k) {
        std::string column = "Target" + std::to_string(k);
        if (row.IsEmpty(column)) break;
        m.targets.push_back(row.Feature(column));
    }
    return m;
}

void ConfigConverter::AddMission(const TableRow& row, const MissionModel& mission) {
    if (!config_.missionsByIndex.emplace(mission.index, mission).second)
        row.Fail("mission id " + std::to_string(mission.index) + " is used twice");
}

void ConfigConverter::ReadMissions() {
    const std::string path = "Data/Missions";
    const Rows& rows = Sheet(path);
    for (size_t i = 0; i < rows.size() && !rows[i]["Mission_Id"].empty(); ++i) {
        TableRow row(path, i, rows[i]);
        MissionModel mission = ReadMission(row);
        config_.missionsByTier[mission.tier].push_back(mission);
        AddMission(row, mission);
    }
}

void ConfigConverter::ReadFirstTimeMissions() {
    const std::string path = "Data/Missions_FTUE";
    const Rows& rows = Sheet(path);
    for (size_t i = 0; i < rows.size() && !rows[i]["Mission_Id"].empty(); ++i) {
        TableRow row(path, i, rows[i]);
        MissionModel mission = ReadMission(row);
        int setNumber = row.Int("Mission_Set");
        MissionSet& set = config_.missionFtueSets[setNumber];
        set.setIndex = setNumber;
        set.indexes.push_back(mission.index);
        AddMission(row, mission);
    }
    // The mission feature takes set p for the player's p-th set, so a gap would leave a hole.
    int expected = 0;
    for (const auto& [number, set] : config_.missionFtueSets) {
        if (number != expected)
            throw ConfigError(path + ": set numbers must run 0, 1, 2, ... without gaps; set " +
                              std::to_string(expected) + " is missing");
        ++expected;
    }
}

std::vector<Cadence> ConfigConverter::ReadCadence(const std::string& path, bool required) const {
    const Rows& rows = required ? NonEmptySheet(path) : Sheet(path);
    std::vector<Cadence> cadence;
    for (size_t i = 0; i < rows.size(); ++i) {
        TableRow row(path, i, rows[i]);
        cadence.push_back(Cadence{row.Int("NumberItems"), row.Int("NumberTimes")});
    }
    return cadence;
}

void ConfigConverter::ReadAdjoeItems() {
    const std::string path = "Data/AdjoeItems";
    const Rows& rows = Sheet(path);
    for (size_t i = 0; i < rows.size(); ++i) {
        TableRow row(path, i, rows[i]);
        AdjoeItemType type;
        type.item = row.Item("purchase", items_);
        type.priceInTokens = row.Int("tokens");
        if (!row.IsEmpty("limit")) type.limit = row.Int("limit");
        config_.adjoeItemTypes.push_back(std::move(type));
    }
}

std::vector<ItemData> ConfigConverter::ReadItemList(const std::string& path, const char* column) const {
    const Rows& rows = Sheet(path);
    std::vector<ItemData> list;
    for (size_t i = 0; i < rows.size(); ++i)
        list.push_back(TableRow(path, i, rows[i]).Item(column, items_));
    return list;
}

} // namespace sp
