#include "online/AsyncRequest.h"
#include "online/EmptyRequest.h"
#include "online/LoopbackBackend.h"
#include "online/TestCertificate.h"
#include "online/TimeResponse.h"

#include <gtest/gtest.h>

namespace sp::test {
namespace {

// The backend serves HTTPS with the certificate `served`; the client trusts `trusted`.
struct TlsCase {
    TempDir certs;
    TestCertificate served, trusted;
    std::unique_ptr<LoopbackWorld> world;

    TlsCase(const std::vector<std::string>& servedNames, bool trustServed) {
        served = TestCertificate::Make(certs.path(), "served", servedNames);
        trusted = trustServed ? served : TestCertificate::Make(certs.path(), "other", {"IP:127.0.0.1"});
        CurlHttpTransport::Options options;
        options.caFile = trusted.certFile.string();
        world = std::make_unique<LoopbackWorld>(
            [&](backend::BackendSettings& s) {
                s.tlsCertFile = served.certFile.string();
                s.tlsKeyFile = served.keyFile.string();
            },
            options);
    }

    AsyncResponse<TimeResponse> FetchTime() {
        auto session =
            std::make_shared<SessionApi>("tls-player", "", world->server->RootAddress() + "/user/v1");
        AsyncRequest<EmptyRequest, TimeResponse> time("/time", ApiMethodType::GET);
        time.SetUserSession(session);
        auto call = time.MakeApiCall();
        EXPECT_TRUE(world->RunUntilOnline([&] { return call.IsDone(); }, 5));
        return call.IsDone() && call.Result() ? *call.Result() : AsyncResponse<TimeResponse>{};
    }
};

TEST(Tls, TheClientVerifiesTheBackendsCertificate) {
    TlsCase c({"IP:127.0.0.1", "DNS:localhost"}, true);
    ASSERT_EQ(c.world->server->RootAddress().rfind("https://127.0.0.1:", 0), 0u);
    auto r = c.FetchTime();
    ASSERT_TRUE(r.payload) << (r.error ? r.error->err : "");
    EXPECT_EQ(r.payload->time, "2026-06-01T09:00:00.000Z");
}

TEST(Tls, AWrongCertificateFailsWithStatusZeroAndALoggedReason) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
        bool trustServed;
    };
    const Case cases[] = {
        {"signed by nobody the client trusts", {"IP:127.0.0.1"}, false},
        {"made for another host", {"DNS:backend.example"}, true},
    };
    for (const Case& k : cases) {
        TlsCase c(k.names, k.trustServed);
        auto r = c.FetchTime();
        EXPECT_FALSE(r.payload) << k.what;
        ASSERT_TRUE(r.error) << k.what;
        EXPECT_EQ(r.error->code, 0) << k.what;
        EXPECT_FALSE(r.error->err.empty()) << k.what;
        std::string prefix = "[Http] GET https://127.0.0.1:" + std::to_string(c.world->server->port()) +
                             "/user/v1/time failed: ";
        bool logged = false;
        for (auto& line : c.world->log.Texts(LogLevel::Warning))
            logged = logged || (line.rfind(prefix, 0) == 0 && line.size() > prefix.size());
        EXPECT_TRUE(logged) << k.what;
        EXPECT_TRUE(c.world->log.Has(LogLevel::Warning, "Api call [sp::TimeResponse]: 0")) << k.what;
        EXPECT_EQ(c.world->server->CountRequests("GET", "/user/v1/time"), 0) << "nothing reached the handler";
    }
}

} // namespace
} // namespace sp::test
