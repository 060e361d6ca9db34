#pragma once

#include "economy/Currency.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <vector>

namespace sp {

// A card cell showing a number and the prize it carries; highlighted only when marked winning.
class NumberPrizeGridCell : public Component {
public:
    Ref<Image> background;
    Ref<Image> highlight;
    Ref<Text> number;
    Ref<Text> prize;
    Color highBackColor = Color::White();
    Color highlightColor = Color::White();
    bool winningNumber = false;

    void SetSymbol(int value, const CurrencyValue& reward);
    void SetSymbol(int value, const std::vector<CurrencyValue>& rewards);
    void MarkAsWinning(bool winning) { winningNumber = winning; }
    // As a number cell's highlight when winning; otherwise the highlight is hidden.
    void Highlight();

protected:
    void OnFirstFrame() override; // the background starts transparent
};

} // namespace sp
