#include "persistence/CommonSaveManager.h"

#include "config/CsvLoadingManager.h"
#include "core/Invariant.h"
#include "economy/InventoryManager.h"
#include "persistence/SaveManager.h"

namespace sp {

namespace {
const std::vector<int> kNoCounts;
} // namespace

void CommonSaveManager::OnCreated() {
    managers_.push_back(Ref<CommonSaveManager>(this));
    loading_ = StartTask(LoadSequence());
}

void CommonSaveManager::Reload() {
    loading_.Stop();
    loadFinished_ = false;
    loading_ = StartTask(LoadSequence());
}

void CommonSaveManager::BindController(std::unique_ptr<CommonSaveController> made) {
    controller = std::move(made);
    controller->Load(CsvLoadingManager::instance()->config, saveObject());
}

void CommonSaveManager::ReloadAll() {
    std::erase_if(managers_, [](const Ref<CommonSaveManager>& m) { return !m; });
    for (const Ref<CommonSaveManager>& m : std::vector<Ref<CommonSaveManager>>(managers_))
        if (m) m->Reload();
}

SaveObject& CommonSaveManager::saveObject() const {
    return *SaveManager::instance()->saveObject();
}

FrameTask CommonSaveManager::LoadSequence() {
    co_await Until([] { return CsvLoadingManager::IsLoaded(); });
    co_await Until([] { return SaveManager::exists() && SaveManager::instance()->saveObject(); });
    co_await Until([] { return InventoryManager::exists(); });
    InstantiateWhenLoaded();
    if (FeatureSave* s = record()) {
        if (startAvailable) {
            s->hf = true;
            SaveManager::Request();
        }
        if (s->hf && !s->d) {
            Discover();
            SaveManager::Request();
        }
    }
    controller->AfterLoad();
    CheckAndPerformGeneralReset(false);
    loadFinished_ = true;
}

bool CommonSaveManager::HaveFeature() const {
    return record() && record()->hf;
}

void CommonSaveManager::SetHaveFeature() {
    if (FeatureSave* s = record()) s->hf = true;
}

bool CommonSaveManager::IsDiscovered() const {
    return record() && record()->hf && record()->d;
}

void CommonSaveManager::Discover() {
    if (FeatureSave* s = record()) s->d = true;
    if (controller) controller->Discover();
}

int CommonSaveManager::GetPlayed() const {
    return record() ? record()->p : 0;
}

void CommonSaveManager::AddPlayed(int diff) {
    if (controller) controller->AddPlayed(diff);
}

void CommonSaveManager::ResetPlayed() {
    if (FeatureSave* s = record()) s->p = 0;
}

int64_t CommonSaveManager::GetRefresh() const {
    return record() ? record()->rf : 0;
}

void CommonSaveManager::SetRefresh(int64_t ticks) {
    if (FeatureSave* s = record()) s->rf = ticks;
}

const std::vector<int>& CommonSaveManager::GetRewardCountList() const {
    return record() ? record()->rc : kNoCounts;
}

void CommonSaveManager::IncrementRewardCount(int index) {
    FeatureSave* s = record();
    if (!s) return;
    if (index < 0 || index >= static_cast<int>(s->rc.size())) {
        Log::Error("Reward count index " + Invariant::Format(index) + " outside the " +
                   Invariant::Format(static_cast<int>(s->rc.size())) + " counted rows");
        return;
    }
    ++s->rc[static_cast<size_t>(index)];
}

void CommonSaveManager::ResetRewardCount() {
    if (FeatureSave* s = record())
        for (int& c : s->rc)
            c = 0;
}

void CommonSaveManager::CheckAndPerformGeneralReset(bool firstTime) {
    if (!controller || !controller->config) return;
    controller->CheckAndPerformGeneralReset(*controller->config, firstTime);
}

} // namespace sp
