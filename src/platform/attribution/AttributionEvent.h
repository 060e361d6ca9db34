#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sp {

// One event for the install-attribution service: a plain named event, a named event with three
// dimension texts, or one of the service's predefined kinds with its texts (and a value).
struct AttributionEvent {
    enum class Kind {
        Named,
        Detail,
        ResourceGained,
        ResourceSpent,
        RewardedAdClick,
        RewardedAdShow,
        RewardedAdClose,
        OfferwallShown,
        LevelStart,
    };

    Kind kind = Kind::Named;
    std::string name;               // Named and Detail only
    std::vector<std::string> texts; // the dimensions, in order
    std::optional<double> value;    // resource events

    static AttributionEvent Named(std::string name) { return {Kind::Named, std::move(name), {}, {}}; }
    static AttributionEvent Detail(std::string name, std::string d1, std::string d2, std::string d3) {
        return {Kind::Detail, std::move(name), {std::move(d1), std::move(d2), std::move(d3)}, {}};
    }
    static AttributionEvent Predefined(Kind kind, std::vector<std::string> texts,
                                       std::optional<double> value = std::nullopt) {
        return {kind, {}, std::move(texts), value};
    }

    bool operator==(const AttributionEvent&) const = default;
};

// "named", "detail", "resource_gained", ...
const char* AttributionEventKindName(AttributionEvent::Kind kind);

} // namespace sp
