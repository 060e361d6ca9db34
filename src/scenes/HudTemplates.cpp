#include "scenes/PopupParts.h"
#include "scenes/PopupTemplates.h"
#include "ui/CurrencyDisplay.h"

namespace sp::scenes {

using namespace popup_parts;

CurrencyDisplay* BuildCurrencyDisplay(SceneObject* parent, Currency currency, Vec2 position, Vec2 size) {
    Image* pill =
        AddImage(parent, "CurrencyDisplay", "bar/track", position, size, Color::White(), Image::Type::Sliced);
    auto* display = pill->object().AddComponent<CurrencyDisplay>();
    display->myCurrency = currency;
    display->includeSymbol = true;
    Text* amount =
        AddText(&pill->object(), "Amount", display->Format(0), {0, 2}, {size.x - 20, size.y - 8}, 46);
    amount->autoSize = true;
    display->currencyText = amount;
    return display;
}

} // namespace sp::scenes
