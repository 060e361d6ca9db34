#include "core/GameSettings.h"
#include "online/AsyncRequest.h"
#include "online/EmptyRequest.h"
#include "online/EmptyResponse.h"
#include "online/FakeHttpTransport.h"
#include "online/RetrievePayoutProvidersResult.h"
#include "online/TimeResponse.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sp::test {
namespace {

struct Probe : OnlineRequestCommon {
    int value = 0;
    std::string name;
};
void to_json(nlohmann::json& j, const Probe& p) {
    j = {{"value", p.value}, {"name", p.name}};
}

// A world whose backend is a scripted transport; the settings carry made-up key and token.
class SessionApiTest : public ::testing::Test {
protected:
    SessionApiTest() {
        GameSettings s;
        s.app.packageId = "com.example.cards";
        s.app.version = "2.10.3";
        s.backend.apiKey = "a-key-for-tests";
        s.backend.clientToken = "a-token-for-tests";
        GameSettings::SetCurrent(s);
        HttpTransport::Install(fake);
        api = std::make_shared<SessionApi>("player-7", "ad-id-9", "https://backend.example/user/v1");
    }
    ~SessionApiTest() override { HttpTransport::Install(nullptr); }

    template <class TReq, class TRes>
    Async<std::optional<AsyncResponse<TRes>>> Call(AsyncRequest<TReq, TRes>& r) {
        r.SetUserSession(api);
        return r.MakeApiCall();
    }

    TestWorld w;
    std::shared_ptr<FakeHttpTransport> fake = std::make_shared<FakeHttpTransport>(w.engine);
    std::shared_ptr<SessionApi> api;
};

TEST_F(SessionApiTest, EveryRequestCarriesTheSeventeenHeadersInOrder) {
    AsyncRequest<EmptyRequest, TimeResponse> time("/time", ApiMethodType::GET);
    AsyncRequest<Probe, EmptyResponse> post("/edit", ApiMethodType::POST);
    Call(time);
    post.SetUserSession(api);
    Probe p;
    p.value = 3;
    p.name = "x";
    post.MakeApiCall(p);
    ASSERT_EQ(fake->sent.size(), 2u);
    using H = std::vector<std::pair<std::string, std::string>>;
    const H expected = {
        {"Content-Type", "application/json"},
        {"Accept", "application/json"},
        {"Version", "2.10.3"},
        {"X-Client-Id", "com.example.cards"},
        {"X-Client-Token", "a-token-for-tests"},
        {"X-User-Id", "player-7"},
        {"X-Locale", "en"},
        {"X-Client-Version", "2.10.3"},
        {"X-Api-Key", "a-key-for-tests"},
        {"X-JustTrack-Uuid", "player-7"},
        {"X-JustTrack-ClientId", "com.example.cards"},
        {"X-Advertiser-Id", "ad-id-9"},
        {"X-App-Id", "com.example.cards"},
        {"X-App-Token", "a-token-for-tests"},
        {"X-App-Version", "2103"},
        {"X-Bundle-Version", "2103"},
        {"X-User-Uuid", "player-7"},
    };
    for (auto& s : fake->sent)
        EXPECT_EQ(s.request.headers, expected) << s.request.method;
    EXPECT_EQ(fake->sent[0].request.method, "GET");
    EXPECT_EQ(fake->sent[0].request.url, "https://backend.example/user/v1/time");
    EXPECT_EQ(fake->sent[0].request.body, "");
    EXPECT_EQ(fake->sent[0].request.timeoutSeconds, 15);
    EXPECT_EQ(fake->sent[1].request.method, "POST");
    EXPECT_EQ(fake->sent[1].request.url, "https://backend.example/user/v1/edit");
    EXPECT_EQ(fake->sent[1].request.body, R"({"name":"x","value":3})");
}

TEST_F(SessionApiTest, LogsEachStepOfASuccessfulCallNumberingFromOne) {
    fake->answer = [](const HttpRequest& r) {
        return FakeHttpTransport::Reply(200, R"({"time":"T"})", r.url);
    };
    AsyncRequest<EmptyRequest, TimeResponse> time("/time", ApiMethodType::GET);
    auto call = Call(time);
    w.Frame();
    ASSERT_TRUE(call.IsDone());
    auto response = call.Result();
    ASSERT_TRUE(response && response->payload);
    EXPECT_EQ(response->payload->time, "T");
    EXPECT_EQ(response->payload->uri, "https://backend.example/user/v1/time");
    EXPECT_FALSE(response->error);
    const std::vector<std::string> expected = {
        "[Online] Request 1 is GET",
        "[Online] Player id: player-7",
        "[Online] Setting app id: com.example.cards",
        "[Online] App version: 2.10.3",
        "[Online] Request 1 : /time",
        "[Online] GET /time: 16 ms.  SUCCESS",
        "[Online Json]: sp::TimeResponseContent: \n{\"time\":\"T\"}",
    };
    EXPECT_EQ(w.log.Texts(LogLevel::Info), expected);

    AsyncRequest<Probe, EmptyResponse> post("/edit", ApiMethodType::POST);
    post.SetUserSession(api);
    post.MakeApiCall();
    EXPECT_TRUE(w.log.Has(LogLevel::Info, R"([Online] Request 2 is POST: {"name":"","value":0})"));
    EXPECT_TRUE(w.log.Has(LogLevel::Info, "[Online] Request 2 : /edit"));
}

TEST_F(SessionApiTest, ServerErrorsAreTriedFiveTimesWithGrowingWaits) {
    fake->answer = [](const HttpRequest& r) { return FakeHttpTransport::Reply(503, "unavailable", r.url); };
    AsyncRequest<EmptyRequest, TimeResponse> time("/time", ApiMethodType::GET);
    auto call = Call(time);
    ASSERT_TRUE(w.RunUntil([&] { return call.IsDone(); }, 800));
    ASSERT_EQ(fake->sent.size(), 5u);
    const double waits[] = {5, 25, 125, 625};
    for (int i = 0; i < 4; ++i) {
        double gap = fake->sent[i + 1].at - fake->sent[i].at;
        // The answer comes a frame after the request; the wait starts then.
        EXPECT_NEAR(gap, waits[i] + TestWorld::FrameSeconds, TestWorld::FrameSeconds + 1e-6) << i;
        EXPECT_TRUE(w.log.Has(
            LogLevel::Warning,
            "Server error, retrying call with exponential backoff. \nAttempt: " + std::to_string(i + 1) +
                " wait time: " + std::to_string(static_cast<int>(waits[i] * 1000))));
    }
    auto response = call.Result();
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->payload);
    ASSERT_TRUE(response->error);
    EXPECT_EQ(response->error->code, 503);
    EXPECT_EQ(response->error->err, "HTTP/1.1 503");
    EXPECT_EQ(w.log.Count(LogLevel::Warning), 4 + 2); // the retries, then "Api call" and the built record
    EXPECT_TRUE(w.log.Has(LogLevel::Warning, "Api call [sp::TimeResponse]: 503"));
    EXPECT_TRUE(w.log.Has(LogLevel::Warning, "Manually creating an error?"));
}

