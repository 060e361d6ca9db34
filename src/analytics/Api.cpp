#include "analytics/Api.h"

#include "analytics/EventContainer.h"
#include "analytics/EventFileBackup.h"
#include "analytics/PostEventsResult.h"
#include "core/GameSettings.h"
#include "core/ListExtensions.h"
#include "core/TimerUtility.h"
#include "persistence/LocalFilePathAssistant.h"
#include "platform/AtomicFileWriter.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Uuid.h"
#include "platform/http/HttpTransport.h"

#include <nlohmann/json.hpp>

namespace sp {

namespace {

// A queued text that the service can take: a JSON object. Anything else in a parked file would
// make its whole batch fail again and again.
bool IsEventText(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string::npos && text[first] == '{' && nlohmann::json::accept(text);
}

// The parked events in a backup file's text; absent (with the reason) when the text is not one.
std::optional<std::vector<std::string>> ParseBackup(const std::string& text, std::string& reason,
                                                    size_t& dropped) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        reason = "not JSON";
        return std::nullopt;
    }
    if (!j.is_object()) {
        reason = "not a JSON object";
        return std::nullopt;
    }
    std::vector<std::string> events;
    auto it = j.find("e");
    if (it == j.end() || it->is_null()) return events;
    if (!it->is_array()) {
        reason = "its event list is not a list";
        return std::nullopt;
    }
    for (auto& e : *it) {
        if (e.is_string() && IsEventText(e.get_ref<const std::string&>()))
            events.push_back(e.get<std::string>());
        else
            ++dropped;
    }
    return events;
}

// What the parked-queue file holds: its events, or the reason it is not a backup (absent events).
struct ParkedFile {
    std::optional<std::vector<std::string>> events;
    std::string reason;
    size_t dropped = 0; // damaged events left out
};

// The parked-queue file read and parsed; nothing when there is none or it cannot be read (an
// empty file is removed by the loader).
std::optional<ParkedFile> LoadParkedFile(const std::filesystem::path& path) {
    auto text = LocalFilePathAssistant::LoadFromPath(path, "");
    if (!text) return std::nullopt;
    ParkedFile parked;
    parked.events = ParseBackup(*text, parked.reason, parked.dropped);
    return parked;
}

} // namespace

Api::Settings Api::Settings::FromGameSettings() {
    const GameSettings& g = GameSettings::Current();
    Settings s;
    s.host = g.events.host;
    s.applicationId = g.events.applicationId;
    s.authorizationKey = g.events.authorizationKey;
    s.appVersion = g.app.version;
    s.packageId = g.app.packageId;
    return s;
}

std::shared_ptr<Api> Api::Create(Settings settings) {
    uint64_t seed = Engine::Current().random().NextU64();
    return std::shared_ptr<Api>(new Api(std::move(settings), seed));
}

std::shared_ptr<Api> Api::CreateResumed(Settings settings) {
    std::shared_ptr<Api> api = Create(std::move(settings));
    api->OnPause(false); // finishes at once: nothing else holds the new client's queue
    return api;
}

Api::Api(Settings settings, uint64_t seed)
    : settings_(std::move(settings)), uuidRandom_(seed), pauseTime_(DateTime::FromTicks(0)) {
    std::string host = settings_.host;
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    serviceAddress_ = host + "/live/applications/" + settings_.applicationId + "/events";
}

DateTime Api::Now() {
    return Engine::Current().clock().UtcNow();
}

double Api::Seconds() {
    return Engine::Current().clock().MonotonicSeconds();
}

std::filesystem::path Api::BackupPath() {
    auto path = LocalFilePathAssistant::GetFullPath(fileName, LocalFilePathAssistant::FilePath::CacheFolder);
    return path ? *path : std::filesystem::path(std::string(fileName) + ".dat");
}

std::string Api::EventText(const std::string& eventId, EventType type, const std::string& eventName,
                           int64_t timestamp, const std::string& appVersion, const std::string& dataJson) {
    EventContainer container;
    container.event_id = eventId;
    container.event_type = EventTypeName(type);
    container.event_name = eventName;
    container.event_timestamp = timestamp;
    container.app_version = appVersion;
    std::string text = JsonTextWriter::Write(container, 192 + dataJson.size());
    text.pop_back(); // the closing brace: event_data goes in as the last member
    text += ",\"event_data\":";
    text += dataJson;
    text += '}';
    return text;
}

std::string Api::BatchBody(const std::vector<std::string>& batch) {
    size_t size = 13;
    for (auto& t : batch)
        size += t.size() + 1;
    std::string body;
    body.reserve(size);
    body += "{\"events\":[";
    for (size_t i = 0; i < batch.size(); ++i) {
        if (i > 0) body += ',';
        body += batch[i];
    }
    body += "]}";
    return body;
}

