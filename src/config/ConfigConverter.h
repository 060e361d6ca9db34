#pragma once

#include "config/CSVLoader.h"
#include "config/Config.h"

#include <functional>
#include <map>
#include <string>

namespace sp {

class TableRow;

// Turns the loaded tables into the typed configuration. Rows of reward tables that do not
// parse are skipped without a word; everything else the game cannot run with is a ConfigError
// naming the table and the row, and conversion stops there.
class ConfigConverter {
public:
    using Rows = CSVLoader::Rows;
    // Where the tables come from: by default the loader's cache (null when not loaded).
    using SheetSource = std::function<const Rows*(const std::string& path)>;

    ConfigConverter(Config& config, std::map<std::string, ItemData>& items,
                    SheetSource source = &CSVLoader::GetCsvSheet);

    // Every table, in the order the tables depend on each other (items first).
    void ConvertAll();

private:
    const Rows& Sheet(const std::string& path) const;
    const Rows& NonEmptySheet(const std::string& path) const;

    void ReadItems();
    void ReadGeneral();
    void ReadFeatureUnlocking();
    std::vector<RewardData> ReadRewards(const std::string& path) const;
    std::vector<ItemData> ReadFirstTimeList(const std::string& path) const;
    SpinParams ReadSpinParams(const std::string& path, bool withCoinPrice) const;
    void ReadSuitcaseParams();
    void ReadMissions();
    void ReadFirstTimeMissions();
    MissionModel ReadMission(const TableRow& row) const;
    // Fails at the row when the mission's id is taken.
    void AddMission(const TableRow& row, const MissionModel& mission);
    std::vector<Cadence> ReadCadence(const std::string& path, bool required) const;
    void ReadAdjoeItems();
    std::vector<ItemData> ReadItemList(const std::string& path, const char* column) const;

    Config& config_;
    std::map<std::string, ItemData>& items_;
    SheetSource source_;
};

} // namespace sp
