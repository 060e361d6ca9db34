#pragma once

#include "platform/Engine.h"

namespace sp::scenes {

// Registers the game's five scenes with the engine.
void RegisterGameScenes(Engine& engine);

// One builder per scene.
void BuildPreloader(Engine& engine);
void BuildMainMenu(Engine& engine);
void BuildGameplay(Engine& engine);
void BuildSurpriseGift(Engine& engine);
void BuildPrizeBonus(Engine& engine);

// A manager on its own root object, named after its class.
template <class T> T* AddManager(Engine& engine, const char* name) {
    return engine.CreateObject(name)->AddComponent<T>();
}

} // namespace sp::scenes
