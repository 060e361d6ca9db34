#include "config/CsvLoadingManager.h"

#include "config/CSVLoader.h"
#include "config/ConfigConverter.h"
#include "config/ConfigError.h"
#include "core/FatalError.h"
#include "platform/Log.h"

namespace sp {

const std::vector<std::string>& CsvLoadingManager::GameSheets() {
    static const std::vector<std::string> sheets = {
        "Data/General",         "Data/Items",           "Data/FeatureUnlocking",
        "Data/BasicCards",      "Data/LuckySpin",       "Data/SuperSpin",
        "Data/LuckySlots",      "Data/SuperSlots",      "Data/Suitcases",
        "Data/BasicCards_FTUE", "Data/LuckySpin_FTUE",  "Data/SuperSpin_FTUE",
        "Data/LuckySlots_FTUE", "Data/SuperSlots_FTUE", "Data/Suitcases_FTUE",
        "Data/Missions",        "Data/Missions_FTUE",   "Data/MissionNumbers",
        "Data/AdjoeItems",      "Data/BasicCardUnlock", "Data/BasicCardUnlock_FTUE",
        "Data/DailyRewards",    "Data/PayoutSlotUnlock"};
    return sheets;
}

void CsvLoadingManager::OnCreated() {
    StartTask(Load());
}

FrameTask CsvLoadingManager::Load() {
    co_await EndOfFrame();
    loadedSheets_ = 0;
    for (const std::string& path : sheetsToParse)
        StartTask(CSVLoader::LoadMultipleAsync(path, [this](const CSVLoader::Rows&) { ++loadedSheets_; }));
    while (true) {
        co_await EndOfFrame();
        if (loadedSheets_ == sheetsToParse.size()) break;
    }
    Convert();
}

void CsvLoadingManager::Convert() {
    try {
        ConfigConverter(config, possibleItemsById).ConvertAll();
    } catch (const ConfigError& e) {
        FatalError::Raise(e.what()); // the boot stops at the splash screen with this reason
        return;
    } catch (const std::exception& e) {
        FatalError::Raise(std::string("configuration: ") + e.what());
        return;
    }
    loadingFinished = true;
    Log::Info("Configuration: " + std::to_string(sheetsToParse.size()) + " tables loaded, " +
              std::to_string(possibleItemsById.size()) + " items");
}

} // namespace sp
