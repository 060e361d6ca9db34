#include "cards/OneOfTwoGridCell.h"

#include "effects/SelfScalingOnCurve.h"
#include "platform/Log.h"

namespace sp {

void OneOfTwoGridCell::OnFirstFrame() {
    if (background) background->color = Color(1, 1, 1, 0);
}

void OneOfTwoGridCell::SetSymbol(int index) {
    if (index < 0 || index >= static_cast<int>(sprites.size())) {
        Log::Error("OneOfTwoGridCell has no picture " + std::to_string(index));
        return;
    }
    if (symbol) symbol->sprite = sprites[static_cast<size_t>(index)];
}

void OneOfTwoGridCell::Highlight(bool on) {
    if (highlight) highlight->object().SetActive(on);
    if (!on) return;
    if (background) background->color = highBackColor;
    if (highlight) {
        highlight->color = highlightColor;
        SelfScalingOnCurve::SetEnabledOn(&highlight->object(), true);
    }
    if (symbol) {
        symbol->color = Color::White();
        SelfScalingOnCurve::SetEnabledOn(&symbol->object(), true);
    }
}

} // namespace sp
