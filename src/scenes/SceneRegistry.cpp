#include "core/SceneIndex.h"
#include "scenes/SceneBuilders.h"

namespace sp::scenes {

void RegisterGameScenes(Engine& engine) {
    engine.AddScene({static_cast<int>(SceneIndex::Preloader), "Preloader", BuildPreloader});
    engine.AddScene({static_cast<int>(SceneIndex::MainMenu), MainScreenSceneName, BuildMainMenu});
    engine.AddScene({static_cast<int>(SceneIndex::Gameplay), GameplaySceneName, BuildGameplay});
    engine.AddScene({static_cast<int>(SceneIndex::SurpriseGift), "SurpriseGift", BuildSurpriseGift});
    engine.AddScene({static_cast<int>(SceneIndex::PrizeBonus), "PrizeBonus", BuildPrizeBonus});
}

} // namespace sp::scenes
