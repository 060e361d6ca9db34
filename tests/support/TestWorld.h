#pragma once

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/StorageFolders.h"

#include <filesystem>
#include <functional>
#include <string>

namespace sp::test {

// A temporary folder, removed with everything in it when the object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// An engine with a manual clock, a seeded random source, a captured log and temporary folders.
// Frames advance only when the test says so, 1/60 s at a time unless told otherwise.
class TestWorld {
public:
    static constexpr double FrameSeconds = 1.0 / 60.0;

    explicit TestWorld(uint64_t seed = 20261222, DateTime start = DateTime::FromParts(2026, 3, 10, 12, 0, 0));
    ~TestWorld();

    ManualClock clock;
    Random random;
    CapturedLog log;
    TempDir dir;
    Engine engine;

    void Frame(double seconds = FrameSeconds);
    void Frames(int count, double seconds = FrameSeconds);
    void RunFor(double seconds, double frameSeconds = FrameSeconds);
    // Runs frames until the condition holds; false when it did not within maxSeconds.
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds = 120.0,
                  double frameSeconds = FrameSeconds);

    // A root object (built, so that creation hooks run once it is complete).
    SceneObject* Spawn(const std::string& name) {
        return engine.Build([&] { return engine.CreateObject(name); });
    }
    template <class T, class... Args> T* Spawn(const std::string& name, Args&&... args) {
        return engine.Build(
            [&] { return engine.CreateObject(name)->AddComponent<T>(std::forward<Args>(args)...); });
    }

    // Makes the data and cache folders in the temporary folder (the world points the game at
    // them but leaves them unmade, as on a first start).
    void MakeStorageFolders();

private:
    StorageFolders previousFolders_;
};

// The source tree (assets, reference files).
std::filesystem::path SourceDir();

// A whole file's bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

} // namespace sp::test
