#include "analytics/AnalyticsWorld.h"
#include "analytics/TrackScreenTime.h"

#include <fstream>
#include <regex>

namespace sp::test {
namespace {

// An event whose minutes number it, so that order can be read back from the wire.
TrackScreenTime Numbered(int i) {
    TrackScreenTime e;
    e.minutes = i;
    return e;
}

std::vector<int> Numbers(const nlohmann::ordered_json& events) {
    std::vector<int> out;
    for (auto& e : events)
        out.push_back(e.at("event_data").at("minutes").get<int>());
    return out;
}

std::vector<int> Numbers(const std::vector<std::string>& texts) {
    std::vector<int> out;
    for (auto& t : texts)
        out.push_back(AnalyticsWorld::Parse(t).at("event_data").at("minutes").get<int>());
    return out;
}

std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i < to; ++i)
        out.push_back(i);
    return out;
}

void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

TEST(ApiEnvelope, MembersInOrderWithEventDataLast) {
    EXPECT_EQ(Api::EventText("0f8e7d6c-5b4a-4938-8271-605f4e3d2c1b", EventType::core_platform,
                             "app.start.system", 1772000000, "2.3.4", R"({"user_id":"u","session_id":"s"})"),
              R"({"event_version":"1.0.0","event_id":"0f8e7d6c-5b4a-4938-8271-605f4e3d2c1b",)"
              R"("event_type":"core_platform","event_name":"app.start.system","event_timestamp":1772000000,)"
              R"("app_version":"2.3.4","event_data":{"user_id":"u","session_id":"s"}})");
    EXPECT_EQ(Api::BatchBody({"{\"a\":1}", "{\"b\":2}"}), R"({"events":[{"a":1},{"b":2}]})");
    EXPECT_EQ(Api::BatchBody({}), R"({"events":[]})");
}

TEST(ApiEnvelope, QueuedEventCarriesIdsTimeAndVersion) {
    AnalyticsWorld world;
    auto api = world.StartedApi();
    api->SetUserId("player-7");
    api->AddEvent("screen_time", EventType::game_specific, Numbered(15));
    ASSERT_EQ(api->eventCache().size(), 1u);
    auto e = AnalyticsWorld::Parse(api->eventCache()[0]);
    EXPECT_EQ(AnalyticsWorld::Keys(e),
              (std::vector<std::string>{"event_version", "event_id", "event_type", "event_name",
                                        "event_timestamp", "app_version", "event_data"}));
    EXPECT_EQ(e["event_version"], "1.0.0");
    std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    EXPECT_TRUE(std::regex_match(e["event_id"].get<std::string>(), uuid)) << e["event_id"];
    EXPECT_TRUE(std::regex_match(api->sessionId(), uuid)) << api->sessionId();
    EXPECT_EQ(e["event_type"], "game_specific");
    EXPECT_EQ(e["event_name"], "screen_time");
    int64_t unix = (world.clock.UtcNow() - DateTime::UnixEpoch()).ticks / TimeSpan::TicksPerSecond;
    EXPECT_EQ(e["event_timestamp"], unix);
    EXPECT_EQ(e["app_version"], "2.3.4");
    EXPECT_EQ(AnalyticsWorld::Keys(e["event_data"]),
              (std::vector<std::string>{"user_id", "session_id", "minutes"}));
    EXPECT_EQ(e["event_data"]["user_id"], "player-7");
    EXPECT_EQ(e["event_data"]["session_id"], api->sessionId());

    api->AddEvent("screen_time", EventType::game_specific, Numbered(30));
    EXPECT_NE(AnalyticsWorld::Parse(api->eventCache()[1])["event_id"], e["event_id"])
        << "a fresh id per event";
}

TEST(ApiEnvelope, UserIdIsEmptyUntilThePlayerIdIsKnown) {
    AnalyticsWorld world;
    auto api = world.StartedApi();
    api->AddEvent("screen_time", EventType::game_specific, Numbered(1));
    api->SetUserId("player-9");
    api->AddEvent("screen_time", EventType::game_specific, Numbered(2));
    EXPECT_EQ(AnalyticsWorld::Parse(api->eventCache()[0])["event_data"]["user_id"], "");
    EXPECT_EQ(AnalyticsWorld::Parse(api->eventCache()[1])["event_data"]["user_id"], "player-9");
}