TEST_F(SessionApiTest, OtherStatusesAreNotRetried) {
    struct Case {
        int status;
        std::string body;
        EndpointError expected;
        bool built;
    };
    const Case cases[] = {
        {204, "", {"", 204}, true},
        {404, R"({"err":"no such player","code":4040})", {"no such player", 4040}, false},
        {401, "<html>denied</html>", {"HTTP/1.1 401", 401}, true},
        {0, "", {"Couldn't connect to server", 0}, true},
        {201, R"({"err":"ignored"})", {"", 201}, true},
    };
    for (const Case& c : cases) {
        w.log.Clear();
        fake->sent.clear();
        fake->answer = [&](const HttpRequest& r) {
            return FakeHttpTransport::Reply(c.status, c.body, r.url);
        };
        AsyncRequest<EmptyRequest, TimeResponse> time("/time", ApiMethodType::GET);
        auto call = Call(time);
        w.Frame();
        ASSERT_TRUE(call.IsDone()) << c.status;
        auto response = call.Result();
        EXPECT_EQ(fake->sent.size(), 1u) << c.status;
        ASSERT_TRUE(response && response->error) << c.status;
        EXPECT_EQ(response->error->err, c.expected.err) << c.status;
        EXPECT_EQ(response->error->code, c.expected.code) << c.status;
        EXPECT_EQ(w.log.Has(LogLevel::Warning, "Manually creating an error?"), c.built) << c.status;
        EXPECT_TRUE(w.log.Has(LogLevel::Warning, "Api call [sp::TimeResponse]: " + std::to_string(c.status)));
        if (c.status == 401) {
            EXPECT_TRUE(w.log.Has(LogLevel::Info,
                                  "[Online] GET /time: 16 ms. FAIL: HTTP/1.1 401\n<html>denied</html>"));
        }
    }
}

