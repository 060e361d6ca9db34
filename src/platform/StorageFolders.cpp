#include "platform/StorageFolders.h"

#include <cstdlib>

namespace sp {

namespace {
std::filesystem::path EnvPath(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? std::filesystem::path(v) : std::filesystem::path();
}
} // namespace

StorageFolders StorageFolders::ForDesktop(const std::filesystem::path& dataDir) {
    StorageFolders f;
    f.content = DefaultContent();
    if (!dataDir.empty()) {
        f.persistentData = dataDir / "data";
        f.cache = dataDir / "cache";
        return f;
    }
    std::filesystem::path home = EnvPath("HOME");
    if (home.empty()) home = std::filesystem::temp_directory_path();
    std::filesystem::path data = EnvPath("XDG_DATA_HOME");
    std::filesystem::path cache = EnvPath("XDG_CACHE_HOME");
    f.persistentData = (data.empty() ? home / ".local" / "share" : data) / "scratchpot";
    f.cache = (cache.empty() ? home / ".cache" : cache) / "scratchpot";
    return f;
}

std::filesystem::path StorageFolders::DefaultContent() {
    std::filesystem::path env = EnvPath("SCRATCHPOT_ASSETS");
    if (!env.empty()) return env;
    return std::filesystem::path(SCRATCHPOT_ASSETS_DIR);
}

StorageFolders& StorageFolders::Current() {
    static StorageFolders current = ForDesktop();
    return current;
}

void StorageFolders::SetCurrent(StorageFolders folders) {
    Current() = std::move(folders);
}

} // namespace sp
