#pragma once

#include <cstdint>
#include <string>

namespace sp {

// The envelope of one analytics event. Its members are written in this order; the event's data
// ("event_data") is not one of them: the client appends it as the last member by hand.
struct EventContainer {
    std::string event_version = "1.0.0";
    std::string event_id;
    std::string event_type;
    std::string event_name;
    int64_t event_timestamp = 0; // Unix seconds (UTC) when the event was queued
    std::string app_version;

    template <class S, class V> static void Fields(S& s, V& v) {
        v("event_version", s.event_version);
        v("event_id", s.event_id);
        v("event_type", s.event_type);
        v("event_name", s.event_name);
        v("event_timestamp", s.event_timestamp);
        v("app_version", s.app_version);
    }
};

} // namespace sp
