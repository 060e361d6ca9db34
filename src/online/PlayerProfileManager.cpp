#include "online/PlayerProfileManager.h"

#include "persistence/SaveManager.h"

namespace sp {

void PlayerProfileManager::OnCreated() {
    loading_ = StartTask(Load());
}

void PlayerProfileManager::Reload() {
    profileSave_ = nullptr;
    loading_.Stop();
    loading_ = StartTask(Load());
}

FrameTask PlayerProfileManager::Load() {
    co_await Until([] { return SaveManager::exists() && SaveManager::instance()->saveObject() != nullptr; });
    profileSave_ = &SaveManager::instance()->saveObject()->ps;
}

} // namespace sp