TEST(ApiQueue, EventsBeforeTheFirstResumeAreDropped) {
    AnalyticsWorld world;
    auto api = Api::Create(Api::Settings::FromGameSettings());
    api->AddEvent("screen_time", EventType::game_specific, Numbered(1));
    EXPECT_TRUE(api->eventCache().empty());
    EXPECT_TRUE(world.log.Has(LogLevel::Error, "Event triggered too soon"));
    api->Tick();
    world.Frames(600);
    api->Tick();
    EXPECT_TRUE(world.transport->sent.empty()) << "nothing flushes before the first resume";
    api->OnPause(false);
    api->AddEvent("screen_time", EventType::game_specific, Numbered(2));
    EXPECT_EQ(Numbers(api->eventCache()), (std::vector<int>{2}));
}

TEST(ApiFlush, NineHundredFiftyEventsGoAsFourHundredFourHundredAndOneHundredFifty) {
    AnalyticsWorld world;
    auto api = world.StartedApi();
    for (int i = 0; i < 950; ++i)
        api->AddEvent("screen_time", EventType::game_specific, Numbered(i));
    api->Tick();
    EXPECT_TRUE(api->eventCache().empty()) << "the whole queue is taken into batches";
    ASSERT_EQ(world.transport->sent.size(), 1u) << "one batch at a time";
    world.transport->Answer(200);
    ASSERT_EQ(world.transport->sent.size(), 2u);
    world.transport->Answer(200);
    ASSERT_EQ(world.transport->sent.size(), 3u);
    world.transport->Answer(200);
    EXPECT_FALSE(api->isFlushing());

    auto& sent = world.transport->sent;
    EXPECT_EQ(Numbers(AnalyticsWorld::Events(sent[0])), Range(0, 400));
    EXPECT_EQ(Numbers(AnalyticsWorld::Events(sent[1])), Range(400, 800));
    EXPECT_EQ(Numbers(AnalyticsWorld::Events(sent[2])), Range(800, 950));
    EXPECT_TRUE(api->eventCache().empty());

    const HttpRequest& r = sent[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.url, std::string(AnalyticsWorld::host) + "/live/applications/" +
                         AnalyticsWorld::applicationId + "/events");
    using Header = std::pair<std::string, std::string>;
    EXPECT_EQ(r.headers, (std::vector<Header>{{"Content-Type", "application/json"},
                                              {"Accept", "application/json"},
                                              {"Version", "2.3.4"},
                                              {"Authorization", AnalyticsWorld::key}}));
    EXPECT_EQ(r.timeoutSeconds, 15);
    EXPECT_EQ(world.log.Texts(LogLevel::Info),
              std::vector<std::string>(3, "[Online] Setting app id: com.scratchpot.game"));
    for (auto& line : world.log.Lines()) {
        EXPECT_EQ(line.text.find(AnalyticsWorld::key), std::string::npos)
            << "the key is logged: " << line.text;
        EXPECT_EQ(line.text.find("events.test.example"), std::string::npos)
            << "the address is logged: " << line.text;
    }
}

TEST(ApiFlush, AFailedBatchGoesBehindNewerEventsAndIsSentAgain) {
    AnalyticsWorld world;
    auto api = world.StartedApi();
    for (int i = 0; i < 900; ++i)
        api->AddEvent("screen_time", EventType::game_specific, Numbered(i));
    api->Tick();
    world.transport->Answer(200);
    // Newer events arrive while the second batch is on its way.
    for (int i = 900; i < 905; ++i)
        api->AddEvent("screen_time", EventType::game_specific, Numbered(i));
    world.transport->Answer(503);
    world.transport->Answer(200);
    ASSERT_EQ(world.transport->sent.size(), 3u);
    EXPECT_TRUE(world.log.Has(LogLevel::Error, "Api call [Velloran.PostEventsResult]: 503"));

    std::vector<int> expected = Range(900, 905);
    for (int i : Range(400, 800))
        expected.push_back(i);
    EXPECT_EQ(Numbers(api->eventCache()), expected)
        << "first and third batch gone, second behind the new ones";

    // The next flush, at least 5 s later, sends the queue again.
    world.RunFor(4.9);
    api->Tick();
    EXPECT_EQ(world.transport->sent.size(), 3u);
    world.RunFor(0.2);
    api->Tick();
    ASSERT_EQ(world.transport->sent.size(), 4u);
    world.transport->Answer(200);
    ASSERT_EQ(world.transport->sent.size(), 5u);
    world.transport->Answer(200);
    std::vector<int> resent = Numbers(AnalyticsWorld::Events(world.transport->sent[3]));
    EXPECT_EQ(resent.size(), 400u);
    for (int i : Numbers(AnalyticsWorld::Events(world.transport->sent[4])))
        resent.push_back(i);
    EXPECT_EQ(resent, expected);
    EXPECT_TRUE(api->eventCache().empty());
}

