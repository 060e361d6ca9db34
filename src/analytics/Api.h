#pragma once

#include "analytics/EventObject.h"
#include "analytics/EventType.h"
#include "platform/Async.h"
#include "platform/DateTime.h"
#include "platform/Random.h"

#include <concepts>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sp {

// The client of the in-house event-ingestion service. Each event is queued as finished JSON
// text; the queue goes out in batches of at most 400 events, at least 5 seconds apart, driven by
// the owner's frame tick. A batch that fails goes back to the end of the queue and is sent again
// at a later flush. The session id changes after 15 minutes in the background. While the app is
// paused the queue is parked in "fsoc.dat" in the cache folder.
//
// The owner forwards the frame tick and every pause and resume notification, including one
// resume right after start: until that first resume, events are dropped.
//
// Always held by a shared pointer: a flush in flight keeps the client alive until it ends.
class Api : public std::enable_shared_from_this<Api> {
public:
    // Where the events go. The address and the key are secrets of the build: never logged.
    struct Settings {
        std::string host; // scheme, host and port, no path
        std::string applicationId;
        std::string authorizationKey;
        std::string appVersion;
        std::string packageId;

        // From the game's settings (in embedded play the app has set the events host to the
        // in-process backend before the managers start).
        static Settings FromGameSettings();
    };

    static constexpr const char* libVersion = "1.0.0";
    static constexpr const char* fileName = "fsoc";
    static constexpr size_t maxEvents = 400;
    static constexpr size_t minEventCountToSend = 0;
    static constexpr int requestTimeoutSeconds = 15;
    static constexpr double minUploadDelaySeconds = 5.0;
    static constexpr TimeSpan sessionGraceTime = TimeSpan::FromMinutes(15);
    // The answer's full type name, as the failure log line names it.
    static constexpr const char* resultTypeName = "Velloran.PostEventsResult";

    // Needs the running engine (its clock; its random source seeds the event ids).
    static std::shared_ptr<Api> Create(Settings settings);
    // Create followed by the first resume, for an owner whose engine sends none at start.
    static std::shared_ptr<Api> CreateResumed(Settings settings);
    Api(const Api&) = delete;
    Api& operator=(const Api&) = delete;

    void SetUserId(std::string userId) { userId_ = std::move(userId); }

    // Queues one event: the record gets the player and session ids and is wrapped in its
    // envelope. Before the first resume the event is dropped with the error "Event triggered too
    // soon".
    Async<void> AddEvent(std::string eventName, EventType type, std::unique_ptr<EventObject> eventData);
    template <class R>
    requires std::derived_from<R, EventObject> Async<void> AddEvent(std::string eventName, EventType type,
                                                                    R eventData) {
        std::unique_ptr<EventObject> data = std::make_unique<R>(std::move(eventData));
        return AddEvent(std::move(eventName), type, std::move(data));
    }

    // Every frame: starts a flush when initialised, none is running and its time has come.
    void Tick();
    // Pause (true) and resume (false): session id, parking and restoring the queue.
    Async<void> OnPause(bool paused);
    // Sends everything queued, batch by batch; failed batches go back to the queue.
    Async<void> Flush();

    bool isInitialized() const { return isInitialized_; }
    const std::optional<std::string>& userId() const { return userId_; }
    const std::string& sessionId() const { return sessionId_; }
    const std::vector<std::string>& eventCache() const { return eventCache_; }
    // Earliest time of the next flush, on the device's monotonic clock (a wall clock set back
    // must not hold the events back).
    double nextUpload() const { return nextUpload_; }
    bool isFlushing() const { return flushingEventsSemaphore_.IsLocked(); }
    // The parked-queue file: "fsoc.dat" in the cache folder.
    static std::filesystem::path BackupPath();

    // The envelope text of one event: the container's members, then "event_data" last.
    static std::string EventText(const std::string& eventId, EventType type, const std::string& eventName,
                                 int64_t timestamp, const std::string& appVersion,
                                 const std::string& dataJson);
    // {"events":[text,text,...]}
    static std::string BatchBody(const std::vector<std::string>& batch);

private:
    explicit Api(Settings settings, uint64_t seed);

    Async<bool> SendBatch(std::vector<std::string> batch);
    void ParkQueue();
    void RestoreQueue();
    static DateTime Now();   // UTC
    static double Seconds(); // monotonic

    Settings settings_;
    std::string serviceAddress_;
    Random uuidRandom_; // a source of its own (seeded from the game's once): ids never shift game draws

    bool isInitialized_ = false;
    std::optional<std::string> userId_;
    std::string sessionId_;
    DateTime pauseTime_{};
    std::vector<std::string> eventCache_;
    AsyncLock eventCacheSemaphore_;
    AsyncLock flushingEventsSemaphore_;
    double nextUpload_ = -1e300;
};

} // namespace sp
