#include "cards/NumberGridCell.h"

#include "effects/SelfScalingOnCurve.h"

namespace sp {

void NumberGridCell::OnFirstFrame() {
    if (background) background->color = Color(1, 1, 1, 0);
}

void NumberGridCell::SetSymbol(int value) {
    if (number) number->SetText(std::to_string(value));
}

void NumberGridCell::Highlight(bool on) {
    if (highlight) highlight->object().SetActive(on);
    if (!on) return;
    if (number) number->color = Color::White();
    if (background) {
        SelfScalingOnCurve::SetEnabledOn(&background->object(), true);
        background->color = highBackColor;
    }
    if (highlight) highlight->color = highlightColor;
}

} // namespace sp
