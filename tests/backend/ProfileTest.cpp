#include "backend/BackendTestServer.h"

namespace sp::test {
namespace {

TEST(BackendProfile, NewPlayersGetAnEmptyObjectAndPlayersAreKeptApart) {
    BackendTestServer b;
    auto fresh = b.Get("alice", "/user/v1/profile");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->status, 200);
    EXPECT_EQ(fresh->body, "{}");

    auto up = b.Post("alice", "/user/v1/profile/edit", R"({"iv":{"c":[1,2]},"ps":{"ts":3}})");
    ASSERT_TRUE(up);
    EXPECT_EQ(up->status, 200);
    EXPECT_EQ(up->body, "{}");
    EXPECT_EQ(b.Get("alice", "/user/v1/profile")->body, R"({"iv":{"c":[1,2]},"ps":{"ts":3}})");
    EXPECT_EQ(b.Get("bob", "/user/v1/profile")->body, "{}");

    // A player id that looks like SQL is just a name.
    const std::string odd = "x');DELETE/**/FROM/**/profiles;--";
    ASSERT_EQ(b.Post(odd, "/user/v1/profile/edit", R"({"a":1})")->status, 200);
    EXPECT_EQ(b.Get(odd, "/user/v1/profile")->body, R"({"a":1})");
    EXPECT_EQ(b.Get("alice", "/user/v1/profile")->body, R"({"iv":{"c":[1,2]},"ps":{"ts":3}})");
}

TEST(BackendProfile, OnlyJsonObjectsWithinTheSizeLimitAreStored) {
    BackendTestServer b([](backend::BackendSettings& s) { s.profileSizeLimit = 64; });
    ASSERT_EQ(b.Post("alice", "/user/v1/profile/edit", R"({"kept":true})")->status, 200);
    struct Case {
        std::string body;
        int status;
    };
    const Case cases[] = {
        {"[1,2,3]", 400},   {"42", 400}, {"\"text\"", 400},
        {"{not json", 400}, {"", 400},   {"{\"pad\":\"" + std::string(80, 'x') + "\"}", 413},
    };
    for (const Case& c : cases) {
        auto r = b.Post("alice", "/user/v1/profile/edit", c.body);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, c.status) << c.body;
        EXPECT_EQ(BackendTestServer::Json(r)["code"], c.status) << c.body;
    }
    EXPECT_EQ(b.Get("alice", "/user/v1/profile")->body, R"({"kept":true})");
}

TEST(BackendProfile, SurvivesARestartOfTheServer) {
    BackendTestServer b;
    ASSERT_EQ(b.Post("alice", "/user/v1/profile/edit", R"({"ps":{"ts":7}})")->status, 200);
    b.CreditVault("alice", 30);
    b.Restart();
    EXPECT_EQ(b.Get("alice", "/user/v1/profile")->body, R"({"ps":{"ts":7}})");
    EXPECT_EQ(BackendTestServer::Json(b.Get("alice", "/wallet/v1/vault/balance"))["amount"], 30);
}

} // namespace
} // namespace sp::test
