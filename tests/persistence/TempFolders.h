#pragma once

#include "platform/StorageFolders.h"

#include <filesystem>

namespace sp::test {

// Points the game's storage folders into a test's temporary folder for the test's lifetime.
class TempFolders {
public:
    explicit TempFolders(const std::filesystem::path& root) : previous_(StorageFolders::Current()) {
        StorageFolders f = StorageFolders::ForDesktop(root);
        std::filesystem::create_directories(f.persistentData);
        std::filesystem::create_directories(f.cache);
        StorageFolders::SetCurrent(f);
    }
    ~TempFolders() { StorageFolders::SetCurrent(previous_); }
    TempFolders(const TempFolders&) = delete;
    TempFolders& operator=(const TempFolders&) = delete;

    std::filesystem::path data() const { return StorageFolders::Current().persistentData; }
    std::filesystem::path cache() const { return StorageFolders::Current().cache; }

private:
    StorageFolders previous_;
};

} // namespace sp::test
