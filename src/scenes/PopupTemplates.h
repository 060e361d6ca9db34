#pragma once

#include "economy/Currency.h"
#include "platform/Engine.h"
#include "platform/Math.h"

namespace sp {

class AdVideoView;
class BlockingPopupBehaviour;
class CurrencyDisplay;
class PopupFactory;
class VictoryPopupBehaviour;
class VictoryPopupDoubleBehaviour;

namespace scenes {

// The popup layer: a canvas above the screens (below the splash) holding the popup factory with
// every template of this file, the reused victory popups, and the ad stand-in's video overlay
// and banner. It survives scene loads; building it again returns the factory already there.
PopupFactory* BuildPopupLayer(Engine& engine);

// Templates: each builds a fresh popup under the parent and returns its root object.
SceneObject* BuildSimplePopup(SceneObject* parent);
SceneObject* BuildGenericPopup(SceneObject* parent);
SceneObject* BuildBlockingPopup(SceneObject* parent);
SceneObject* BuildWaitTimerPopup(SceneObject* parent);
SceneObject* BuildPreVideoPopup(SceneObject* parent);
SceneObject* BuildAdPlaceholder(SceneObject* parent);
SceneObject* BuildDevelopPopup(SceneObject* parent);
SceneObject* BuildLocationPermissionPopup(SceneObject* parent);

// The reused victory popups (built hidden): the plain one, and the one that offers to double
// the reward for a video.
VictoryPopupBehaviour* BuildVictoryPopup(SceneObject* parent, const char* name);
VictoryPopupDoubleBehaviour* BuildDoubleVictoryPopup(SceneObject* parent);

// The blocker shown while the game is not online (built hidden; its listener shows it).
BlockingPopupBehaviour* BuildNoInternetBlocker(SceneObject* parent);

// The ad stand-in's full-screen video and its banner strip, as root objects.
AdVideoView* BuildAdVideoOverlay(Engine& engine);
SceneObject* BuildAdBanner(Engine& engine);

// A header counter: a pill with the currency's icon and amount, counting on every change.
CurrencyDisplay* BuildCurrencyDisplay(SceneObject* parent, Currency currency, Vec2 position,
                                      Vec2 size = {300, 78});

} // namespace scenes
} // namespace sp
