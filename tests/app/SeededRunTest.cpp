#include "support/ProgramRun.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace sp::test {
namespace {

// Two fresh players started with the same --seed get the same cards: the main screen comes out
// the same to the byte (with a random seed the first card's look differs from run to run).
TEST(SeededRun, TheSameSeedGivesTheSameMainScreen) {
    TempDir dir;
    std::string pictures[2];
    for (int n = 0; n < 2; ++n) {
        std::filesystem::path shot = dir.path() / ("main" + std::to_string(n) + ".png");
        std::filesystem::path data = dir.path() / ("player" + std::to_string(n));
        ProgramRun run = ProgramRun::HeadlessGame(
            {"--seed", "7", "--data-dir", data.string(), "--screenshot", shot.string(), "--at", "3.3"});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const std::string line = "[info] Random seed: 7\n";
        size_t logged = run.output.find(line);
        EXPECT_NE(logged, std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("Random seed:", logged + line.size()), std::string::npos) << "logged once";
        pictures[n] = ReadFile(shot);
    }
    EXPECT_GT(pictures[0].size(), 10000u);
    EXPECT_TRUE(pictures[0] == pictures[1]);
}

} // namespace
} // namespace sp::test
