#pragma once

#include "backend/FaultRule.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sp::backend {

// What the reference backend needs, read from the same settings file as the game's:
//   backend.apiKey, backend.clientToken       the identifying values every game request carries
//   events.applicationId, events.authorizationKey   the event-ingestion service's
//   referenceBackend.*                        the backend's own values (see the fields below)
struct BackendSettings {
    std::string apiKey;
    std::string clientToken;
    std::string eventsApplicationId;
    std::string eventsAuthorizationKey;
    std::string adminToken;               // empty: the admin endpoints are off
    std::string currency = "vouchers";    // the vault's and wallet's currency name
    int impressionReward = 1;             // vault units per ad impression
    size_t profileSizeLimit = 256 * 1024; // bytes of an uploaded profile
    int paypalSessionSeconds = 600;       // how long a PayPal sign-in page stays valid
    nlohmann::json payoutProviders = nlohmann::json::array();
    std::vector<FaultRule> faults;
    std::string tlsCertFile; // both set: serve HTTPS
    std::string tlsKeyFile;

    // Throws std::runtime_error naming the bad value.
    static BackendSettings FromJson(const nlohmann::json& settings);
    static std::optional<BackendSettings> Load(const std::filesystem::path& file, std::string& error);
    static std::vector<FaultRule> FaultsFromJson(const nlohmann::json& list);
};

} // namespace sp::backend
