#pragma once

namespace sp {

enum class SceneIndex { Preloader = 0, MainMenu = 1, Gameplay = 2, SurpriseGift = 3, PrizeBonus = 4 };

// The scenes' own names; some components compare the active scene's name against these.
inline constexpr const char* MainScreenSceneName = "MainScreen";
inline constexpr const char* GameplaySceneName = "GamePlay";

} // namespace sp
