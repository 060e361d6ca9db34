#include "platform/LocalDeviceNotifications.h"

#include "platform/AtomicFileWriter.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/StorageFolders.h"
#include "platform/WorkerPool.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ctime>
#include <mutex>
#include <optional>
#include <utility>

namespace sp {

struct LocalDeviceNotifications::FileState {
    std::mutex textMutex, fileMutex;
    std::optional<std::pair<std::filesystem::path, std::string>> waiting; // the newest record
};

LocalDeviceNotifications::LocalDeviceNotifications() : LocalDeviceNotifications(Options{}) {}

LocalDeviceNotifications::LocalDeviceNotifications(Options options)
    : options_(options), file_(std::make_shared<FileState>()) {}

void LocalDeviceNotifications::RegisterChannel(const Channel& channel) {
    auto same = std::find_if(channels_.begin(), channels_.end(),
                             [&](const Channel& c) { return c.id == channel.id; });
    if (same != channels_.end())
        *same = channel;
    else
        channels_.push_back(channel);
    Record();
}

int LocalDeviceNotifications::SendNotification(const Notification& notification,
                                               const std::string& channelId) {
    int id = nextId_++;
    pending_.push_back({id, channelId, notification});
    Record();
    return id;
}

void LocalDeviceNotifications::CancelAllNotifications() {
    pending_.clear();
    Record();
}

DateTime LocalDeviceNotifications::ToLocalTime(DateTime utc) const {
    if (options_.utcOffset) return utc + *options_.utcOffset;
    std::time_t seconds =
        static_cast<std::time_t>((utc - DateTime::UnixEpoch()).ticks / TimeSpan::TicksPerSecond);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return utc;
    return utc + TimeSpan::FromSeconds(static_cast<double>(local.tm_gmtoff));
}

namespace {

// "2026-03-12T09:00:00.000": a local date-time, without a zone.
std::string LocalText(DateTime local) {
    std::string text = local.ToIso8601();
    if (!text.empty() && text.back() == 'Z') text.pop_back();
    return text;
}

} // namespace

std::string LocalDeviceNotifications::RecordText() const {
    nlohmann::ordered_json channels = nlohmann::ordered_json::array();
    for (const Channel& c : channels_)
        channels.push_back(
            {{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
    nlohmann::ordered_json notifications = nlohmann::ordered_json::array();
    for (const Pending& p : pending_)
        notifications.push_back({{"id", p.id},
                                 {"channel", p.channelId},
                                 {"title", p.notification.title},
                                 {"text", p.notification.text},
                                 {"smallIcon", p.notification.smallIcon},
                                 {"largeIcon", p.notification.largeIcon},
                                 {"fireTime", LocalText(p.notification.fireTime)}});
    return nlohmann::ordered_json{{"channels", channels}, {"notifications", notifications}}.dump(2);
}

void LocalDeviceNotifications::Record() {
    std::filesystem::path path = StorageFolders::Current().persistentData / FileName;
    {
        std::lock_guard lock(file_->textMutex);
        file_->waiting.emplace(std::move(path), RecordText());
    }
    std::shared_ptr<MainThreadQueue> mainThread =
        Engine::HasCurrent() ? Engine::Current().MainThread() : std::shared_ptr<MainThreadQueue>();
    // The workers run jobs side by side: each job writes the newest record, if one is waiting.
    WorkerPool::Shared().Run([state = file_, mainThread] {
        std::lock_guard holdFile(state->fileMutex);
        std::optional<std::pair<std::filesystem::path, std::string>> record;
        {
            std::lock_guard lock(state->textMutex);
            record.swap(state->waiting);
        }
        if (!record) return;
        auto& [path, text] = *record;
        // The ticket is taken while holding the file, so the writes reach it in ticket order.
        bool written = AtomicFileWriter::Write(path, text + '\n', AtomicFileWriter::NextTicket());
        if (!written && mainThread)
            mainThread->Post(
                [path] { Log::Warning("Could not record the notifications in " + path.string()); });
    });
}

} // namespace sp
