#include "cards/NumberPrizeGridCell.h"

#include "economy/CurrencyValueExtensions.h"
#include "effects/SelfScalingOnCurve.h"

namespace sp {

void NumberPrizeGridCell::OnFirstFrame() {
    if (background) background->color = Color(1, 1, 1, 0);
}

void NumberPrizeGridCell::SetSymbol(int value, const CurrencyValue& reward) {
    if (number) number->SetText(std::to_string(value));
    if (prize) prize->SetText(CurrencyValueExtensions::GetString(reward));
}

void NumberPrizeGridCell::SetSymbol(int value, const std::vector<CurrencyValue>& rewards) {
    if (number) number->SetText(std::to_string(value));
    std::string text;
    for (const CurrencyValue& reward : rewards)
        text += CurrencyValueExtensions::GetString(reward) + " ";
    if (prize) prize->SetText(text);
}

void NumberPrizeGridCell::Highlight() {
    if (highlight) highlight->object().SetActive(winningNumber);
    if (!winningNumber) return;
    if (number) number->color = Color::White();
    if (background) {
        SelfScalingOnCurve::SetEnabledOn(&background->object(), true);
        background->color = highBackColor;
    }
    if (highlight) highlight->color = highlightColor;
}

} // namespace sp
