#pragma once

#include "platform/InstallAttribution.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace sp::test {

// What the game told the install-attribution service, in order, as readable records.
struct AttributionRecord {
    std::string kind; // "named", "detail" or a predefined kind's name
    std::string name;
    std::vector<std::string> texts;
    std::optional<double> value;

    static AttributionRecord Named(std::string n) { return {"named", std::move(n), {}, {}}; }
    static AttributionRecord Detail(std::string n, std::string a, std::string b, std::string c) {
        return {"detail", std::move(n), {std::move(a), std::move(b), std::move(c)}, {}};
    }
    static AttributionRecord Of(const PredefinedAttributionEvent& e) {
        return {PredefinedAttributionEvent::KindName(e.kind), "", e.texts, e.value};
    }
    bool operator==(const AttributionRecord&) const = default;
};

inline void PrintTo(const AttributionRecord& r, std::ostream* os) {
    *os << r.kind << "(" << r.name;
    for (auto& t : r.texts)
        *os << ", \"" << t << "\"";
    if (r.value) *os << ", " << *r.value;
    *os << ")";
}

// An attribution service that answers the player id when the test says so and the advertising
// id at once, and records every event.
class RecordingAttribution : public InstallAttribution {
public:
    void GetAttribution(std::function<void(const std::string&)> onSuccess, Failure) override {
        attributionAsked = std::move(onSuccess);
    }
    void GetAdvertisingId(std::function<void(const std::string&)> onSuccess, Failure) override {
        onSuccess("gaid-0001");
    }
    void SetMediationLinkListener(std::function<void()>) override {}
    void PublishEvent(const std::string& name) override {
        published.push_back(AttributionRecord::Named(name));
    }
    void PublishDetailEvent(const std::string& name, const std::string& category, const std::string& element,
                            const std::string& action) override {
        published.push_back(AttributionRecord::Detail(name, category, element, action));
    }
    void PublishPredefinedEvent(const PredefinedAttributionEvent& event) override {
        published.push_back(AttributionRecord::Of(event));
    }
    void ForwardAdImpression(const std::string& impressionJson) override {
        impressions.push_back(impressionJson);
    }

    std::function<void(const std::string&)> attributionAsked;
    std::vector<AttributionRecord> published;
    std::vector<std::string> impressions;
};

} // namespace sp::test
