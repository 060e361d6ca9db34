#pragma once

#include "core/AppSingleton.h"

namespace sp {

// Loads every configuration table at start-up and converts them into the game's records.
class CsvLoadingManager : public AppSingleton<CsvLoadingManager> {
public:
    bool loadingFinished = false; // true once every table is loaded and converted
};

} // namespace sp
