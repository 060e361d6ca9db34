#pragma once

#include "core/PersistentComponent.h"
#include "persistence/CommonSaveController.h"
#include "platform/StaticState.h"

#include <memory>
#include <vector>

namespace sp {

// One feature's save manager: waits for the configuration, the save and the inventory, binds
// the feature's record through its controller, unlocks and discovers the feature when it is
// available from the start, and runs the daily reset. Subclasses keep their own static instance
// (FeatureSaveManager does both).
class CommonSaveManager : public PersistentComponent {
public:
    bool startAvailable = true;    // unlocked from the start (set per scene object)
    bool isSilentDiscover = false; // read by the unlock flow (set per scene object)
    std::unique_ptr<CommonSaveController> controller;

    bool isLoaded() const { return controller && controller->isLoaded() && loadFinished_; }

    bool HaveFeature() const;
    void SetHaveFeature();
    bool IsDiscovered() const; // unlocked and discovered
    void Discover();
    bool IsSilentDiscover() const { return isSilentDiscover; }

    int GetPlayed() const;
    virtual void AddPlayed(int diff);
    void ResetPlayed();

    int64_t GetRefresh() const;
    void SetRefresh(int64_t ticks);

    const std::vector<int>& GetRewardCountList() const;
    void IncrementRewardCount(int index);
    void ResetRewardCount();

    // The controller's daily reset check (which requests a save).
    void CheckAndPerformGeneralReset(bool firstTime);
    // Runs the load sequence again (after the save's records were replaced).
    void Reload();
    // Every feature save manager alive runs its load sequence again.
    static void ReloadAll();

protected:
    void OnCreated() override;
    // Sets the subclass's instance, makes the controller and binds its record.
    virtual void InstantiateWhenLoaded() = 0;
    // Takes the controller and binds its record from the save object.
    void BindController(std::unique_ptr<CommonSaveController> made);

    FeatureSave* record() const { return controller ? controller->save : nullptr; }
    const Config& config() const { return *controller->config; }
    SaveObject& saveObject() const;

private:
    FrameTask LoadSequence();
    bool loadFinished_ = false;
    TaskHandle loading_;

    // Every manager made, in the order made (entries read null once destroyed).
    static inline std::vector<Ref<CommonSaveManager>> managers_;
    static inline StaticReset reset_{[] { managers_.clear(); }};
};

// The static instance of one feature save manager class (T).
template <class T> class FeatureSaveInstance {
public:
    static T* instance() { return instance_.get(); }
    static bool exists() { return static_cast<bool>(instance_); }

protected:
    static void SetInstance(T* self) { instance_ = Ref<T>(self); }

private:
    static inline Ref<T> instance_;
};

} // namespace sp
