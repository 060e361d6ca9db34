#include "scenes/SceneBuilders.h"

namespace sp::scenes {

// Scenes whose screens arrive with their features; each starts as an empty canvas.
namespace {
void EmptyCanvas(Engine& e, const char* name) {
    e.CreateObject(name)->rect().sizeDelta = {1080, 1920};
}
} // namespace

void BuildGameplay(Engine& e) {
    EmptyCanvas(e, "GameplayCanvas");
}
void BuildSurpriseGift(Engine& e) {
    EmptyCanvas(e, "SurpriseGiftCanvas");
}
void BuildPrizeBonus(Engine& e) {
    EmptyCanvas(e, "PrizeBonusCanvas");
}

} // namespace sp::scenes
