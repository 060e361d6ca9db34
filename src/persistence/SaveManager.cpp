#include "persistence/SaveManager.h"

#include "online/PlayerProfileManager.h"

#include "config/CsvLoadingManager.h"
#include "core/GameSettings.h"
#include "economy/InventoryManager.h"
#include "online/OnlineManager.h"
#include "persistence/CommonSaveManager.h"
#include "persistence/LocalFilePathAssistant.h"

namespace sp {

bool SaveManager::isOnline() {
    return GameSettings::Current().Get<bool>("/save/isOnline", true);
}

void SaveManager::OnCreated() {
    StartTask(StartUp());
}

FrameTask SaveManager::StartUp() {
    co_await EndOfFrame();
    if (isOnline()) co_return; // the save arrives through LoadSaveFromServer
    co_await Until([] { return CsvLoadingManager::IsLoaded(); });
    if (saveObject_) co_return;
    auto text = LocalFilePathAssistant::LoadFile(SaveFileName, LocalFilePathAssistant::FilePath::SaveFolder);
    std::optional<SaveObject> save;
    if (text && !text->empty()) {
        std::string error;
        save = SaveObject::FromJson(*text, &error);
        if (!save) Log::Error("Save file unreadable (" + error + "); starting a new save");
    }
    if (!save) {
        save.emplace();
        save->OnAfterDeserialize();
    }
    Install(std::move(*save));
}

void SaveManager::LoadSaveFromServer(SaveObject save) {
    if (saveObject_) {
        Log::Error("SaveObject already loaded");
        return;
    }
    Install(std::move(save));
}

void SaveManager::Install(SaveObject save) {
    saveObject_ = std::make_unique<SaveObject>(std::move(save));
    saveLoaded_ = true;
    loop_ = StartTask(SaveLoop());
}

bool SaveManager::ServerTimeValid() const {
    if (serverTimeValid) return serverTimeValid();
    return OnlineManager::exists() && OnlineManager::instance()->IsCurrentTimeValid();
}

TaskHandle SaveManager::Upload() {
    if (uploadSave) return uploadSave(*saveObject_);
    if (!OnlineManager::exists()) return {};
    return OnlineManager::instance()->UploadSave(*saveObject_);
}

void SaveManager::WriteFile() {
    LocalFilePathAssistant::SaveFile(SaveFileName, saveObject_->ToJson(),
                                     LocalFilePathAssistant::FilePath::SaveFolder);
}

FrameTask SaveManager::SaveLoop() {
    co_await Until([this] { return exists() && ServerTimeValid(); });
    for (;;) {
        bool online = isOnline();
        if (online) co_await NextFrame();
        co_await Until([this] { return saveCounter > 0; });
        saveCounter = 0;
        if (online) {
            TaskHandle upload = Upload();
            co_await TaskEnded(upload);
        } else {
            WriteFile();
        }
        co_await RealSeconds(saveCooldownSeconds);
    }
}

void SaveManager::ForceSave() {
    if (!exists()) {
        Log::Warning("Trying to save before loading completed. Skipping.");
        return;
    }
    if (isOnline())
        Upload();
    else
        WriteFile();
}

void SaveManager::OnPause(bool paused) {
    if (paused) ForceSave();
}

void SaveManager::OnQuit() {
    ForceSave();
    // The process ends after quitting: let the last file write reach the disk first.
    if (!isOnline()) LocalFilePathAssistant::WaitForFileJobs();
}

void SaveManager::ResetAll() {
    if (!saveObject_) {
        Log::Warning("Trying to reset before loading completed. Skipping.");
        return;
    }
    if (!isOnline())
        LocalFilePathAssistant::DeleteFile(SaveFileName, LocalFilePathAssistant::FilePath::SaveFolder);
    saveObject_->ResetRecords();
    if (InventoryManager* inventory = InventoryManager::instanceOrNull()) inventory->Reload();
    if (PlayerProfileManager* profile = PlayerProfileManager::instanceOrNull()) profile->Reload();
    CommonSaveManager::ReloadAll();
}

} // namespace sp