TEST(ApiFlush, AWallClockSetBackDoesNotHoldTheEventsBack) {
    AnalyticsWorld world;
    auto api = world.StartedApi();
    api->Tick();
    world.clock.SetUtc(world.clock.UtcNow() - TimeSpan::FromDays(1)); // the player turns the clock back
    api->AddEvent("screen_time", EventType::game_specific, Numbered(1));
    world.RunFor(5.1);
    api->Tick();
    EXPECT_EQ(world.transport->sent.size(), 1u);
}

TEST(ApiFlush, NoAnswerCountsAsFailure) {
    AnalyticsWorld world;
    auto api = world.StartedApi();
    api->AddEvent("screen_time", EventType::game_specific, Numbered(1));
    api->Tick();
    world.transport->Answer(0, "");
    EXPECT_TRUE(world.log.Has(LogLevel::Error, "Api call [Velloran.PostEventsResult]: 0"));
    EXPECT_EQ(Numbers(api->eventCache()), (std::vector<int>{1}));
}

TEST(ApiFlush, FlushesAtLeastFiveSecondsApartAndNeverTwoAtOnce) {
    AnalyticsWorld world;
    auto api = world.StartedApi();
    auto tickFor = [&](double seconds) {
        double end = world.engine.time().unscaledTime + seconds - 1e-9;
        while (world.engine.time().unscaledTime < end) {
            world.Frame();
            api->Tick();
        }
    };
    world.Frame();
    api->Tick();
    EXPECT_EQ(api->nextUpload(), world.clock.MonotonicSeconds() + 5.0)
        << "the first tick flushes the empty queue, which only moves the next upload";
    tickFor(1.0 - TestWorld::FrameSeconds);
    api->AddEvent("screen_time", EventType::game_specific, Numbered(1));
    tickFor(3.9);
    EXPECT_TRUE(world.transport->sent.empty());
    tickFor(0.2);
    ASSERT_EQ(world.transport->sent.size(), 1u);
    api->AddEvent("screen_time", EventType::game_specific, Numbered(2));
    tickFor(20.0); // the answer is slow: no second flush meanwhile
    EXPECT_EQ(world.transport->sent.size(), 1u);
    world.transport->Answer(200);
    tickFor(4.9);
    EXPECT_EQ(world.transport->sent.size(), 1u) << "5 s after the flush ended, not after it started";
    tickFor(0.2);
    ASSERT_EQ(world.transport->sent.size(), 2u);
    EXPECT_EQ(Numbers(AnalyticsWorld::Events(world.transport->sent[1])), (std::vector<int>{2}));
}

struct SessionCase {
    double minutesAway;
    bool renewed;
};

void PrintTo(const SessionCase& c, std::ostream* os) {
    *os << c.minutesAway << " minutes";
}

class ApiSession : public ::testing::TestWithParam<SessionCase> {};

TEST_P(ApiSession, RenewedOnlyAfterFifteenMinutesInTheBackground) {
    AnalyticsWorld world;
    auto api = world.StartedApi();
    std::string first = api->sessionId();
    ASSERT_FALSE(first.empty()) << "the first resume makes a session id";
    api->OnPause(true);
    world.clock.Advance(GetParam().minutesAway * 60.0);
    api->OnPause(false);
    if (GetParam().renewed)
        EXPECT_NE(api->sessionId(), first);
    else
        EXPECT_EQ(api->sessionId(), first);
}

INSTANTIATE_TEST_SUITE_P(Away, ApiSession,
                         ::testing::Values(SessionCase{1, false}, SessionCase{14, false},
                                           SessionCase{16, true}, SessionCase{600, true}));

TEST(ApiParking, PauseParksTheQueueAndResumeTakesItBack) {
    AnalyticsWorld world;
    auto api = world.StartedApi();
    for (int i = 1; i <= 3; ++i)
        api->AddEvent("screen_time", EventType::game_specific, Numbered(i));
    std::vector<std::string> queued = api->eventCache();
    api->OnPause(true);
    EXPECT_TRUE(api->eventCache().empty());
    auto path = world.dir.path() / "cache" / "fsoc.dat";
    ASSERT_EQ(Api::BackupPath(), path);
    ASSERT_TRUE(std::filesystem::exists(path));
    auto parked = nlohmann::json::parse(ReadFile(path));
    EXPECT_EQ(parked, nlohmann::json({{"e", queued}}));
    for (auto& entry : std::filesystem::directory_iterator(path.parent_path()))
        EXPECT_EQ(entry.path().filename(), "fsoc.dat") << "no temporary file stays behind";

    api->OnPause(false);
    EXPECT_EQ(api->eventCache(), queued);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(world.log.Count(LogLevel::Error), 0);
}

