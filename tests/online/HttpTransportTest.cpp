#include "online/LoopbackBackend.h"
#include "platform/http/UrlRules.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

namespace sp::test {
namespace {

HttpResponse Await(LoopbackWorld& w, Async<HttpResponse> answer) {
    EXPECT_TRUE(w.RunUntilOnline([&] { return answer.IsDone(); }, 60));
    return answer.IsDone() ? answer.Result() : HttpResponse{};
}

HttpRequest Get(const std::string& url) {
    HttpRequest r;
    r.url = url;
    return r;
}

// A small server of its own for what the game backend never does.
class OddServer {
public:
    OddServer() {
        server.Get("/hop",
                   [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/final"); });
        server.Get("/final", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("final " + req.method, "text/plain");
        });
        server.Post("/post",
                    [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/final", 303); });
        server.Get("/away", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("http://192.0.2.1/stolen");
        });
        server.Get("/loop",
                   [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        server.Get("/picture.png", [](const httplib::Request&, httplib::Response& res) {
            std::string bytes;
            for (int i = 0; i < 256; ++i)
                bytes.push_back(static_cast<char>(i));
            res.set_content(bytes, "image/png");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(4096, 'x'), "text/plain");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::yield(); // stop() needs the loop running
    }
    ~OddServer() {
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    httplib::Server server;
    int port = 0;
    std::thread thread;
};

TEST(UrlRules, HttpsAnywhereAndPlainHttpOnlyToThisMachine) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://backend.example/user/v1", true},
        {"http://127.0.0.1:8080/x", true},
        {"http://127.9.9.9/x", true},
        {"http://localhost:1/x", true},
        {"http://[::1]:80/x", true},
        {"http://backend.example/x", false},
        {"http://192.0.2.1/x", false},
        {"http://[::2]/x", false},
        {"http://localhost.example/x", false},
        {"ftp://127.0.0.1/x", false},
        {"file:///etc/passwd", false},
        {"not an address", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UrlRules::CheckAllowed(c.url).empty(), c.allowed) << c.url;
    EXPECT_EQ(UrlRules::ForLog("https://h.example:8443/p/a?session=secret"), "https://h.example:8443/p/a");
    EXPECT_EQ(UrlRules::Resolve("http://127.0.0.1:5/a/b?x=1", "/c?d=2"), "http://127.0.0.1:5/c?d=2");
}

TEST(CurlHttpTransport, RefusesPlainHttpToOtherMachinesWithoutSendingAnything) {
    LoopbackWorld w;
    auto answer = w.transport->Send(Get("http://192.0.2.1/user/v1/time"));
    ASSERT_TRUE(answer.IsDone()) << "refused at once";
    EXPECT_EQ(answer.Result().status, 0);
    EXPECT_NE(answer.Result().error.find("refused"), std::string::npos);
    EXPECT_EQ(w.transport->InFlight(), 0u);
    EXPECT_TRUE(w.log.Contains("[Http] GET http://192.0.2.1:80/user/v1/time failed: request refused"));
}

TEST(CurlHttpTransport, FollowsRedirectsCheckingEachAddress) {
    OddServer odd; // outlives the client's open connections
    LoopbackWorld w;
    auto hop = Await(w, w.transport->Send(Get(odd.Url("/hop"))));
    EXPECT_EQ(hop.status, 200);
    EXPECT_EQ(hop.body, "final GET");
    EXPECT_EQ(hop.finalUrl, odd.Url("/final"));

    HttpRequest post = Get(odd.Url("/post"));
    post.method = "POST";
    post.body = "{}";
    auto posted = Await(w, w.transport->Send(post));
    EXPECT_EQ(posted.body, "final GET") << "303 turns a POST into a GET";

    auto away = Await(w, w.transport->Send(Get(odd.Url("/away"))));
    EXPECT_EQ(away.status, 0);
    EXPECT_NE(away.error.find("refused"), std::string::npos) << away.error;

    auto loop = Await(w, w.transport->Send(Get(odd.Url("/loop"))));
    EXPECT_EQ(loop.status, 0);
    EXPECT_EQ(loop.error, "too many redirects");

    HttpRequest noFollow = Get(odd.Url("/hop"));
    noFollow.followRedirects = false;
    EXPECT_EQ(Await(w, w.transport->Send(noFollow)).status, 302);
}

TEST(CurlHttpTransport, ReusesConnectionsAndResolvesNames) {
    LoopbackWorld w;
    std::string root = w.server->RootAddress();
    for (int i = 0; i < 3; ++i) {
        auto r = Await(w, w.transport->Send(Get(root + "/user/v1/time")));
        EXPECT_EQ(r.status, 401) << "no identifying headers";
        EXPECT_EQ(r.error, "HTTP/1.1 401 Unauthorized");
        EXPECT_EQ(nlohmann::json::parse(r.body)["code"], 401);
    }
    EXPECT_EQ(w.transport->ConnectionsOpened(), 1u);
    auto named =
        Await(w, w.transport->Send(Get("http://localhost:" + std::to_string(w.server->port()) + "/x")));
    EXPECT_EQ(named.status, 404);
}

TEST(CurlHttpTransport, TimeOutsDropsAndOversizedAnswersFailWithStatusZero) {
    CurlHttpTransport::Options small;
    small.maxBodyBytes = 1024;
    OddServer odd;
    LoopbackWorld w({}, small);
    backend::FaultRule slow;
    slow.path = "/user/v1/time";
    slow.latencyMs = 5000;
    slow.times = 1;
    backend::FaultRule drop;
    drop.path = "/user/v1/profile";
    drop.drop = true;
    w.server->faults().SetRules({slow, drop});

    HttpRequest late = Get(w.server->RootAddress() + "/user/v1/time");
    late.timeoutSeconds = 1;
    auto started = std::chrono::steady_clock::now();
    auto timedOut = Await(w, w.transport->Send(late));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
    EXPECT_EQ(timedOut.status, 0);
    EXPECT_NE(timedOut.error.find("timed out"), std::string::npos) << timedOut.error;

    auto dropped = Await(w, w.transport->Send(Get(w.server->RootAddress() + "/user/v1/profile")));
    EXPECT_EQ(dropped.status, 0);
    EXPECT_FALSE(dropped.error.empty());
    EXPECT_TRUE(dropped.body.empty());

    auto big = Await(w, w.transport->Send(Get(odd.Url("/big"))));
    EXPECT_EQ(big.status, 0);
    EXPECT_EQ(big.error, "answer larger than 1024 bytes");
}

TEST(CurlHttpTransport, PicturesArriveByteForByte) {
    OddServer odd; // outlives the client's open connections
    LoopbackWorld w;
    auto picture = Await(w, w.transport->DownloadPicture(odd.Url("/picture.png")));
    ASSERT_EQ(picture.status, 200);
    ASSERT_EQ(picture.body.size(), 256u);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(static_cast<unsigned char>(picture.body[i]), i);
    EXPECT_EQ(picture.contentType, "image/png");
}

} // namespace
} // namespace sp::test
