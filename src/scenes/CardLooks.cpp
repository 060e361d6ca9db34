#include "scenes/CardLooks.h"

#include "platform/render/GameArt.h"

namespace sp::scenes {

namespace {

Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

} // namespace

std::vector<CardVisual> GameCardVisuals() {
    std::vector<CardVisual> visuals;
    for (const GameArt::Theme& theme : GameArt::Themes()) {
        Color top = Color::Hex(theme.top), bottom = Color::Hex(theme.bottom),
              accent = Color::Hex(theme.accent);
        CardVisual v;
        v.name = "CardVisual" + theme.name;
        v.theme = theme.name;
        v.exteriorBackImage = "card/" + theme.name;
        v.exteriorWinGradientColor = accent;
        v.interiorBackColor = Mix(Color::White(), accent, 0.18f);
        v.backGradientColor = top.WithAlpha(0.35f);
        v.winBackColor = Mix(bottom, Color::Black(), 0.35f);
        v.winBackGradientColor = accent.WithAlpha(0.55f);
        visuals.push_back(v);
    }
    return visuals;
}

std::vector<SymbolCollection> GameSymbolCollections() {
    std::vector<SymbolCollection> collections;
    for (const GameArt::Theme& theme : GameArt::Themes()) {
        SymbolCollection c;
        c.name = "Symbols" + theme.name;
        c.theme = theme.name;
        for (size_t i = 0; i < theme.symbols.size(); ++i)
            c.symbols.push_back("symbol/" + theme.name + "/" + std::to_string(i));
        collections.push_back(c);
    }
    return collections;
}

CardVisualHolder* AddCardVisualHolder(Engine& engine) {
    auto* holder = engine.CreateObject("CardVisualHolder")->AddComponent<CardVisualHolder>();
    holder->allVisuals = GameCardVisuals();
    holder->symbolCollections = GameSymbolCollections();
    holder->luckyBacks = {"card/prize/0", "card/prize/1", "card/prize/2"};
    holder->payoutIcons = {"icon/payout", "icon/bank", "icon/gem"};
    return holder;
}

SymbolMap* AddSymbolMap(Engine& engine) {
    auto* map = engine.CreateObject("SymbolMap")->AddComponent<SymbolMap>();
    const auto& names = GameArt::SlotSymbolNames();
    for (size_t i = 1; i < names.size(); ++i)
        map->spritePairs.emplace_back(static_cast<SymbolType>(i), "slot/" + names[i]);
    return map;
}

} // namespace sp::scenes
