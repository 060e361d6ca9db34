#include "scenes/SceneBuilders.h"

namespace sp::scenes {

void BuildMainMenu(Engine& e) {
    SceneObject* canvas = e.CreateObject("MainCanvas");
    canvas->rect().sizeDelta = {1080, 1920};
}

} // namespace sp::scenes
