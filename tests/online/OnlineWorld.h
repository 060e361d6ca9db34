#pragma once

#include "analytics/TrackingManager.h"
#include "online/LoopbackBackend.h"
#include "online/OnlineManager.h"
#include "online/OnlineSdk.h"
#include "online/PlayerProfileManager.h"
#include "persistence/SaveManager.h"
#include "platform/FixedReachability.h"
#include "platform/LocalInstallAttribution.h"
#include "platform/Uuid.h"

#include <fstream>

namespace sp::test {

// The game's online managers against the reference backend on loopback. The player's ids are
// known before start (written where the attribution stand-in keeps them), so the test can fill
// the backend for this player first.
class OnlineWorld : public LoopbackWorld {
public:
    explicit OnlineWorld(std::function<void(backend::BackendSettings&)> adjustBackend = {})
        : LoopbackWorld(std::move(adjustBackend)) {
        playerId = Uuid::NewV4(random);
        advertisingId = Uuid::NewV4(random);
        std::ofstream(StorageFolders::Current().persistentData / LocalInstallAttribution::IdentityFileName)
            << nlohmann::json{{"userId", playerId}, {"advertisingId", advertisingId}}.dump();
        NetworkReachability::Install(network);
    }

    // The managers of the start scene that the online start-up works with.
    void SpawnManagers() {
        Spawn<SaveManager>("SaveManager");
        Spawn<TrackingManager>("TrackingManager");
        Spawn<OnlineManager>("OnlineManager");
        Spawn<PlayerProfileManager>("PlayerProfileManager");
    }
    OnlineManager& Online() { return *OnlineManager::instanceOrNull(); }
    // Starts everything and runs until the start-up has finished.
    bool Boot() {
        SpawnManagers();
        return RunUntilOnline([this] { return Online().isInitialized(); }, 600);
    }
    SaveObject* Save() {
        return SaveManager::instanceOrNull() ? SaveManager::instanceOrNull()->saveObject() : nullptr;
    }
    std::optional<nlohmann::json> StoredProfile() {
        auto text = server->store().LoadProfile(playerId);
        if (!text) return std::nullopt;
        return nlohmann::json::parse(*text);
    }
    // A frame task of the test's own, on a root object.
    TaskHandle Start(FrameTask task) {
        return Spawn("TestTasks")->AddComponent<Runner>()->StartTask(std::move(task));
    }

    std::string playerId, advertisingId;
    std::shared_ptr<FixedReachability> network = std::make_shared<FixedReachability>();

private:
    class Runner : public Component {};
};

} // namespace sp::test
