#include "support/TestWorld.h"

#include "platform/StaticState.h"
#include "platform/StorageFolders.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace sp::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "scratchpot-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

TestWorld::TestWorld(uint64_t seed, DateTime start)
    : clock(start), random(seed), engine(clock, random), previousFolders_(StorageFolders::Current()) {
    StaticState::ResetAll();
    // Nothing a test does may touch the real home folders.
    StorageFolders::SetCurrent({dir.path() / "data", dir.path() / "cache", StorageFolders::DefaultContent()});
}

TestWorld::~TestWorld() {
    engine.DestroyAll();
    StaticState::ResetAll();
    StorageFolders::SetCurrent(previousFolders_);
}

void TestWorld::MakeStorageFolders() {
    std::filesystem::create_directories(dir.path() / "data");
    std::filesystem::create_directories(dir.path() / "cache");
}

void TestWorld::Frame(double seconds) {
    clock.Advance(seconds);
    engine.RunFrame();
}

void TestWorld::Frames(int count, double seconds) {
    for (int i = 0; i < count; ++i)
        Frame(seconds);
}

void TestWorld::RunFor(double seconds, double frameSeconds) {
    double end = engine.time().unscaledTime + seconds - 1e-9;
    while (engine.time().unscaledTime < end)
        Frame(frameSeconds);
}

bool TestWorld::RunUntil(const std::function<bool()>& condition, double maxSeconds, double frameSeconds) {
    double end = engine.time().unscaledTime + maxSeconds;
    while (!condition()) {
        if (engine.time().unscaledTime >= end) return false;
        Frame(frameSeconds);
    }
    return true;
}

std::filesystem::path SourceDir() {
    return SCRATCHPOT_SOURCE_DIR;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace sp::test
