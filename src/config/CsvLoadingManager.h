#pragma once

#include "config/Config.h"
#include "core/AppSingleton.h"

#include <map>
#include <string>
#include <vector>

namespace sp {

// Loads every configuration table at start-up and converts them into the game's records.
// Everything else reads `CsvLoadingManager::instance()->config` once `loadingFinished` is true;
// nothing changes the configuration after that.
class CsvLoadingManager : public AppSingleton<CsvLoadingManager> {
public:
    // The game's 23 tables, in loading order.
    static const std::vector<std::string>& GameSheets();
    // The manager exists and every table is loaded and converted.
    static bool IsLoaded() {
        CsvLoadingManager* m = instanceOrNull();
        return m && m->loadingFinished;
    }

    std::vector<std::string> sheetsToParse = GameSheets();
    Config config;
    bool loadingFinished = false;                      // true once every table is loaded and converted
    std::map<std::string, ItemData> possibleItemsById; // the reward items by id

protected:
    void OnCreated() override;

private:
    FrameTask Load();
    void Convert();

    size_t loadedSheets_ = 0;
};

} // namespace sp
