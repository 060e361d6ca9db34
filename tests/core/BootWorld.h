#pragma once

#include "config/CsvLoadingManager.h"
#include "persistence/SaveManager.h"
#include "scenes/SceneBuilders.h"
#include "support/TestWorld.h"

namespace sp::test {

// The save manager with a hand-set "save loaded" flag. Until the save subsystem offers a way to
// load a save in tests, the boot tests swap this in for the scene's save manager; this is the
// one place to adapt when it does.
class LoadedSaveManager : public SaveManager {
public:
    void MarkLoaded() { saveLoaded_ = true; }
};

// A world running the game's own scenes from the start scene.
class BootWorld : public TestWorld {
public:
    BootWorld() {
        scenes::RegisterGameScenes(engine);
        engine.LoadSceneNow(0);
        // The boot tests decide by hand when the tables are loaded (FinishTables), so the
        // configuration manager does not read the shipped tables here.
        CsvLoadingManager::instance()->StopAllTasks();
    }

    void FinishTables() { CsvLoadingManager::instance()->loadingFinished = true; }
    // Replaces the scene's save manager by one whose save has been loaded.
    void LoadSave() {
        if (SaveManager* scene = SaveManager::instanceOrNull();
            scene && !dynamic_cast<LoadedSaveManager*>(scene)) {
            Component::Destroy(&scene->object());
            Frame();
        }
        if (!SaveManager::instanceOrNull()) Spawn<LoadedSaveManager>("SaveManager");
        dynamic_cast<LoadedSaveManager*>(SaveManager::instanceOrNull())->MarkLoaded();
    }
};

} // namespace sp::test
