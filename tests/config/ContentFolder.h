#pragma once

#include "platform/StorageFolders.h"
#include "platform/WorkerPool.h"
#include "support/TestWorld.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace sp::test {

// A test world whose shipped content is a folder of the test's own (a temporary one unless
// given). File reads run on the shared workers; RunUntilRead waits for them without sleeping.
class ContentWorld {
public:
    explicit ContentWorld(std::filesystem::path content = {}) : saved_(StorageFolders::Current()) {
        StorageFolders folders = saved_;
        folders.content = content.empty() ? world.dir.path() : std::move(content);
        StorageFolders::SetCurrent(folders);
    }
    ~ContentWorld() {
        WorkerPool::Shared().WaitIdle(); // nothing may post into the engine once it is gone
        StorageFolders::SetCurrent(saved_);
    }
    ContentWorld(const ContentWorld&) = delete;
    ContentWorld& operator=(const ContentWorld&) = delete;

    void Write(const std::string& relative, const std::string& text) {
        auto file = StorageFolders::Current().content / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // Frames until the condition holds, letting every queued file read finish before each one.
    bool RunUntilRead(const std::function<bool()>& condition, double maxSeconds = 5) {
        return world.RunUntil(
            [&] {
                WorkerPool::Shared().WaitIdle();
                return condition();
            },
            maxSeconds);
    }

    TestWorld world;

private:
    StorageFolders saved_;
};

} // namespace sp::test
