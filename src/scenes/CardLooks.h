#pragma once

#include "cards/CardVisualHolder.h"
#include "cards/SymbolMap.h"
#include "platform/Engine.h"

namespace sp::scenes {

// The card looks: one per theme of the game's art, each with its symbol set.
std::vector<CardVisual> GameCardVisuals();
std::vector<SymbolCollection> GameSymbolCollections();

// The holder of every look, symbol set and prize-card tier picture, on its own root object.
CardVisualHolder* AddCardVisualHolder(Engine& engine);
// The slot machine's symbol pictures, on its own root object.
SymbolMap* AddSymbolMap(Engine& engine);

} // namespace sp::scenes
