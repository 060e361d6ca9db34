#include "scenes/CardExpirePopupTemplate.h"

#include "cards/CardExpirePopup.h"
#include "scenes/PopupParts.h"

namespace sp::scenes {

using namespace popup_parts;

SceneObject* BuildCardExpirePopup(SceneObject* parent) {
    Frame f = MakeFrame(parent, "CardExpirePopup", {880, 660}, "Daily cards", false);
    auto* p = f.root->AddComponent<CardExpirePopup>();
    f.Apply(p);
    AddImage(f.panel, "Icon", "icon/clock", {0, 150}, {150, 150});
    p->description = Body(f.panel, {0, -20}, {780, 200});
    p->description->fontSize = 52;
    p->okAction = AddButton(f.panel, "OkButton", "button/green", "OK", {0, -215}, {400, 140});
    return f.root;
}

} // namespace sp::scenes
