#pragma once

#include "analytics/EventResult.h"

#include <cstdint>
#include <vector>

namespace sp {

// The ingestion service's answer to a batch. Only its arrival matters: per-event failures are
// not sent again.
struct PostEventsResult {
    int32_t Total = 0;
    int32_t FailedTotalCount = 0;
    std::vector<EventResult> Events;
};

inline void from_json(const nlohmann::json& j, PostEventsResult& r) {
    json_fields::Read(j, "Total", r.Total);
    json_fields::Read(j, "FailedTotalCount", r.FailedTotalCount);
    json_fields::Read(j, "Events", r.Events);
}

} // namespace sp
