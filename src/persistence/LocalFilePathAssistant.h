#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace sp {

// The game's small local files: "name.dat" in one of the storage folders, written in the
// background, read at once or in the background. A file is written as plain text without a key,
// or length-prefixed, gzip-compressed and encrypted with one.
//
// Every write replaces the file atomically (a crash leaves the old or the new file, never a torn
// one), and a write queued earlier never replaces what a later one wrote.
class LocalFilePathAssistant {
public:
    enum class FilePath { SaveFolder = 0, ContentFolder = 1, CacheFolder = 2 };

    // The folder (the save and content files live in the persistent data folder, the cache files
    // in the cache folder); absent, with the error "unspecified file path", for any other value.
    static std::optional<std::filesystem::path> GetFilePath(FilePath folder);
    // folder + "/" + name + ".dat"
    static std::optional<std::filesystem::path> GetFullPath(const std::string& name, FilePath folder);

    // Queues the write on the worker pool and returns at once. An empty key means none.
    static void SaveFile(const std::string& name, std::string content, FilePath folder,
                         const std::string& key = "");
    // The file's text, or absent when it is missing. An empty file, or with a key one that does
    // not decrypt (or is a bare gzip stream), is deleted and reads as absent.
    static std::optional<std::string> LoadFile(const std::string& name, FilePath folder,
                                               const std::string& key = "");
    // The same on a worker; the callback gets the result on the main thread.
    static void LoadFileThreaded(const std::string& name, FilePath folder, const std::string& key,
                                 std::function<void(std::optional<std::string>)> callback);
    // Deletes the file if it exists; writes queued before this never bring it back.
    static void DeleteFile(const std::string& name, FilePath folder);

    // Blocks until every queued file job has finished (quitting, tests).
    static void WaitForFileJobs();

    // The load itself, for a full path (used by the threaded load and by tests).
    static std::optional<std::string> LoadFromPath(const std::filesystem::path& path, const std::string& key);
};

} // namespace sp
