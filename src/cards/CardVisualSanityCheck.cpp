#include "cards/CardVisualSanityCheck.h"

#include "cards/CardVisualHolder.h"

#include <algorithm>

namespace sp {

std::vector<std::string> CardVisualSanityCheck::CheckVisuals() {
    CardVisualHolder* holder = CardVisualHolder::instance();
    return holder ? CheckVisuals(*holder) : std::vector<std::string>{};
}

std::vector<std::string> CardVisualSanityCheck::CheckVisuals(const CardVisualHolder& holder) {
    std::vector<std::string> lines;
    for (const CardVisual& visual : holder.allVisuals) {
        bool found = std::any_of(holder.symbolCollections.begin(), holder.symbolCollections.end(),
                                 [&](const SymbolCollection& c) { return c.theme == visual.theme; });
        if (!found)
            lines.push_back("    card name = '" + visual.name + "'  ---  theme = '" + visual.theme + "'");
    }
    for (const SymbolCollection& collection : holder.symbolCollections) {
        bool used = std::any_of(holder.allVisuals.begin(), holder.allVisuals.end(),
                                [&](const CardVisual& v) { return v.theme == collection.theme; });
        if (!used)
            lines.push_back("symbol name = '" + collection.name + "'  ---  theme = '" + collection.theme +
                            "'");
    }
    return lines;
}

} // namespace sp
