#include "backend/BackendTestServer.h"

namespace sp::test {
namespace {

TEST(BackendIdentity, WrongOrMissingCredentialsGet401WithAnErrorRecord) {
    BackendTestServer b;
    struct Case {
        const char* what;
        std::function<void(httplib::Headers&)> change;
    };
    auto set = [](const char* name, std::string value) {
        return [name, value](httplib::Headers& h) {
            h.erase(name);
            h.emplace(name, value);
        };
    };
    const Case cases[] = {
        {"wrong api key", set("X-Api-Key", "00000000-0000-0000-0000-000000000000")},
        {"missing api key", [](httplib::Headers& h) { h.erase("X-Api-Key"); }},
        {"wrong client token", set("X-Client-Token", std::string(64, 'a'))},
        {"wrong app token", set("X-App-Token", std::string(64, 'b'))},
        {"api key with a prefix of the right one", set("X-Api-Key", b.settings.apiKey.substr(0, 8))},
        {"missing player id", [](httplib::Headers& h) { h.erase("X-User-Id"); }},
        {"player id with a blank", set("X-User-Id", "a b")},
    };
    for (const Case& c : cases) {
        httplib::Headers h = b.PlayerHeaders("player-1");
        c.change(h);
        auto r = b.Client().Get("/user/v1/time", h);
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->status, 401) << c.what;
        auto body = BackendTestServer::Json(r);
        EXPECT_EQ(body["code"], 401) << c.what;
        EXPECT_FALSE(body["err"].get<std::string>().empty()) << c.what;
        EXPECT_EQ(r->body.find(b.settings.apiKey), std::string::npos) << "the answer never echoes a key";
    }
    auto ok = b.Get("player-1", "/user/v1/time");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
}

TEST(BackendIdentity, UnknownPathsAnswer404AsAnErrorRecord) {
    BackendTestServer b;
    auto r = b.Get("player-1", "/user/v1/nothing");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 404);
    EXPECT_EQ(BackendTestServer::Json(r)["code"], 404);
}

TEST(BackendTime, IsIso8601UtcEndingInZ) {
    BackendTestServer b;
    auto r = b.Get("player-1", "/user/v1/time");
    ASSERT_TRUE(r);
    std::string text = BackendTestServer::Json(r)["time"];
    EXPECT_EQ(text, "2026-05-04T10:30:15.250Z");
    DateTime parsed;
    ASSERT_TRUE(DateTime::TryParseIso8601(text, parsed));
    EXPECT_EQ(parsed, b.now);
}

} // namespace
} // namespace sp::test
