#include "backend/BackendTestServer.h"

#include <chrono>

namespace sp::test {
namespace {

TEST(BackendEvents, StoresEachEventOfAnAuthorizedBatch) {
    BackendTestServer b;
    std::string path = "/live/applications/" + b.settings.eventsApplicationId + "/events";
    std::string batch =
        R"({"events":[{"event_name":"app.start.system","event_data":{"user_id":"u1"}},{"event_name":"screen_time"}]})";
    auto unauthorized = b.Client().Post(path, {{"Authorization", "wrong"}}, batch, "application/json");
    EXPECT_EQ(unauthorized->status, 401);
    auto otherApp =
        b.Client().Post("/live/applications/someone-else/events",
                        {{"Authorization", b.settings.eventsAuthorizationKey}}, batch, "application/json");
    EXPECT_EQ(otherApp->status, 404);
    auto notAList = b.Client().Post(path, {{"Authorization", b.settings.eventsAuthorizationKey}},
                                    R"({"events":3})", "application/json");
    EXPECT_EQ(notAList->status, 400);
    EXPECT_TRUE(b.server->store().Events().empty());

    auto ok = b.Client().Post(path, {{"Authorization", b.settings.eventsAuthorizationKey}}, batch,
                              "application/json");
    ASSERT_EQ(ok->status, 200);
    auto answer = BackendTestServer::Json(ok);
    EXPECT_EQ(answer["Total"], 2);
    EXPECT_EQ(answer["FailedTotalCount"], 0);
    auto stored = b.server->store().Events();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(stored[0].text)["event_name"], "app.start.system");
    EXPECT_EQ(nlohmann::json::parse(stored[1].text)["event_name"], "screen_time");
    auto listed = BackendTestServer::Json(b.Client().Get("/admin/v1/events", b.AdminHeaders()));
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0]["event"]["event_data"]["user_id"], "u1");
}

TEST(BackendFaults, StatusRulesAnswerInsteadOfTheHandlerForTheirCount) {
    BackendTestServer b;
    backend::FaultRule rule;
    rule.path = "/user/v1/*";
    rule.status = 503;
    rule.times = 2;
    b.server->faults().SetRules({rule});
    EXPECT_EQ(b.Get("alice", "/user/v1/time")->status, 503);
    EXPECT_EQ(b.Post("alice", "/user/v1/profile/edit", R"({"a":1})")->status, 503);
    EXPECT_EQ(b.Get("alice", "/user/v1/profile")->body, "{}") << "the faulted upload was not stored";
    EXPECT_EQ(b.Get("alice", "/user/v1/time")->status, 200);
    EXPECT_EQ(b.server->CountRequests("GET", "/user/v1/time"), 2);
}

TEST(BackendFaults, DroppedAnswersAndSlowBodies) {
    BackendTestServer b;
    backend::FaultRule drop;
    drop.path = "/user/v1/time";
    drop.drop = true;
    drop.times = 1;
    backend::FaultRule slow;
    slow.path = "/user/v1/profile";
    slow.slowBodyIntervalMs = 30;
    b.server->faults().SetRules({drop, slow});
    auto dropped = b.Get("alice", "/user/v1/time");
    EXPECT_FALSE(dropped && dropped->status == 200 && !dropped->body.empty());
    EXPECT_EQ(b.Get("alice", "/user/v1/time")->status, 200);

    auto started = std::chrono::steady_clock::now();
    auto r = b.Get("alice", "/user/v1/profile");
    auto took = std::chrono::steady_clock::now() - started;
    ASSERT_TRUE(r);
    EXPECT_EQ(r->body, "{}");
    EXPECT_GE(took, std::chrono::milliseconds(60)) << "two bytes, 30 ms apart";
}

TEST(BackendFaults, RulesComeFromTheSettings) {
    auto rules = backend::BackendSettings::FaultsFromJson(nlohmann::json::parse(
        R"([{"method":"POST","path":"/user/v1/profile/edit","status":500,"times":1},{"path":"/x","latencyMs":20}])"));
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[0].status, 500);
    EXPECT_TRUE(rules[0].Matches("POST", "/user/v1/profile/edit"));
    EXPECT_FALSE(rules[0].Matches("GET", "/user/v1/profile/edit"));
    EXPECT_EQ(rules[1].latencyMs, 20);
    EXPECT_THROW(backend::BackendSettings::FaultsFromJson(nlohmann::json::parse(R"([{"status":"x"}])")),
                 std::runtime_error);
}

} // namespace
} // namespace sp::test
