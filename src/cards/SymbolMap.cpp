#include "cards/SymbolMap.h"

namespace sp {

void SymbolMap::BuildMap() {
    sprites.clear();
    for (const auto& [type, sprite] : spritePairs)
        sprites.emplace(type, sprite);
}

std::string SymbolMap::GetSprite(SymbolType type) const {
    auto it = sprites.find(type);
    return it == sprites.end() ? std::string() : it->second;
}

} // namespace sp
