#pragma once

#include <string>
#include <vector>

namespace sp {

// The symbols of one theme, in order (sprite names). A data asset; `name` is the asset's own name.
struct SymbolCollection {
    std::string name;
    std::string theme = "insert theme name here";
    std::vector<std::string> symbols;
};

} // namespace sp
