#include "backend/BackendStore.h"
#include "platform/LocalInstallAttribution.h"
#include "support/ProgramRun.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace sp::test {
namespace {

// The screen time carried by each profile upload of a run's log, in order.
std::vector<int> UploadedScreenTimes(const std::string& log) {
    std::vector<int> times;
    std::istringstream lines(log);
    const std::string marker = " is POST: ";
    for (std::string line; std::getline(lines, line);) {
        size_t at = line.find(marker);
        if (!line.starts_with("[info] [Online] Request ") || at == std::string::npos) continue;
        auto body = nlohmann::json::parse(line.substr(at + marker.size()), nullptr, false);
        if (body.is_object() && body.contains("ps")) times.push_back(body["ps"]["screenTime"]);
    }
    return times;
}

// Screen time asks for a save every second, so a running game uploads its profile once per save
// cool-down (60 s), and once more when it quits.
TEST(RuntimeValuesUploadCadence, AHeadlessRunOf130SecondsUploadsAboutOnceAMinute) {
    TempDir dir;
    ProgramRun run =
        ProgramRun::HeadlessGame({"--seconds", "130", "--seed", "5", "--data-dir", dir.path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<int> uploads = UploadedScreenTimes(run.output);
    ASSERT_EQ(uploads.size(), 4u) << "at the start, after one and two minutes, at the quit\n" << run.output;
    EXPECT_LE(uploads[0], 2);
    for (size_t i = 1; i + 1 < uploads.size(); ++i) {
        EXPECT_GE(uploads[i] - uploads[i - 1], 58) << i;
        EXPECT_LE(uploads[i] - uploads[i - 1], 61) << i;
    }
    EXPECT_GE(uploads.back(), 125) << "one second of screen time per second of play";

    // The backend keeps the last one.
    auto identity =
        nlohmann::json::parse(std::ifstream(dir.path() / "data" / LocalInstallAttribution::IdentityFileName));
    backend::BackendStore store(dir.path() / "data" / "backend.db");
    auto profile = store.LoadProfile(identity["userId"]);
    ASSERT_TRUE(profile);
    EXPECT_EQ(nlohmann::json::parse(*profile)["ps"]["screenTime"], uploads.back());
}

} // namespace
} // namespace sp::test
