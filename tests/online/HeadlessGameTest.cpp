#include "backend/BackendStore.h"
#include "core/GameSettings.h"
#include "platform/LocalInstallAttribution.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

extern char** environ;

namespace sp::test {
namespace {

// Runs the game program; its exit status and everything it wrote to stderr (the log).
std::pair<int, std::string> RunGame(const std::vector<std::string>& args,
                                    const std::filesystem::path& logFile) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> all = args;
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return {-1, "cannot start " + args[0]};
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream in(logFile);
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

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
    std::string game = std::string(SCRATCHPOT_BINARY_DIR) + "/src/app/scratchpot";
    auto [status, log] = RunGame({game, "--headless", "--seconds", "70", "--data-dir", dir.path().string()},
                                 dir.path() / "game.log");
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
    std::string game = std::string(SCRATCHPOT_BINARY_DIR) + "/src/app/scratchpot";
    auto [status, log] = RunGame({game, "--headless", "--seconds", "1", "--data-dir", dir.path().string(),
                                  "--settings", (dir.path() / "remote.json").string()},
                                 dir.path() / "game.log");
    EXPECT_EQ(status, 1);
    EXPECT_NE(log.find("plain http is refused except for loopback addresses"), std::string::npos) << log;
}

} // namespace
} // namespace sp::test
