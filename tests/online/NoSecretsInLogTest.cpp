#include "online/OnlineWorld.h"

#include <gtest/gtest.h>

namespace sp::test {
namespace {

// Everything the online code logs over a boot, uploads, a refused call, a failed and a
// retried request, and the backend's own lines: the API key and the client token appear nowhere.
TEST(Secrets, NoLogLineHoldsTheApiKeyOrTheClientToken) {
    OnlineWorld w;
    ASSERT_TRUE(w.Boot());
    SaveManager::instance()->RequestSave();
    w.RunOnlineFor(70);
    SaveManager::instance()->RequestSave();
    w.RunOnlineFor(70);
    backend::FaultRule broken;
    broken.path = "/wallet/v1/*";
    broken.status = 500;
    broken.times = 1;
    w.server->faults().SetRules({broken});
    bool done = false;
    w.Start([](OnlineManager& o, bool& d) -> FrameTask {
        co_await o.RefreshVault();
        d = true;
    }(w.Online(), done));
    ASSERT_TRUE(w.RunUntilOnline([&] { return done; }, 60));
    auto stranger = std::make_shared<SessionApi>("x", "", "http://192.0.2.7/user/v1");
    AsyncRequest<EmptyRequest, TimeResponse> refused("/time", ApiMethodType::GET);
    refused.SetUserSession(stranger);
    refused.MakeApiCall();

    const std::string key = w.settings.backend.apiKey, token = w.settings.backend.clientToken;
    ASSERT_FALSE(key.empty());
    ASSERT_FALSE(token.empty());
    auto lines = w.log.Lines();
    EXPECT_GT(lines.size(), 50u);
    EXPECT_GE(w.recorder->To("POST", "/user/v1/profile/edit").size(), 2u);
    EXPECT_TRUE(w.log.Contains("Server error, retrying"));
    EXPECT_TRUE(w.log.Contains("request refused"));
    for (auto& line : lines) {
        EXPECT_EQ(line.text.find(key), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(key.substr(0, 13)), std::string::npos) << "not even a part: " << line.text;
    }
}

} // namespace
} // namespace sp::test
