#include "online/AsyncRequest.h"
#include "online/EmptyRequest.h"
#include "online/LoopbackBackend.h"
#include "online/TimeResponse.h"

#include <gtest/gtest.h>

namespace sp::test {
namespace {

// One endpoint of the real backend through the whole client.
struct TimeEndpoint {
    explicit TimeEndpoint(LoopbackWorld& w, const std::string& path = "/time")
        : session(std::make_shared<SessionApi>("loopback-player", "", w.server->RootAddress() + "/user/v1")),
          request(path, ApiMethodType::GET) {
        request.SetUserSession(session);
    }
    std::shared_ptr<SessionApi> session;
    AsyncRequest<EmptyRequest, TimeResponse> request;
};

TEST(LoopbackRequests, A503IsTriedFiveTimesSpaced5_25_125And625Seconds) {
    LoopbackWorld w;
    backend::FaultRule unavailable;
    unavailable.path = "/user/v1/time";
    unavailable.status = 503;
    w.server->faults().SetRules({unavailable});
    TimeEndpoint time(w);
    auto call = time.request.MakeApiCall();
    ASSERT_TRUE(w.RunUntilOnline([&] { return call.IsDone(); }, 1000));
    auto tries = w.recorder->To("GET", "/user/v1/time");
    ASSERT_EQ(tries.size(), 5u);
    EXPECT_EQ(w.server->CountRequests("GET", "/user/v1/time"), 5);
    const double waits[] = {5, 25, 125, 625};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tries[i].status, 503);
        // The manual clock stands still while a request is out: the spacing is the wait alone.
        EXPECT_NEAR(tries[i + 1].sentAt - tries[i].sentAt, waits[i], TestWorld::FrameSeconds + 1e-6) << i;
    }
    ASSERT_TRUE(call.Result() && call.Result()->error);
    EXPECT_EQ(call.Result()->error->code, 503);
    EXPECT_EQ(call.Result()->error->err, "service unavailable") << "the backend's own error record";
    EXPECT_FALSE(w.log.Has(LogLevel::Warning, "Manually creating an error?"));
}

TEST(LoopbackRequests, A204IsAnErrorWithABuiltRecordAndA404KeepsTheBackendsRecord) {
    LoopbackWorld w;
    backend::FaultRule empty;
    empty.path = "/user/v1/time";
    empty.status = 204;
    w.server->faults().SetRules({empty});
    TimeEndpoint time(w);
    auto noContent = time.request.MakeApiCall();
    ASSERT_TRUE(w.RunUntilOnline([&] { return noContent.IsDone(); }, 5));
    ASSERT_TRUE(noContent.Result()->error);
    EXPECT_EQ(noContent.Result()->error->code, 204);
    EXPECT_EQ(noContent.Result()->error->err, "");
    EXPECT_TRUE(w.log.Has(LogLevel::Warning, "Manually creating an error?"));
    EXPECT_EQ(w.server->CountRequests("GET", "/user/v1/time"), 1) << "no retry";

    w.log.Clear();
    TimeEndpoint missing(w, "/nothing-here");
    auto notFound = missing.request.MakeApiCall();
    ASSERT_TRUE(w.RunUntilOnline([&] { return notFound.IsDone(); }, 5));
    ASSERT_TRUE(notFound.Result()->error);
    EXPECT_EQ(notFound.Result()->error->code, 404);
    EXPECT_EQ(notFound.Result()->error->err, "not found");
    EXPECT_FALSE(w.log.Has(LogLevel::Warning, "Manually creating an error?"));
    EXPECT_TRUE(w.log.Has(LogLevel::Warning, "Api call [sp::TimeResponse]: 404"));
}

TEST(LoopbackRequests, TwoCallsInOneFrameGoOneAfterTheOther) {
    LoopbackWorld w;
    backend::FaultRule slow;
    slow.path = "/user/v1/time";
    slow.latencyMs = 50;
    w.server->faults().SetRules({slow});
    TimeEndpoint time(w);
    auto first = time.request.MakeApiCall();
    auto second = time.request.MakeApiCall();
    EXPECT_EQ(w.recorder->exchanges().size(), 1u);
    ASSERT_TRUE(w.RunUntilOnline([&] { return second.IsDone(); }, 5));
    auto tries = w.recorder->To("GET", "/user/v1/time");
    ASSERT_EQ(tries.size(), 2u);
    auto records = w.server->Requests();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_GE(records[1].at - records[0].at, std::chrono::milliseconds(50))
        << "the second waited for the first";
    EXPECT_TRUE(first.Result()->payload && second.Result()->payload);
}

} // namespace
} // namespace sp::test
