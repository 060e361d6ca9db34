#include "persistence/LocalFilePathAssistant.h"

#include "persistence/EncryptSaveJob.h"
#include "platform/AtomicFileWriter.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/StorageFolders.h"
#include "platform/WorkerPool.h"

namespace sp {

namespace {

std::optional<std::string> ReadAll(const std::filesystem::path& path) {
    try {
        return Resources::ReadFile(path);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

std::optional<std::filesystem::path> LocalFilePathAssistant::GetFilePath(FilePath folder) {
    switch (folder) {
    case FilePath::SaveFolder:
    case FilePath::ContentFolder:
        return StorageFolders::Current().persistentData;
    case FilePath::CacheFolder:
        return StorageFolders::Current().cache;
    }
    Log::Error("unspecified file path");
    return std::nullopt;
}

std::optional<std::filesystem::path> LocalFilePathAssistant::GetFullPath(const std::string& name,
                                                                         FilePath folder) {
    auto dir = GetFilePath(folder);
    if (!dir) return std::nullopt;
    return *dir / (name + ".dat");
}

void LocalFilePathAssistant::SaveFile(const std::string& name, std::string content, FilePath folder,
                                      const std::string& key) {
    auto path = GetFullPath(name, folder);
    if (!path) return;
    auto job = std::make_shared<EncryptSaveJob>();
    job->fullFilePath = *path;
    job->fileContent = std::move(content);
    job->cypherKey = key;
    job->writeTicket = AtomicFileWriter::NextTicket();
    job->Start([] {});
}

std::optional<std::string> LocalFilePathAssistant::LoadFromPath(const std::filesystem::path& path,
                                                                const std::string& key) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    uint64_t seen = AtomicFileWriter::LastTicket(path);
    auto bytes = ReadAll(path);
    if (!bytes) return std::nullopt;
    if (key.empty()) {
        if (!bytes->empty()) return bytes;
        AtomicFileWriter::RemoveIfUnchanged(path, seen);
        return std::nullopt;
    }
    std::optional<std::string> text;
    bool plainGzip = bytes->size() >= 3 && static_cast<uint8_t>((*bytes)[0]) == 0x1F &&
                     static_cast<uint8_t>((*bytes)[1]) == 0x8B && static_cast<uint8_t>((*bytes)[2]) == 0x08;
    if (!plainGzip) text = EncryptSaveJob::Decode(*bytes, key);
    if (!text) AtomicFileWriter::RemoveIfUnchanged(path, seen);
    return text;
}

std::optional<std::string> LocalFilePathAssistant::LoadFile(const std::string& name, FilePath folder,
                                                            const std::string& key) {
    auto path = GetFullPath(name, folder);
    if (!path) return std::nullopt;
    return LoadFromPath(*path, key);
}

void LocalFilePathAssistant::LoadFileThreaded(const std::string& name, FilePath folder,
                                              const std::string& key,
                                              std::function<void(std::optional<std::string>)> callback) {
    auto path = GetFullPath(name, folder);
    std::shared_ptr<MainThreadQueue> mainThread = Engine::Current().MainThread();
    if (!path) {
        mainThread->Post([callback] { callback(std::nullopt); });
        return;
    }
    WorkerPool::Shared().Run([mainThread, path = *path, key, callback = std::move(callback)] {
        auto result = std::make_shared<std::optional<std::string>>(LoadFromPath(path, key));
        mainThread->Post([callback, result] { callback(std::move(*result)); });
    });
}

void LocalFilePathAssistant::DeleteFile(const std::string& name, FilePath folder) {
    auto path = GetFullPath(name, folder);
    if (path) AtomicFileWriter::Remove(*path);
}

void LocalFilePathAssistant::WaitForFileJobs() {
    WorkerPool::Shared().WaitIdle();
}

} // namespace sp
