#include "platform/LocalInstallAttribution.h"

#include "platform/AtomicFileWriter.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/StorageFolders.h"
#include "platform/Uuid.h"
#include "platform/WorkerPool.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace sp {

LocalInstallAttribution::LocalInstallAttribution() : LocalInstallAttribution(Options{}) {}

LocalInstallAttribution::LocalInstallAttribution(Options options) : options_(options) {}

LocalInstallAttribution::Identity LocalInstallAttribution::LoadOrCreate(const std::filesystem::path& file,
                                                                        const Identity& candidate) {
    std::optional<std::string> text;
    try {
        text = Resources::ReadFile(file);
    } catch (const std::exception&) {
        // unreadable counts as missing
    }
    if (text) {
        auto j = nlohmann::json::parse(*text, nullptr, false);
        auto textOf = [&](const char* key) {
            auto it = j.is_object() ? j.find(key) : j.end();
            return j.is_object() && it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        Identity kept{textOf("userId"), textOf("advertisingId")};
        if (Uuid::IsCanonical(kept.userId) && Uuid::IsCanonical(kept.advertisingId)) return kept;
    }
    // Missing or damaged: a new identity, written whole so that a crash leaves no half file.
    std::string record =
        nlohmann::json{{"userId", candidate.userId}, {"advertisingId", candidate.advertisingId}}.dump();
    if (!AtomicFileWriter::Write(file, record, AtomicFileWriter::NextTicket()))
        throw std::runtime_error("cannot write " + file.string());
    return candidate;
}

void LocalInstallAttribution::WithIdentity(std::function<void(const Identity*, const std::string&)> use) {
    if (!state_->identity.Valid()) {
        Random& random = Engine::Current().random();
        Identity candidate{Uuid::NewV4(random), Uuid::NewV4(random)};
        std::filesystem::path file = StorageFolders::Current().persistentData / IdentityFileName;
        state_->identity =
            WorkerPool::Shared().RunAsync([file, candidate] { return LoadOrCreate(file, candidate); });
    }
    // Answers always come in a later frame, also when the identity is known already.
    auto deliver = [](Async<Identity> a,
                      std::function<void(const Identity*, const std::string&)> use) -> Async<void> {
        if (a.IsDone()) co_await NextFrame();
        std::string error;
        std::optional<Identity> id;
        try {
            id = co_await a;
        } catch (const std::exception& e) {
            error = e.what();
        }
        use(id ? &*id : nullptr, error);
    };
    deliver(state_->identity, std::move(use));
}

void LocalInstallAttribution::GetAttribution(std::function<void(const std::string&)> onSuccess,
                                             Failure onError) {
    std::shared_ptr<State> state = state_;
    WithIdentity([state, onSuccess, onError](const Identity* id, const std::string& error) {
        if (!id) {
            onError(error);
            return;
        }
        onSuccess(id->userId);
        if (!state->attributed) {
            state->attributed = true;
            if (state->mediationListener) state->mediationListener();
        }
    });
}

void LocalInstallAttribution::GetAdvertisingId(std::function<void(const std::string&)> onSuccess,
                                               Failure onError) {
    if (!options_.advertisingIdAvailable) {
        Engine::Current().PostToMainThread(
            [onError] { onError("advertising id not available on this device"); });
        return;
    }
    WithIdentity([onSuccess, onError](const Identity* id, const std::string& error) {
        if (id)
            onSuccess(id->advertisingId);
        else
            onError(error);
    });
}

void LocalInstallAttribution::SetMediationLinkListener(std::function<void()> onReady) {
    state_->mediationListener = std::move(onReady);
    if (state_->attributed && state_->mediationListener)
        Engine::Current().PostToMainThread(state_->mediationListener);
}

void LocalInstallAttribution::PublishEvent(const std::string& name) {
    AppendEvent(nlohmann::json{{"name", name}}.dump());
}

void LocalInstallAttribution::PublishDetailEvent(const std::string& name, const std::string& category,
                                                 const std::string& element, const std::string& action) {
    AppendEvent(
        nlohmann::json{{"name", name}, {"category", category}, {"element", element}, {"action", action}}
            .dump());
}

void LocalInstallAttribution::PublishPredefinedEvent(const PredefinedAttributionEvent& event) {
    nlohmann::json line{{"kind", PredefinedAttributionEvent::KindName(event.kind)}, {"texts", event.texts}};
    if (event.value) line["value"] = *event.value;
    AppendEvent(line.dump());
}

void LocalInstallAttribution::ForwardAdImpression(const std::string& impressionJson) {
    nlohmann::json impression = nlohmann::json::parse(impressionJson, nullptr, false);
    if (impression.is_discarded()) impression = impressionJson; // kept as it came, as text
    AppendEvent(nlohmann::json{{"kind", "ad_impression"}, {"impression", impression}}.dump());
}

namespace {

// Lines waiting for the file, in the order they were published. The workers run jobs side by
// side, so each job writes whatever is waiting, oldest first, while it holds the file.
struct EventJournal {
    std::mutex queueMutex, fileMutex;
    std::vector<std::pair<std::filesystem::path, std::string>> waiting;
};

EventJournal& Journal() {
    static EventJournal journal;
    return journal;
}

} // namespace

void LocalInstallAttribution::AppendEvent(std::string line) {
    std::filesystem::path file = StorageFolders::Current().persistentData / EventsFileName;
    {
        std::lock_guard lock(Journal().queueMutex);
        Journal().waiting.emplace_back(std::move(file), std::move(line));
    }
    WorkerPool::Shared().Run([] {
        EventJournal& journal = Journal();
        std::lock_guard holdFile(journal.fileMutex);
        std::vector<std::pair<std::filesystem::path, std::string>> lines;
        {
            std::lock_guard lock(journal.queueMutex);
            lines.swap(journal.waiting);
        }
        std::ofstream out;
        const std::filesystem::path* openPath = nullptr;
        for (auto& [path, text] : lines) {
            if (!openPath || *openPath != path) { // one stream per run of lines to the same file
                out.close();
                out.clear();
                out.open(path, std::ios::app);
                openPath = &path;
            }
            out << text << '\n';
        }
    });
}

} // namespace sp
