#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sp {

// One of the install-attribution service's own kinds of event, with its dimension texts in
// order and, for the resource kinds, the amount.
struct PredefinedAttributionEvent {
    enum class Kind {
        ResourceGained,
        ResourceSpent,
        RewardedAdClick,
        RewardedAdShow,
        RewardedAdClose,
        OfferwallShown,
        LevelStart,
    };

    Kind kind = Kind::ResourceGained;
    std::vector<std::string> texts;
    std::optional<double> value;

    static PredefinedAttributionEvent Make(Kind kind, std::vector<std::string> texts,
                                           std::optional<double> value = std::nullopt) {
        return {kind, std::move(texts), value};
    }
    // "resource_gained", "resource_spent", "rewarded_ad_click", ...
    static const char* KindName(Kind kind) {
        switch (kind) {
        case Kind::ResourceGained:
            return "resource_gained";
        case Kind::ResourceSpent:
            return "resource_spent";
        case Kind::RewardedAdClick:
            return "rewarded_ad_click";
        case Kind::RewardedAdShow:
            return "rewarded_ad_show";
        case Kind::RewardedAdClose:
            return "rewarded_ad_close";
        case Kind::OfferwallShown:
            return "offerwall_shown";
        case Kind::LevelStart:
            return "level_start";
        }
        return "resource_gained";
    }

    bool operator==(const PredefinedAttributionEvent&) const = default;
};

} // namespace sp
