#pragma once

#include "core/AppSingleton.h"
#include "core/SceneIndex.h"

#include <vector>

namespace sp {

// The scene stack: the top entry is the scene that is loaded.
class RuntimeSceneManager : public AppSingleton<RuntimeSceneManager> {
public:
    std::vector<SceneIndex> sceneStack; // back() is the top

    void Push(SceneIndex newIndex);
    // Removes the top entry (an emptied stack gets MainMenu) and loads the new top.
    void Pop();
    void Reload();
    SceneIndex GetCurrent() const;

protected:
    void OnCreated() override;
};

} // namespace sp
