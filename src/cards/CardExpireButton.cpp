#include "cards/CardExpireButton.h"

#include "cards/CardExpirePopup.h"
#include "ui/PopupFactory.h"

namespace sp {

void CardExpireButton::OnClick() {
    if (PopupFactory* popups = PopupFactory::instance()) popups->ShowCardExpirePopup();
}

} // namespace sp
