#pragma once

#include "core/AppSingleton.h"
#include "persistence/SaveObject.h"

#include <functional>
#include <memory>

namespace sp {

// Owns the player's save object: receives it from the backend (or the local file offline) and
// writes it back on a cool-down and on pause.
//
// Code that changes the save object calls RequestSave(); the save loop then writes at most once
// per cool-down (real time), merging every request made meanwhile. Online the write is an upload
// through the online manager, offline the local file "mdata".
class SaveManager : public AppSingleton<SaveManager> {
public:
    // The manager exists and its save object has been loaded.
    static bool exists() {
        SaveManager* m = instanceOrNull();
        return m && m->saveLoaded_;
    }
    // Online (the backend holds the save) or offline (the local file): the "/save/isOnline"
    // setting, true unless the settings say otherwise.
    static bool isOnline();
    // RequestSave on the manager when there is one.
    static void Request() {
        if (SaveManager* m = instanceOrNull()) m->RequestSave();
    }

    // The live save object; null until loaded. Other code reads and changes its records directly.
    SaveObject* saveObject() const { return saveObject_.get(); }

    int saveCounter = 0;          // save requests since the last write
    int saveCooldownSeconds = 60; // real seconds between two writes

    // Asks for a write; costs nothing and never writes by itself.
    void RequestSave() { ++saveCounter; }
    // Writes at once (upload or file), joining an upload that is already running. Called on pause
    // and on quit.
    void ForceSave();
    // Installs the save downloaded by the online manager and starts the save loop. A second call
    // is refused.
    void LoadSaveFromServer(SaveObject save);
    // Starts the player over: fresh records (offline the file is deleted first) and every manager
    // that holds a record reloads.
    void ResetAll();

    // The file name in the save folder (offline).
    static constexpr const char* SaveFileName = "mdata";

    // The way to the backend, replaceable in tests: whether the server time is valid, and the
    // upload (a frame task whose end means the upload has finished). By default both go to the
    // online manager.
    std::function<bool()> serverTimeValid;
    std::function<TaskHandle(SaveObject&)> uploadSave;

protected:
    void OnCreated() override;
    void OnPause(bool paused) override;
    void OnQuit() override;

    bool saveLoaded_ = false;

private:
    FrameTask StartUp();
    FrameTask SaveLoop();
    void Install(SaveObject save);
    bool ServerTimeValid() const;
    TaskHandle Upload();
    void WriteFile();

    std::unique_ptr<SaveObject> saveObject_;
    TaskHandle loop_;
};

} // namespace sp
