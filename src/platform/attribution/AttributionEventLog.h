#pragma once

#include "platform/StaticState.h"
#include "platform/attribution/AttributionEvent.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <vector>

namespace sp {

// The event side of the install-attribution stand-in: what the game publishes is kept in memory
// for this run and appended, one JSON line per event, to "attribution-events.jsonl" in the
// persistent data folder, so that a developer can see what a phone would have reported.
class AttributionEventLog {
public:
    static constexpr const char* fileName = "attribution-events.jsonl";

    static void Publish(const AttributionEvent& event);
    // An ad impression record of the ad mediation service, passed on unchanged.
    static void ForwardAdImpression(const nlohmann::json& impression);

    // Everything published in this run, in order.
    static const std::vector<AttributionEvent>& Published() { return published_; }
    static const std::vector<nlohmann::json>& Impressions() { return impressions_; }
    static std::filesystem::path FilePath();

private:
    static void Append(const nlohmann::ordered_json& line);

    static inline std::vector<AttributionEvent> published_;
    static inline std::vector<nlohmann::json> impressions_;
    static inline StaticReset reset_{[] {
        published_.clear();
        impressions_.clear();
    }};
};

} // namespace sp
