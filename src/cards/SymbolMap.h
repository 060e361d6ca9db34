#pragma once

#include "cards/SymbolType.h"
#include "core/AppSingleton.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace sp {

// The slot machine's pictures by symbol type.
class SymbolMap : public AppSingleton<SymbolMap> {
public:
    std::vector<std::pair<SymbolType, std::string>> spritePairs; // set in the scene
    std::map<SymbolType, std::string> sprites;                   // built on creation

    // The symbol's picture (a sprite name); empty when there is none.
    std::string GetSprite(SymbolType type) const;
    // Builds sprites (also done on creation); a repeated type keeps its first picture.
    void BuildMap();

protected:
    void OnCreated() override { BuildMap(); }
};

} // namespace sp
