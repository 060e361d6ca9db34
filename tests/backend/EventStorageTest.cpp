#include "backend/BackendTestServer.h"
#include "backend/SqliteDatabase.h"

namespace sp::test {
namespace {

TEST(BackendEventStorage, KeepsEachEventAsSentWithItsBatch) {
    BackendTestServer b;
    std::string path = "/live/applications/" + b.settings.eventsApplicationId + "/events";
    httplib::Headers auth{{"Authorization", b.settings.eventsAuthorizationKey}};
    std::string first =
        R"({"z_last_alphabetically":1,"event_name":"a","event_data":{"user_id":"u","b":2,"a":1}})";
    std::string second = R"({"event_name":"b"})";
    std::string third = R"({"event_name":"c"})";
    ASSERT_EQ(b.Client()
                  .Post(path, auth, "{\"events\":[" + first + "," + second + "]}", "application/json")
                  ->status,
              200);
    ASSERT_EQ(b.Client().Post(path, auth, "{\"events\":[" + third + "]}", "application/json")->status, 200);
    auto stored = b.server->store().Events();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].text, first) << "members stay in the order they were sent";
    EXPECT_EQ(stored[1].text, second);
    EXPECT_EQ(stored[2].text, third);
    EXPECT_EQ(stored[0].batch, stored[1].batch);
    EXPECT_GT(stored[2].batch, stored[1].batch);

    auto listed = b.Client().Get("/admin/v1/events", b.AdminHeaders());
    ASSERT_EQ(listed->status, 200);
    auto list = nlohmann::ordered_json::parse(listed->body);
    EXPECT_EQ(list[0]["event"].dump(), first);
    EXPECT_EQ(list[2]["batch"], stored[2].batch);
}

TEST(BackendEventStorage, ADatabaseFromBeforeBatchesKeepsItsEventsAndTakesNewOnes) {
    TempDir dir;
    auto file = dir.path() / "old.db";
    {
        backend::SqliteDatabase old(file);
        old.Exec(
            "CREATE TABLE events (id INTEGER PRIMARY KEY AUTOINCREMENT, application_id TEXT NOT NULL, "
            "body TEXT NOT NULL, received_at TEXT NOT NULL);"
            "INSERT INTO events (application_id, body, received_at) VALUES ('app', '{\"old\":1}', 'then');");
    }
    backend::BackendStore store(file);
    store.AddEvents("app", {R"({"new":2})"}, "now");
    auto events = store.Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].text, R"({"old":1})");
    EXPECT_EQ(events[0].batch, 0);
    EXPECT_EQ(events[1].text, R"({"new":2})");
    EXPECT_EQ(events[1].batch, 1);
}

} // namespace
} // namespace sp::test
