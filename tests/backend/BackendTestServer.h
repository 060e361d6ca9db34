#pragma once

#include "backend/BackendContext.h"
#include "backend/ReferenceBackend.h"
#include "support/ShippedBackend.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>

namespace sp::test {

// The reference backend on a loopback port with the shipped settings (and a fresh admin token),
// a fixed clock, and a plain HTTP client that speaks to it as the game does.
class BackendTestServer {
public:
    explicit BackendTestServer(std::function<void(backend::BackendSettings&)> adjust = {}) {
        settings = ShippedSettings::Load().backend;
        settings.adminToken = backend::BackendContext::RandomHex(16);
        if (adjust) adjust(settings);
        Restart();
    }

    void Restart() {
        server.reset();
        server = StartLoopbackBackend(dir.path() / "backend.db", settings, [this] { return now; });
    }

    httplib::Client Client() const {
        httplib::Client c("127.0.0.1", server->port());
        c.set_read_timeout(10, 0);
        return c;
    }

    // The identifying headers of the game for a player.
    httplib::Headers PlayerHeaders(const std::string& player) const {
        return {{"X-Api-Key", settings.apiKey},
                {"X-Client-Token", settings.clientToken},
                {"X-App-Token", settings.clientToken},
                {"X-User-Id", player}};
    }
    httplib::Headers AdminHeaders() const { return {{"X-Admin-Token", settings.adminToken}}; }

    httplib::Result Get(const std::string& player, const std::string& path) const {
        return Client().Get(path, PlayerHeaders(player));
    }
    httplib::Result Post(const std::string& player, const std::string& path, const std::string& body) const {
        return Client().Post(path, PlayerHeaders(player), body, "application/json");
    }
    void CreditVault(const std::string& player, int amount) const {
        nlohmann::json body = {{"playerId", player}, {"amount", amount}};
        auto r = Client().Post("/admin/v1/vault/credit", AdminHeaders(), body.dump(), "application/json");
        ASSERT_TRUE(r);
        ASSERT_EQ(r->status, 200) << r->body;
    }
    static nlohmann::json Json(const httplib::Result& r) { return nlohmann::json::parse(r->body); }

    TempDir dir;
    backend::BackendSettings settings;
    DateTime now = DateTime::FromParts(2026, 5, 4, 10, 30, 15, 250);
    std::unique_ptr<backend::ReferenceBackend> server;
};

} // namespace sp::test
