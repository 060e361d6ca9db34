#pragma once

#include "cards/CardVisual.h"
#include "cards/SymbolCollection.h"
#include "core/AppSingleton.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace sp {

// Owns every card look, every theme's symbols and the prize-card tier pictures.
class CardVisualHolder : public AppSingleton<CardVisualHolder> {
public:
    std::vector<CardVisual> allVisuals; // set in the scene; at least one
    std::vector<SymbolCollection> symbolCollections;
    std::vector<std::string> luckyBacks;          // prize-card backgrounds by tier
    std::vector<std::string> payoutIcons;         // prize-card icons by tier
    std::map<std::string, size_t> symbolsByTheme; // theme -> index in symbolCollections
    std::deque<int> lastIndices;                  // the looks used most recently, oldest first

    // A random look, avoiding the most recent ones (up to half of all looks) for up to 20 draws.
    const CardVisual& GetRandomVisual();
    // The theme's symbols, or null.
    const SymbolCollection* GetCollectionForTheme(const std::string& theme) const;
    bool HasTheme(const std::string& theme) const { return symbolsByTheme.contains(theme); }
    // By tier, wrapping around; empty when there are no pictures.
    std::string GetPayoutBackgroundForTier(int index) const { return ByTier(luckyBacks, index); }
    std::string GetPayoutIconForTier(int index) const { return ByTier(payoutIcons, index); }

    // Builds symbolsByTheme (also done on creation; call again after changing the collections).
    void BuildThemeMap();

protected:
    void OnCreated() override { BuildThemeMap(); }

private:
    static std::string ByTier(const std::vector<std::string>& list, int index);
};

} // namespace sp
