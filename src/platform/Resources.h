#pragma once

#include "platform/Async.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sp {

// Text resources shipped with the game, under the content folder. A resource is named by its
// path without extension ("Data/Items"); the file may end in any of Extensions.
class Resources {
public:
    static constexpr std::string_view Extensions[] = {".bytes", ".txt", ".csv"};

    // The file of a resource under the given content folder, or absent when there is none.
    static std::optional<std::filesystem::path> Locate(const std::filesystem::path& content,
                                                       std::string_view path);
    // Reads a resource at once: absent when there is none; throws std::runtime_error when the
    // file exists but cannot be read.
    static std::optional<std::string> LoadText(std::string_view path);
    // Reads a resource on a worker thread; the result (or the read failure) arrives on the main
    // thread. The content folder is taken when the read starts.
    static Async<std::optional<std::string>> LoadTextAsync(std::string path);
    // A whole file; throws std::runtime_error when it cannot be opened or read.
    static std::string ReadFile(const std::filesystem::path& file);

private:
    static std::optional<std::string> Read(const std::filesystem::path& content, std::string_view path);
};

} // namespace sp