TEST_F(SessionApiTest, AnUnreadableAnswerYieldsNeitherPayloadNorErrorAndFreesTheEndpoint) {
    fake->answer = [](const HttpRequest& r) { return FakeHttpTransport::Reply(200, "not json", r.url); };
    AsyncRequest<EmptyRequest, TimeResponse> time("/time", ApiMethodType::GET);
    auto first = Call(time);
    auto second = time.MakeApiCall();
    w.Frames(3);
    ASSERT_TRUE(first.IsDone() && second.IsDone());
    EXPECT_FALSE(first.Result()->payload);
    EXPECT_FALSE(first.Result()->error);
    EXPECT_EQ(fake->sent.size(), 2u);
    EXPECT_EQ(w.log.Count(LogLevel::Error), 2); // the parser's reason, once per call
    EXPECT_FALSE(time.requestSemaphore.IsLocked());
}

TEST_F(SessionApiTest, BareArraysAreWrappedIntoTheRecord) {
    struct Case {
        std::string body;
        size_t providers, options;
    };
    const Case cases[] = {
        {"[]", 0, 0},
        {R"([{"id":1,"name":"PayPal","options":[{"id":{"type":"paypal","id":1},"units":100},)"
         R"({"id":{"type":"paypal","id":2},"units":200},{"id":{"type":"paypal","id":3},"units":500}]}])",
         1, 3},
    };
    for (const Case& c : cases) {
        fake->answer = [&](const HttpRequest& r) { return FakeHttpTransport::Reply(200, c.body, r.url); };
        AsyncRequest<EmptyRequest, RetrievePayoutProvidersResult> options("/options", ApiMethodType::GET,
                                                                          true);
        auto call = Call(options);
        w.Frame();
        auto response = call.Result();
        ASSERT_TRUE(response && response->payload) << c.body;
        ASSERT_EQ(response->payload->arrayContainer.size(), c.providers);
        if (c.providers) {
            EXPECT_EQ(response->payload->arrayContainer[0].options.size(), c.options);
            EXPECT_EQ(response->payload->arrayContainer[0].options[2].units, 500);
        }
    }
}

TEST_F(SessionApiTest, TwoCallsOnOneEndpointRunOneAfterTheOtherRetriesIncluded) {
    int calls = 0;
    fake->answer = [&](const HttpRequest& r) {
        return FakeHttpTransport::Reply(++calls == 1 ? 500 : 200, R"({"time":"x"})", r.url);
    };
    AsyncRequest<EmptyRequest, TimeResponse> time("/time", ApiMethodType::GET);
    AsyncRequest<EmptyRequest, TimeResponse> other("/other", ApiMethodType::GET);
    auto first = Call(time);
    auto second = time.MakeApiCall();
    auto parallel = Call(other);
    EXPECT_EQ(fake->Paths().size(), 2u) << "the other endpoint does not wait";
    w.RunFor(4.9);
    EXPECT_EQ(fake->sent.size(), 2u) << "the second call waits while the first one backs off";
    w.RunUntil([&] { return second.IsDone(); }, 10);
    ASSERT_EQ(fake->sent.size(), 4u);
    EXPECT_EQ(fake->sent[2].request.url, "https://backend.example/user/v1/time"); // the retry ...
    EXPECT_EQ(fake->sent[3].request.url, "https://backend.example/user/v1/time"); // ... then the second call
    EXPECT_GT(fake->sent[3].at, fake->sent[2].at);
    EXPECT_TRUE(first.Result()->payload);
    EXPECT_TRUE(second.Result()->payload);
}

TEST_F(SessionApiTest, WithoutASessionNothingIsSent) {
    AsyncRequest<EmptyRequest, TimeResponse> time("/time", ApiMethodType::GET);
    auto call = time.MakeApiCall();
    ASSERT_TRUE(call.IsDone());
    EXPECT_FALSE(call.Result().has_value());
    EXPECT_TRUE(fake->sent.empty());
    EXPECT_TRUE(w.log.Has(LogLevel::Error, "No internal api set"));
    EXPECT_FALSE(time.requestSemaphore.IsLocked());
}

} // namespace
} // namespace sp::test
