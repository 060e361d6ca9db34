#include "backend/BackendStore.h"
#include "core/GameSettings.h"
#include "platform/LocalInstallAttribution.h"
#include "support/ProgramRun.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace sp::test {
namespace {

bool HasLine(const std::string& log, const std::string& start, const std::string& end) {
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if (line.find(start) != std::string::npos && line.size() >= end.size() &&
            line.compare(line.size() - end.size(), end.size(), end) == 0)
            return true;
    return false;
}

TEST(HeadlessGame, SeventySecondsAgainstTheEmbeddedBackendDownloadAndUploadTheProfile) {
    TempDir dir;
    auto [status, log] = ProgramRun::HeadlessGame({"--seconds", "70", "--data-dir", dir.path().string()});
    ASSERT_EQ(status, 0) << log;
    EXPECT_TRUE(HasLine(log, "[info] Backend (embedded): http://127.0.0.1:", ""));
    EXPECT_TRUE(HasLine(log, "[info] [Online] GET /profile: ", " SUCCESS")) << log;
    EXPECT_TRUE(HasLine(log, "[info] [Online] POST /profile/edit: ", " SUCCESS")) << log;
    EXPECT_TRUE(HasLine(log, "[info] [Online] GET /wallet/v1/wallet/balance: ", " SUCCESS"));

    // The backend kept what the game uploaded, under the game's player id.
    auto identity =
        nlohmann::json::parse(std::ifstream(dir.path() / "data" / LocalInstallAttribution::IdentityFileName));
    backend::BackendStore store(dir.path() / "data" / "backend.db");
    auto profile = store.LoadProfile(identity["userId"]);
    ASSERT_TRUE(profile);
    auto json = nlohmann::json::parse(*profile);
    EXPECT_TRUE(json.contains("iv") && json.contains("ps") && json.contains("pr"));

    std::string error;
    auto settings = GameSettings::Load(GameSettings::DefaultFile(), error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(log.find(settings->backend.apiKey), std::string::npos);
    EXPECT_EQ(log.find(settings->backend.clientToken), std::string::npos);
}

TEST(HeadlessGame, ARemoteBackendMustBeHttpsUnlessItIsThisMachine) {
    TempDir dir;
    std::ofstream(dir.path() / "remote.json")
        << R"({"backend":{"mode":"remote","rootAddress":"http://backend.example","apiKey":"k","clientToken":"t"}})";
    auto [status, log] = ProgramRun::HeadlessGame({"--seconds", "1", "--data-dir", dir.path().string(),
                                                   "--settings", (dir.path() / "remote.json").string()});
    EXPECT_EQ(status, 1);
    EXPECT_NE(log.find("plain http is refused except for loopback addresses"), std::string::npos) << log;
}

} // namespace
} // namespace sp::test
