#pragma once

#include "analytics/EventObject.h"

namespace sp {

// "app.start.system": who is playing, on what.
struct TrackUserEvent : EventObject {
    std::string advertiser_id;
    std::string device_model;
    std::string device_name;
    std::string language;
    std::string build_version;
    std::string location;

    std::string ToJson() const override { return Write(*this); }

    template <class S, class V> static void Fields(S& s, V& v) {
        EventObject::Fields(s, v);
        v("advertiser_id", s.advertiser_id);
        v("device_model", s.device_model);
        v("device_name", s.device_name);
        v("language", s.language);
        v("build_version", s.build_version);
        v("location", s.location);
    }
};

} // namespace sp
