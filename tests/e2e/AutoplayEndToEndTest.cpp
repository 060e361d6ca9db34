#include "backend/ReferenceBackend.h"
#include "core/GameSettings.h"
#include "core/Invariant.h"
#include "support/ProgramRun.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <regex>

namespace sp {
namespace {

namespace fs = std::filesystem;

using test::ProgramRun;
using test::ReadFile;

// The game as a player starts it, headless, with its embedded backend keeping its data in dataDir.
ProgramRun RunGame(const fs::path& dataDir, std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), {"--data-dir", dataDir.string()});
    return ProgramRun::HeadlessGame(arguments);
}

// The summary line of a run: cards played, coins before and after, uploads.
struct Summary {
    int played = -1;
    double coinsBefore = -1, coinsAfter = -1;
    int uploads = -1;
};
Summary SummaryOf(const ProgramRun& run) {
    std::smatch m;
    std::regex line(R"(autoplay: (\d+) cards played, coins ([0-9.]+) -> ([0-9.]+), (\d+) uploads)");
    Summary s;
    if (std::regex_search(run.output, m, line)) {
        s.played = std::stoi(m[1]);
        s.coinsBefore = std::stod(m[2]);
        s.coinsAfter = std::stod(m[3]);
        s.uploads = std::stoi(m[4]);
    }
    return s;
}

// The player's profile as the backend has stored it: the backend started afresh on the game's
// database file, asked over HTTP with the game's keys and the player id the game used.
nlohmann::json StoredProfile(const fs::path& dataDir) {
    std::string error;
    auto settings = GameSettings::Load(GameSettings::DefaultFile(), error);
    EXPECT_TRUE(settings) << error;
    backend::ReferenceBackend::Options o;
    o.database = dataDir / "data" / "backend.db";
    o.settings = backend::BackendSettings::FromJson(settings->raw);
    backend::ReferenceBackend server(o);
    EXPECT_TRUE(server.Start(error)) << error;
    std::string player =
        nlohmann::json::parse(ReadFile(dataDir / "data" / "attribution.json")).value("userId", "");
    EXPECT_FALSE(player.empty());

    httplib::Client client("127.0.0.1", server.port());
    httplib::Headers headers{{"X-Api-Key", settings->backend.apiKey},
                             {"X-Client-Token", settings->backend.clientToken},
                             {"X-App-Token", settings->backend.clientToken},
                             {"X-User-Id", player}};
    auto response = client.Get("/user/v1/profile", headers);
    server.Stop();
    if (!response) {
        ADD_FAILURE() << "the backend did not answer";
        return {};
    }
    EXPECT_EQ(response->status, 200) << response->body;
    return nlohmann::json::parse(response->body, nullptr, false);
}

double CoinsOf(const nlohmann::json& profile) {
    for (auto& entry : profile["iv"]["it"])
        if (entry["currency"] == 1) return entry["value"].get<double>();
    return -1;
}

TEST(AutoplayEndToEnd, TwelveCardsReachTheBackendAndARestartContinuesFromThere) {
    test::TempDir dir;
    ProgramRun first = RunGame(dir.path(), {"--autoplay", "12"});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    Summary s = SummaryOf(first);
    ASSERT_EQ(s.played, 12) << first.output;
    EXPECT_EQ(s.coinsBefore, 0);
    EXPECT_GT(s.coinsAfter, 0);
    EXPECT_GE(s.uploads, 1);

    nlohmann::json profile = StoredProfile(dir.path());
    ASSERT_TRUE(profile.contains("bc")) << profile.dump();
    EXPECT_EQ(profile["bc"]["p"], 12);
    EXPECT_EQ(profile["bc"]["available"], 8);
    // the first ten cards were free; the eleventh took a video, which unlocked a batch of five
    EXPECT_EQ(profile["bc"]["unlocked"], 3);
    EXPECT_EQ(CoinsOf(profile), s.coinsAfter);

    // The next start continues from the backend's profile: 8 cards left, the coins kept.
    ProgramRun second = RunGame(dir.path(), {"--autoplay", "2"});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("8 cards left, coins " + Invariant::Format(s.coinsAfter)), std::string::npos)
        << second.output;
    Summary t = SummaryOf(second);
    EXPECT_EQ(t.played, 2);
    EXPECT_EQ(t.coinsBefore, s.coinsAfter);
    EXPECT_GE(t.coinsAfter, t.coinsBefore); // a card may pay keys or spins instead
    nlohmann::json after = StoredProfile(dir.path());
    EXPECT_EQ(after["bc"]["p"], 14);
    EXPECT_EQ(after["bc"]["available"], 6);
    EXPECT_EQ(CoinsOf(after), t.coinsAfter);
}

TEST(AutoplayEndToEnd, ARestartDuringTheRefillKeepsTheStoredRefillTime) {
    test::TempDir dir;
    ProgramRun first = RunGame(dir.path(), {"--autoplay", "20"});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_EQ(SummaryOf(first).played, 20) << first.output;
    nlohmann::json profile = StoredProfile(dir.path());
    EXPECT_EQ(profile["bc"]["available"], 0);
    int64_t refill = profile["bc"]["rf"].get<int64_t>();
    ASSERT_GT(refill, 0);

    ProgramRun second = RunGame(dir.path(), {"--autoplay", "0"});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("0 cards left, refill at " + DateTime::FromTicks(refill).ToIso8601()),
              std::string::npos)
        << second.output;
    nlohmann::json after = StoredProfile(dir.path());
    EXPECT_EQ(after["bc"]["rf"].get<int64_t>(), refill);
    EXPECT_EQ(after["bc"]["available"], 0);
    EXPECT_EQ(CoinsOf(after), SummaryOf(first).coinsAfter);
}

// Without a network the main screen stays blocked: autoplay gives up with a reason, it does not hang.
TEST(AutoplayEndToEnd, WithoutANetworkItGivesUpWithAReason) {
    test::TempDir dir;
    nlohmann::json settings = nlohmann::json::parse(ReadFile(GameSettings::DefaultFile()));
    settings["network"]["reachability"] = "unreachable";
    fs::path file = dir.path() / "offline-network.json";
    std::ofstream(file) << settings.dump();
    ProgramRun run = RunGame(dir.path(), {"--autoplay", "1", "--settings", file.string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("scratchpot: autoplay: the main screen was not ready to play after 600 s"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(SummaryOf(run).played, -1); // no summary line
}

} // namespace
} // namespace sp
