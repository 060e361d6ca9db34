#include "core/RuntimeSceneManager.h"

namespace sp {

void RuntimeSceneManager::OnCreated() {
    sceneStack.clear();
    sceneStack.push_back(
        static_cast<SceneIndex>(engine().activeSceneIndex() < 0 ? 0 : engine().activeSceneIndex()));
}

void RuntimeSceneManager::Push(SceneIndex newIndex) {
    sceneStack.push_back(newIndex);
    engine().LoadScene(static_cast<int>(newIndex));
}

void RuntimeSceneManager::Pop() {
    if (!sceneStack.empty()) sceneStack.pop_back();
    if (sceneStack.empty()) sceneStack.push_back(SceneIndex::MainMenu);
    engine().LoadScene(static_cast<int>(sceneStack.back()));
}

void RuntimeSceneManager::Reload() {
    engine().LoadScene(static_cast<int>(GetCurrent()));
}

SceneIndex RuntimeSceneManager::GetCurrent() const {
    return sceneStack.empty() ? SceneIndex::Preloader : sceneStack.back();
}

} // namespace sp
