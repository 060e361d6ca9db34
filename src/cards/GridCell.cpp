#include "cards/GridCell.h"

#include "effects/SelfScalingOnCurve.h"

namespace sp {

void GridCell::SetVisual(const CardVisual& visual) {
    theme = visual.theme;
    if (symbol) symbol->SetTheme(theme);
}

void GridCell::SetSymbol(int index, bool setThis) {
    if (symbol) symbol->SetSymbol(index, setThis);
}

void GridCell::Highlight(bool on) {
    if (!highlight) return;
    if (!on) {
        highlight->object().SetActive(false);
        return;
    }
    highlight->object().SetActive(true);
    if (symbol) {
        if (Image* icon = symbol->object().GetComponent<Image>()) icon->color = Color::White();
        SelfScalingOnCurve::SetEnabledOn(&symbol->object(), true);
    }
    SelfScalingOnCurve::SetEnabledOn(&highlight->object(), true);
}

} // namespace sp
