#include "core/GameSettings.h"
#include "support/ProgramRun.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace sp::test {
namespace {

// A long-running child process whose standard output the test reads line by line.
class Child {
public:
    explicit Child(std::vector<std::string> args) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        int rc = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) {
            close(fds[0]);
            throw std::runtime_error("cannot start " + args[0]);
        }
        out_ = fdopen(fds[0], "r");
    }
    ~Child() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (out_) fclose(out_);
    }
    // One line of output (blocking until it arrives or the child ends).
    std::string ReadLine() {
        char buffer[1024];
        if (!fgets(buffer, sizeof buffer, out_)) return {};
        std::string s(buffer);
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
            s.pop_back();
        return s;
    }
    // Stops the child with SIGTERM; its exit status.
    int Stop() {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }

private:
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
};

bool HaveCurl() {
    return system("command -v curl >/dev/null 2>&1") == 0;
}

TEST(BackendProgram, RunsOnItsOwnAndAnswersCurl) {
    if (!HaveCurl()) GTEST_SKIP() << "no curl command on this machine";
    TempDir dir;
    std::string program = std::string(SCRATCHPOT_BINARY_DIR) + "/scratchpot-backend";
    Child server({program, "--port", "0", "--db", (dir.path() / "b.db").string()});
    std::string line = server.ReadLine();
    const std::string prefix = "scratchpot-backend listening on ";
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
    std::string root = line.substr(prefix.size());

    std::string error;
    auto settings = GameSettings::Load(GameSettings::DefaultFile(), error);
    ASSERT_TRUE(settings) << error;
    ProgramRun curl = ProgramRun::Of({"curl", "-s", "-H", "X-Api-Key: " + settings->backend.apiKey, "-H",
                                      "X-Client-Token: " + settings->backend.clientToken, "-H",
                                      "X-App-Token: " + settings->backend.clientToken, "-H",
                                      "X-User-Id: curl-player", root + "/user/v1/time"});
    auto answer = nlohmann::json::parse(curl.output);
    EXPECT_EQ(curl.exitCode, 0);
    std::string time = answer.at("time");
    EXPECT_EQ(time.back(), 'Z');

    ProgramRun refused =
        ProgramRun::Of({"curl", "-s", "-o", "/dev/null", "-w", "%{http_code}", root + "/user/v1/time"});
    EXPECT_EQ(refused.output, "401");

    int status = server.Stop();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "SIGTERM ends the program cleanly";
}

TEST(BackendProgram, RefusesABadCommandLine) {
    std::string program = std::string(SCRATCHPOT_BINARY_DIR) + "/scratchpot-backend";
    for (std::vector<std::string> args :
         {std::vector<std::string>{program},
          std::vector<std::string>{program, "--port", "x", "--db", "/tmp/x.db"},
          std::vector<std::string>{program, "--bogus"}}) {
        EXPECT_EQ(ProgramRun::Of(args).exitCode, 2) << args.size();
    }
}

} // namespace
} // namespace sp::test
