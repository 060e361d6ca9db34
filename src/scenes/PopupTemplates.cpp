#include "scenes/PopupTemplates.h"

#include "ads/AdPlaceholderBehaviour.h"
#include "ads/PreVideoPopupBehaviour.h"
#include "platform/ads/AdMediation.h"
#include "platform/ads/AdVideoView.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Text.h"
#include "scenes/PopupParts.h"
#include "ui/BlockingPopupBehaviour.h"
#include "ui/CurrencyDisplay.h"
#include "ui/DevelopPopupBehaviour.h"
#include "ui/GenericPopupBehavior.h"
#include "ui/LocationPermissionPopup.h"
#include "ui/PopupFactory.h"
#include "ui/SimplePopupBehaviour.h"
#include "ui/VictoryPopupDoubleBehaviour.h"
#include "ui/WaitTimerPopupBehavior.h"

namespace sp::scenes {

using namespace popup_parts;

// ---- Messages ----

SceneObject* BuildSimplePopup(SceneObject* parent) {
    Frame f = MakeFrame(parent, "SimplePopup", {880, 640}, "Notice", false);
    auto* p = f.root->AddComponent<SimplePopupBehaviour>();
    f.Apply(p);
    p->coversScratchArea = true;
    AddImage(f.panel, "Icon", "icon/info", {0, 140}, {130, 130});
    p->description = Body(f.panel, {0, -10}, {760, 180});
    p->okAction = AddButton(f.panel, "OkButton", "button/green", "OK", {0, -205}, {400, 140});
    return f.root;
}

SceneObject* BuildDevelopPopup(SceneObject* parent) {
    Frame f = MakeFrame(parent, "DevelopPopup", {880, 640}, "Developer", false);
    auto* p = f.root->AddComponent<DevelopPopupBehaviour>();
    f.Apply(p);
    AddImage(f.panel, "Icon", "icon/settings", {0, 140}, {130, 130});
    p->description = Body(f.panel, {0, -10}, {760, 180});
    p->okAction = AddButton(f.panel, "OkButton", "button/blue", "OK", {0, -205}, {400, 140});
    return f.root;
}

SceneObject* BuildGenericPopup(SceneObject* parent) {
    Frame f = MakeFrame(parent, "GenericPopup", {900, 680}, "Are you sure?", true);
    auto* p = f.root->AddComponent<GenericPopupBehavior>();
    f.Apply(p);
    p->coversScratchArea = true;
    AddImage(f.panel, "Icon", "icon/question", {0, 160}, {130, 130});
    p->description = Body(f.panel, {0, 0}, {780, 180});
    Text* yesLabel = nullptr;
    p->yesAction = AddButton(f.panel, "YesButton", "button/green", "YES", {190, -220}, {340, 140}, &yesLabel);
    p->yesText = yesLabel;
    p->noAction = AddButton(f.panel, "NoButton", "button/red", "NO", {-190, -220}, {340, 140});
    return f.root;
}

SceneObject* BuildLocationPermissionPopup(SceneObject* parent) {
    Frame f = MakeFrame(parent, "LocationPermissionPopup", {900, 680}, "Your country", false);
    auto* p = f.root->AddComponent<LocationPermissionPopup>();
    f.Apply(p);
    AddImage(f.panel, "Icon", "icon/bank", {0, 160}, {130, 130});
    Text* body = Body(f.panel, {0, 0}, {780, 180});
    body->SetText("Payouts depend on where you live.\nMay we look up your country?");
    p->yesAction = AddButton(f.panel, "YesButton", "button/green", "ALLOW", {190, -220}, {340, 140});
    p->noAction = AddButton(f.panel, "NoButton", "button/gray", "LATER", {-190, -220}, {340, 140});
    return f.root;
}

SceneObject* BuildBlockingPopup(SceneObject* parent) {
    Frame f = MakeFrame(parent, "BlockingPopup", {820, 520}, "", false);
    auto* p = f.root->AddComponent<BlockingPopupBehaviour>();
    f.Apply(p);
    p->coversScratchArea = true;
    AddSpinner(f.panel, {0, 80});
    p->description = Body(f.panel, {0, -135}, {720, 150});
    return f.root;
}

SceneObject* BuildWaitTimerPopup(SceneObject* parent) {
    Frame f = MakeFrame(parent, "WaitTimerPopup", {880, 620}, "Out of cards", true, true);
    auto* p = f.root->AddComponent<WaitTimerPopupBehavior>();
    f.Apply(p);
    p->coversScratchArea = true;
    AddImage(f.panel, "Icon", "icon/clock", {0, 120}, {150, 150});
    p->description = Body(f.panel, {0, -110}, {780, 200});
    p->description->fontSize = 54;
    p->description->color = Color::White();
    return f.root;
}

SceneObject* BuildPreVideoPopup(SceneObject* parent) {
    Frame f = MakeFrame(parent, "PreVideoPopup", {900, 680}, "Watch a video?", true);
    auto* p = f.root->AddComponent<PreVideoPopupBehaviour>();
    f.Apply(p);
    AddImage(f.panel, "Icon", "icon/video", {0, 160}, {140, 140});
    p->description = Body(f.panel, {0, 0}, {780, 180});
    p->yesAction = AddButton(f.panel, "YesButton", "button/orange", "<sprite name=\"icon/video\"> WATCH",
                             {190, -220}, {360, 140});
    p->noAction = AddButton(f.panel, "NoButton", "button/gray", "NO", {-190, -220}, {320, 140});
    return f.root;
}

SceneObject* BuildAdPlaceholder(SceneObject* parent) {
    Frame f = MakeFrame(parent, "AdPlaceholder", {900, 680}, "Advertisement", false);
    auto* p = f.root->AddComponent<AdPlaceholderBehaviour>();
    f.Apply(p);
    AddImage(f.panel, "Icon", "icon/video", {0, 160}, {140, 140});
    p->description = Body(f.panel, {0, 0}, {780, 180});
    p->finishAction = AddButton(f.panel, "FinishButton", "button/green", "FINISH", {190, -220}, {340, 140});
    p->closeEarlyAction =
        AddButton(f.panel, "CloseEarlyButton", "button/red", "CLOSE", {-190, -220}, {340, 140});
    return f.root;
}

BlockingPopupBehaviour* BuildNoInternetBlocker(SceneObject* parent) {
    SceneObject* root = BuildBlockingPopup(parent);
    root->name = "NoInternetBlocker";
    auto* p = root->GetComponent<BlockingPopupBehaviour>();
    // Shown by its listener without opening (nothing sizes it to the screen): wide enough for any.
    p->overlay->rect().sizeDelta = {4000, 4000};
    p->description->SetText("<size=56><b>No connection</b></size>\nWaiting for the game server...");
    root->SetActive(false);
    return p;
}

// ---- The layer ----

PopupFactory* BuildPopupLayer(Engine& e) {
    if (PopupFactory* existing = PopupFactory::instanceOrNull()) return existing;
    AdMediation::Instance().videoViewTemplate = BuildAdVideoOverlay;
    AdMediation::Instance().bannerTemplate = BuildAdBanner;
    return e.Build([&] {
        SceneObject* root = e.CreateObject("PopupCanvas");
        root->rect().sizeDelta = {Canvas::ReferenceWidth, Canvas::ReferenceHeight};
        root->AddComponent<Canvas>()->sortingOrder = 50; // above the screens, below the splash
        SceneObject* layer = root->CreateChild("PopupFactory");
        layer->rect().Stretch();
        auto* f = layer->AddComponent<PopupFactory>();
        f->SimplePopupRef = BuildSimplePopup;
        f->GenericPopupRef = BuildGenericPopup;
        f->BlockingPopupRef = BuildBlockingPopup;
        f->PreVideoPopupRef = BuildPreVideoPopup;
        f->AdPlaceholderRef = BuildAdPlaceholder;
        f->waitTimerPopupRef = BuildWaitTimerPopup;
        f->VictoryPopupRef = BuildVictoryPopup(layer, "VictoryPopup");
        f->VictoryAnotherPopupRef = BuildVictoryPopup(layer, "VictoryAnotherPopup");
        f->VictoryDoublePopupRef = BuildDoubleVictoryPopup(layer);
        return f;
    });
}

} // namespace sp::scenes
