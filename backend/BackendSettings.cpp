#include "backend/BackendSettings.h"

#include "platform/SettingsFile.h"

#include <stdexcept>

namespace sp::backend {

namespace {

using nlohmann::json;

const json& Section(const json& j, const char* name) {
    static const json empty = json::object();
    return j.is_object() && j.contains(name) && j.at(name).is_object() ? j.at(name) : empty;
}

template <class T> void Read(const json& section, const char* key, T& out, const char* where) {
    if (!section.contains(key)) return;
    try {
        out = section.at(key).get<T>();
    } catch (const std::exception&) {
        throw std::runtime_error(std::string("setting ") + where + "." + key + " has the wrong type");
    }
}

} // namespace

std::vector<FaultRule> BackendSettings::FaultsFromJson(const json& list) {
    std::vector<FaultRule> rules;
    if (!list.is_array()) throw std::runtime_error("setting referenceBackend.faults must be a list");
    for (auto& item : list) {
        if (!item.is_object()) throw std::runtime_error("each fault rule must be an object");
        FaultRule r;
        Read(item, "method", r.method, "faults[]");
        Read(item, "path", r.path, "faults[]");
        Read(item, "status", r.status, "faults[]");
        Read(item, "body", r.body, "faults[]");
        Read(item, "latencyMs", r.latencyMs, "faults[]");
        Read(item, "slowBodyIntervalMs", r.slowBodyIntervalMs, "faults[]");
        Read(item, "drop", r.drop, "faults[]");
        Read(item, "times", r.times, "faults[]");
        rules.push_back(std::move(r));
    }
    return rules;
}

BackendSettings BackendSettings::FromJson(const json& settings) {
    BackendSettings s;
    const json& game = Section(settings, "backend");
    Read(game, "apiKey", s.apiKey, "backend");
    Read(game, "clientToken", s.clientToken, "backend");
    const json& events = Section(settings, "events");
    Read(events, "applicationId", s.eventsApplicationId, "events");
    Read(events, "authorizationKey", s.eventsAuthorizationKey, "events");
    const json& own = Section(settings, "referenceBackend");
    Read(own, "adminToken", s.adminToken, "referenceBackend");
    Read(own, "currency", s.currency, "referenceBackend");
    Read(own, "impressionReward", s.impressionReward, "referenceBackend");
    Read(own, "profileSizeLimit", s.profileSizeLimit, "referenceBackend");
    Read(own, "paypalSessionSeconds", s.paypalSessionSeconds, "referenceBackend");
    if (own.contains("payoutProviders")) {
        s.payoutProviders = own.at("payoutProviders");
        if (!s.payoutProviders.is_array())
            throw std::runtime_error("setting referenceBackend.payoutProviders must be a list");
    }
    if (own.contains("faults")) s.faults = FaultsFromJson(own.at("faults"));
    const json& tls = Section(own, "tls");
    Read(tls, "certFile", s.tlsCertFile, "referenceBackend.tls");
    Read(tls, "keyFile", s.tlsKeyFile, "referenceBackend.tls");
    if (s.apiKey.empty() || s.clientToken.empty())
        throw std::runtime_error("settings backend.apiKey and backend.clientToken are required");
    return s;
}

std::optional<BackendSettings> BackendSettings::Load(const std::filesystem::path& file, std::string& error) {
    return LoadSettingsFile<BackendSettings>(file, error, &BackendSettings::FromJson);
}

} // namespace sp::backend
