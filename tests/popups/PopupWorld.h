#pragma once

#include "ads/AdsManager.h"
#include "analytics/TrackingManager.h"
#include "persistence/FeatureSaveWorld.h"
#include "platform/input/EventSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "scenes/AnimationCurveTemplates.h"
#include "scenes/PopupTemplates.h"
#include "support/Pointer.h"
#include "ui/PopupFactory.h"

#include <gtest/gtest.h>

namespace sp::test {

// The popup layer of the game with its templates over a loaded save and inventory, the shared
// curves, the tracking and ads managers, and pointer input.
class PopupWorld : public FeatureSaveWorld {
public:
    PopupWorld() {
        engine.Build([&] { return scenes::AddAnimationCurveHolder(engine); });
        Spawn<TrackingManager>("TrackingManager");
        ads = Spawn<AdsManager>("AdsManager");
        ads->mediationLinkReady = [] { return true; };
        factory = scenes::BuildPopupLayer(engine);
        Frame();
        log.Clear();
    }

    // A tap at the centre of an object, through the pointer input.
    void Tap(SceneObject* o) { Tap(o->rect().WorldPosition()); }
    void Tap(Component* c) { Tap(&c->object()); }
    void Tap(Vec2 world) { Pointer{events}.Tap(world); }
    bool IsOpen(BasePopup* p) const {
        return std::find(factory->activePopups.begin(), factory->activePopups.end(), p) !=
               factory->activePopups.end();
    }

    EventSystem events{engine};
    AdsManager* ads = nullptr;
    PopupFactory* factory = nullptr;
};

} // namespace sp::test
