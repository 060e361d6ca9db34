#pragma once

#include "platform/Async.h"
#include "platform/InstallAttribution.h"

#include <filesystem>
#include <vector>

namespace sp {

// The desktop's install attribution: the player id and the advertising id are random UUIDs made
// on first use and kept in the file "attribution.json" of the persistent data folder; events are
// appended, one JSON object a line, to "attribution-events.jsonl" there. File work runs on the
// worker threads. The link to the ad mediation service is ready once the attribution answered.
class LocalInstallAttribution : public InstallAttribution {
public:
    struct Options {
        bool advertisingIdAvailable = true; // false: the advertising-id request fails (tracking limited)
    };

    LocalInstallAttribution();
    explicit LocalInstallAttribution(Options options);

    void GetAttribution(std::function<void(const std::string& userId)> onSuccess, Failure onError) override;
    void GetAdvertisingId(std::function<void(const std::string& advertisingId)> onSuccess,
                          Failure onError) override;
    void SetMediationLinkListener(std::function<void()> onReady) override;
    void PublishEvent(const std::string& name) override;
    void PublishDetailEvent(const std::string& name, const std::string& category, const std::string& element,
                            const std::string& action) override;
    void PublishPredefinedEvent(const PredefinedAttributionEvent& event) override;
    void ForwardAdImpression(const std::string& impressionJson) override;

    static constexpr const char* IdentityFileName = "attribution.json";
    static constexpr const char* EventsFileName = "attribution-events.jsonl";

    struct Identity {
        std::string userId;
        std::string advertisingId;
    };
    // Reads the identity file, or writes a new one from the candidates (worker thread).
    static Identity LoadOrCreate(const std::filesystem::path& file, const Identity& candidate);

private:
    // What the answers change; shared with the answers on their way, so that they may arrive
    // after this object is gone.
    struct State {
        Async<Identity> identity; // loaded once, on first use
        std::function<void()> mediationListener;
        bool attributed = false;
    };

    void WithIdentity(std::function<void(const Identity*, const std::string& error)> use);
    void AppendEvent(std::string line);

    Options options_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace sp
