#include "cards/CardVisualHolder.h"

#include "platform/Engine.h"
#include "platform/Log.h"

#include <algorithm>

namespace sp {

void CardVisualHolder::BuildThemeMap() {
    symbolsByTheme.clear();
    for (size_t i = 0; i < symbolCollections.size(); ++i) {
        const std::string& theme = symbolCollections[i].theme;
        if (!symbolsByTheme.emplace(theme, i).second)
            Log::Warning("symbol collection '" + symbolCollections[i].name + "' repeats the theme '" + theme +
                         "'; the first one is used");
    }
}

const CardVisual& CardVisualHolder::GetRandomVisual() {
    static const CardVisual none;
    if (allVisuals.empty()) {
        Log::Error("CardVisualHolder has no card visuals");
        return none;
    }
    Random& random = Engine::Current().random();
    int count = static_cast<int>(allVisuals.size());
    int index = 0;
    for (int draw = 1; draw <= 20; ++draw) {
        index = random.Range(0, count);
        bool recent = std::find(lastIndices.begin(), lastIndices.end(), index) != lastIndices.end();
        if (!recent) break;
    }
    lastIndices.push_back(index);
    if (static_cast<int>(lastIndices.size()) > count / 2) lastIndices.pop_front();
    return allVisuals[static_cast<size_t>(index)];
}

const SymbolCollection* CardVisualHolder::GetCollectionForTheme(const std::string& theme) const {
    auto it = symbolsByTheme.find(theme);
    return it == symbolsByTheme.end() ? nullptr : &symbolCollections[it->second];
}

std::string CardVisualHolder::ByTier(const std::vector<std::string>& list, int index) {
    if (list.empty()) return {};
    int n = static_cast<int>(list.size());
    return list[static_cast<size_t>(((index % n) + n) % n)];
}

} // namespace sp
