#pragma once

#include <string>

namespace sp {

// The kind of an analytics event. The name travels on the wire, not the number.
enum class EventType {
    test_event = 0,
    monetization = 1,
    game_specific = 2,
    core_platform = 3,
    ftue = 4,
};

inline const char* EventTypeName(EventType type) {
    switch (type) {
    case EventType::test_event:
        return "test_event";
    case EventType::monetization:
        return "monetization";
    case EventType::game_specific:
        return "game_specific";
    case EventType::core_platform:
        return "core_platform";
    case EventType::ftue:
        return "ftue";
    }
    return "test_event";
}

} // namespace sp
