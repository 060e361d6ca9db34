#include "platform/Resources.h"

#include "platform/StorageFolders.h"
#include "platform/WorkerPool.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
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

std::string Resources::ReadFile(const std::filesystem::path& file) {
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!f) throw std::runtime_error("cannot open " + file.string() + ": " + std::strerror(errno));
    std::string text;
    char buffer[16384];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0)
        text.append(buffer, n);
    if (std::ferror(f.get()))
        throw std::runtime_error("cannot read " + file.string() + ": " + std::strerror(errno));
    return text;
}

std::optional<std::string> Resources::Read(const std::filesystem::path& content, std::string_view path) {
    auto file = Locate(content, path);
    if (!file) return std::nullopt;
    return ReadFile(*file);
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
