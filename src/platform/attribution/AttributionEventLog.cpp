#include "platform/attribution/AttributionEventLog.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/StorageFolders.h"

#include <fstream>

namespace sp {

const char* AttributionEventKindName(AttributionEvent::Kind kind) {
    switch (kind) {
    case AttributionEvent::Kind::Named:
        return "named";
    case AttributionEvent::Kind::Detail:
        return "detail";
    case AttributionEvent::Kind::ResourceGained:
        return "resource_gained";
    case AttributionEvent::Kind::ResourceSpent:
        return "resource_spent";
    case AttributionEvent::Kind::RewardedAdClick:
        return "rewarded_ad_click";
    case AttributionEvent::Kind::RewardedAdShow:
        return "rewarded_ad_show";
    case AttributionEvent::Kind::RewardedAdClose:
        return "rewarded_ad_close";
    case AttributionEvent::Kind::OfferwallShown:
        return "offerwall_shown";
    case AttributionEvent::Kind::LevelStart:
        return "level_start";
    }
    return "named";
}

std::filesystem::path AttributionEventLog::FilePath() {
    return StorageFolders::Current().persistentData / fileName;
}

namespace {
std::string Stamp() {
    return Engine::HasCurrent() ? Engine::Current().clock().UtcNow().ToIso8601() : std::string();
}
} // namespace

void AttributionEventLog::Publish(const AttributionEvent& event) {
    published_.push_back(event);
    nlohmann::ordered_json line;
    line["at"] = Stamp();
    line["kind"] = AttributionEventKindName(event.kind);
    if (!event.name.empty()) line["name"] = event.name;
    line["texts"] = event.texts;
    if (event.value) line["value"] = *event.value;
    Append(line);
}

void AttributionEventLog::ForwardAdImpression(const nlohmann::json& impression) {
    impressions_.push_back(impression);
    nlohmann::ordered_json line;
    line["at"] = Stamp();
    line["kind"] = "ad_impression";
    line["impression"] = nlohmann::ordered_json::parse(impression.dump());
    Append(line);
}

void AttributionEventLog::Append(const nlohmann::ordered_json& line) {
    std::filesystem::path path = FilePath();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (!out) {
        Log::Warning("Attribution events cannot be recorded to " + path.filename().string());
        return;
    }
    out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

} // namespace sp
