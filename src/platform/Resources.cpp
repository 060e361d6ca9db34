#include "platform/Resources.h"

#include "platform/StorageFolders.h"
#include "platform/WorkerPool.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace sp {

std::optional<std::filesystem::path> Resources::Locate(const std::filesystem::path& content,
                                                       std::string_view path) {
    for (std::string_view ext : Extensions) {
        std::filesystem::path file = content / (std::string(path) + std::string(ext));
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::Read(const std::filesystem::path& content, std::string_view path) {
    auto file = Locate(content, path);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad())
        throw std::runtime_error("cannot read " + file->string() + ": " + std::strerror(errno));
    return std::move(text).str();
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    return Read(StorageFolders::Current().content, path);
}

Async<std::optional<std::string>> Resources::LoadTextAsync(std::string path) {
    std::filesystem::path content = StorageFolders::Current().content;
    return WorkerPool::Shared().RunAsync(
        [content = std::move(content), path = std::move(path)] { return Read(content, path); });
}

} // namespace sp