TEST(ApiParking, PauseWithAnEmptyQueueWritesNothing) {
    AnalyticsWorld world;
    auto api = world.StartedApi();
    api->OnPause(true);
    EXPECT_FALSE(std::filesystem::exists(Api::BackupPath()));
    api->OnPause(false);
    EXPECT_TRUE(api->eventCache().empty());
}

TEST(ApiParking, AFreshClientPicksUpWhatAnEarlierRunParked) {
    AnalyticsWorld world;
    std::vector<std::string> queued;
    {
        auto api = world.StartedApi();
        api->AddEvent("screen_time", EventType::game_specific, Numbered(7));
        queued = api->eventCache();
        api->OnPause(true); // the app is killed in the background
    }
    auto next = world.StartedApi();
    EXPECT_EQ(next->eventCache(), queued);
    EXPECT_FALSE(std::filesystem::exists(Api::BackupPath()));
}

TEST(ApiParking, ResumeWithEventsAlreadyQueuedKeepsTheFileAndTheNextPauseLosesNothing) {
    AnalyticsWorld world;
    auto api = world.StartedApi();
    api->AddEvent("screen_time", EventType::game_specific, Numbered(1));
    api->OnPause(true);
    api->AddEvent("screen_time", EventType::game_specific, Numbered(2)); // tracked while in the background
    api->OnPause(false);
    EXPECT_TRUE(world.log.Has(LogLevel::Error, "No way!"));
    EXPECT_EQ(Numbers(api->eventCache()), (std::vector<int>{2}));
    EXPECT_TRUE(std::filesystem::exists(Api::BackupPath())) << "the parked events stay parked";

    api->OnPause(true);
    api->OnPause(false);
    EXPECT_EQ(Numbers(api->eventCache()), (std::vector<int>{1, 2})) << "older parked events first";
    EXPECT_FALSE(std::filesystem::exists(Api::BackupPath()));
}

struct DamagedCase {
    const char* name;
    std::string text;
    std::string reason; // empty: not damaged as a whole
    std::vector<int> restored;
};

void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.name;
}

class ApiDamagedBackup : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(ApiDamagedBackup, IsDeletedWithALogLineAndNeverCrashes) {
    AnalyticsWorld world;
    std::string good;
    {
        auto api = world.StartedApi();
        api->AddEvent("screen_time", EventType::game_specific, Numbered(5));
        good = api->eventCache()[0];
    }
    std::string text = GetParam().text;
    for (size_t at = text.find("GOOD"); at != std::string::npos; at = text.find("GOOD"))
        text.replace(at, 4, nlohmann::json(good).dump());
    WriteFile(Api::BackupPath(), text);

    auto api = world.StartedApi();
    EXPECT_FALSE(std::filesystem::exists(Api::BackupPath()));
    EXPECT_EQ(Numbers(api->eventCache()), GetParam().restored);
    if (!GetParam().reason.empty()) {
        EXPECT_TRUE(world.log.Has(LogLevel::Error,
                                  "Event backup fsoc.dat is damaged (" + GetParam().reason + "); deleted"))
            << ::testing::PrintToString(world.log.Texts(LogLevel::Error));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ApiDamagedBackup,
    ::testing::Values(DamagedCase{"Garbage", "\x01\x02garbage\xff", "not JSON", {}},
                      DamagedCase{"Torn", R"({"e":[GOOD,"{\"event_vers)", "not JSON", {}},
                      DamagedCase{"NotAnObject", "[1,2,3]", "not a JSON object", {}},
                      DamagedCase{"ListIsNoList", R"({"e":5})", "its event list is not a list", {}},
                      DamagedCase{"NoList", R"({"x":[]})", "", {}},
                      DamagedCase{
                          "BadEntriesDropped", R"({"e":[GOOD,7,"not json","[1]",GOOD]})", "", {5, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ApiParking, AnEmptyBackupFileIsRemovedQuietly) {
    AnalyticsWorld world;
    WriteFile(Api::BackupPath(), "");
    auto api = world.StartedApi();
    EXPECT_TRUE(api->eventCache().empty());
    EXPECT_FALSE(std::filesystem::exists(Api::BackupPath()));
}

TEST(ApiParking, AFailedWriteKeepsTheEventsInMemory) {
    AnalyticsWorld world;
    auto api = world.StartedApi();
    api->AddEvent("screen_time", EventType::game_specific, Numbered(1));
    // The cache folder cannot be created: a file stands where it should be.
    std::filesystem::remove_all(world.dir.path() / "cache");
    WriteFile(world.dir.path() / "cache", "x");
    api->OnPause(true);
    EXPECT_EQ(Numbers(api->eventCache()), (std::vector<int>{1}));
    EXPECT_TRUE(world.log.Has(LogLevel::Error, "Event backup could not be written; 1 events stay in memory"));
}

} // namespace
} // namespace sp::test
