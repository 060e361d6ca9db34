#include "cards/CardVisualHandler.h"

#include "cards/CardVisualHolder.h"

namespace sp {

namespace {
void Paint(const Ref<Image>& image, Color color) {
    if (image) image->color = color;
}
} // namespace

void CardVisualHandler::OnFirstFrame() {
    CardVisualHolder* holder = CardVisualHolder::instance();
    if (!holder) return;
    const CardVisual& visual = holder->GetRandomVisual();
    theme = visual.theme;
    cells.clear();
    for (GridCell* cell : object().GetComponentsInChildren<GridCell>())
        cells.emplace_back(cell);

    if (exteriorBack) {
        exteriorBack->sprite = visual.exteriorBackImage;
        exteriorBack->color = Color::White();
    }
    Paint(exteriorWinBackGradient, visual.exteriorWinGradientColor);
    Paint(interiorBack, visual.interiorBackColor);
    Paint(interiorBackGradient, visual.backGradientColor);
    Paint(winBack, visual.winBackColor);
    Paint(winBackGradient, visual.winBackGradientColor);

    for (auto& cell : cells)
        if (cell) cell->SetVisual(visual);
    if (exteriorWinningSymbol) exteriorWinningSymbol->SetTheme(visual.theme);
}

} // namespace sp