Async<void> Api::AddEvent(std::string eventName, EventType type, std::unique_ptr<EventObject> eventData) {
    if (!isInitialized_) {
        Log::Error("Event triggered too soon");
        co_return;
    }
    auto self = shared_from_this();
    auto guard = co_await eventCacheSemaphore_.Lock();
    eventData->user_id = userId_.value_or(std::string());
    eventData->session_id = sessionId_;
    eventCache_.push_back(EventText(Uuid::NewV4(uuidRandom_), type, eventName,
                                    TimerUtility::ConvertToTimestamp(Now()), settings_.appVersion,
                                    eventData->ToJson()));
}

void Api::Tick() {
    if (!isInitialized_ || flushingEventsSemaphore_.IsLocked() || Seconds() < nextUpload_) return;
    Flush();
}

Async<void> Api::Flush() {
    auto self = shared_from_this();
    auto flushing = co_await flushingEventsSemaphore_.Lock();
    std::vector<std::vector<std::string>> batches;
    if (!eventCache_.empty()) {
        auto guard = co_await eventCacheSemaphore_.Lock();
        batches = ListExtensions::ChunkBy(std::move(eventCache_), maxEvents);
        eventCache_.clear();
    }
    for (auto& batch : batches) {
        bool sent = co_await SendBatch(batch);
        if (sent) continue;
        auto guard = co_await eventCacheSemaphore_.Lock();
        eventCache_.insert(eventCache_.end(), std::make_move_iterator(batch.begin()),
                           std::make_move_iterator(batch.end()));
    }
    nextUpload_ = Seconds() + minUploadDelaySeconds;
}

Async<bool> Api::SendBatch(std::vector<std::string> batch) {
    if (batch.size() <= minEventCountToSend) co_return true;
    auto self = shared_from_this();
    HttpRequest request;
    request.method = "POST";
    request.url = serviceAddress_;
    request.headers = {{"Content-Type", "application/json"},
                       {"Accept", "application/json"},
                       {"Version", settings_.appVersion},
                       {"Authorization", settings_.authorizationKey}};
    request.body = BatchBody(batch);
    request.timeoutSeconds = requestTimeoutSeconds;
    Log::Info("[Online] Setting app id: " + settings_.packageId);
    HttpResponse response;
    try {
        response = co_await HttpTransport::Current().Send(std::move(request));
    } catch (const std::exception& e) {
        response.status = 0; // a transport that failed instead of answering: the batch is kept
        response.error = e.what();
    }
    if (response.status != 200) {
        Log::Error("Api call [" + std::string(resultTypeName) + "]: " + std::to_string(response.status));
        co_return false;
    }
    try {
        (void)nlohmann::json::parse(response.body).get<PostEventsResult>();
    } catch (const std::exception& e) {
        Log::Warning(std::string("Event service answer not understood: ") + e.what());
    }
    co_return true;
}

Async<void> Api::OnPause(bool paused) {
    auto self = shared_from_this();
    if (!paused) isInitialized_ = true;
    DateTime now = Now();
    if (paused) {
        pauseTime_ = now;
    } else if (now - pauseTime_ > sessionGraceTime) {
        sessionId_ = Uuid::NewV4(uuidRandom_);
    }
    auto guard = co_await eventCacheSemaphore_.Lock();
    if (paused) {
        if (!eventCache_.empty()) ParkQueue();
    } else {
        RestoreQueue();
    }
}

void Api::ParkQueue() {
    std::filesystem::path path = BackupPath();
    EventFileBackup backup;
    // Events parked by an earlier pause that no resume took back (the queue was not empty then)
    // stay in front of the newer ones instead of being overwritten.
    if (auto parked = LoadParkedFile(path)) {
        if (parked->events)
            backup.e = std::move(*parked->events);
        else
            Log::Error("Event backup " + path.filename().string() + " is damaged (" + parked->reason +
                       "); replaced");
    }
    backup.e.insert(backup.e.end(), eventCache_.begin(), eventCache_.end());
    std::string text = JsonTextWriter::Write(backup, 64 + backup.e.size() * 400);
    if (!AtomicFileWriter::Write(path, text, AtomicFileWriter::NextTicket())) {
        Log::Error("Event backup could not be written; " + std::to_string(eventCache_.size()) +
                   " events stay in memory");
        return;
    }
    eventCache_.clear();
}

void Api::RestoreQueue() {
    if (!eventCache_.empty()) {
        Log::Error("No way!");
        return;
    }
    std::filesystem::path path = BackupPath();
    auto parked = LoadParkedFile(path);
    if (!parked) return;
    AtomicFileWriter::Remove(path);
    if (!parked->events) {
        Log::Error("Event backup " + path.filename().string() + " is damaged (" + parked->reason +
                   "); deleted");
        return;
    }
    if (parked->dropped > 0)
        Log::Warning("Event backup " + path.filename().string() + ": " + std::to_string(parked->dropped) +
                     " damaged events dropped");
    eventCache_ = std::move(*parked->events);
}

} // namespace sp
