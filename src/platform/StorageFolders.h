#pragma once

#include <filesystem>

namespace sp {

// Where the game keeps files: persistent data (saves, ids), a cache (event backup, pictures)
// and the shipped content (tables, pictures, sounds, fonts).
struct StorageFolders {
    std::filesystem::path persistentData;
    std::filesystem::path cache;
    std::filesystem::path content;

    // On a desktop: $XDG_DATA_HOME/scratchpot and $XDG_CACHE_HOME/scratchpot (with the usual
    // fall-backs under $HOME); with a data folder given: DIR/data and DIR/cache.
    static StorageFolders ForDesktop(const std::filesystem::path& dataDir = {});
    // The shipped content: $SCRATCHPOT_ASSETS, else assets/ next to the program's source tree.
    static std::filesystem::path DefaultContent();

    static StorageFolders& Current();
    static void SetCurrent(StorageFolders folders);
};

} // namespace sp
