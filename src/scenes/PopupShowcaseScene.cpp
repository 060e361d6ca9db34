#include "scenes/PopupShowcaseScene.h"

#include "ads/AdsManager.h"
#include "analytics/TrackingManager.h"
#include "core/TimerUtility.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "scenes/AnimationCurveTemplates.h"
#include "scenes/PopupParts.h"
#include "scenes/PopupTemplates.h"
#include "ui/BlockingPopupBehaviour.h"
#include "ui/CurrencyDisplay.h"
#include "ui/PopupFactory.h"

#include <functional>
#include <string>
#include <vector>

namespace sp::scenes {

using namespace popup_parts;

namespace {

// Runs an action once, a little after the scene has started.
class OpenLater : public Component {
public:
    std::function<void()> action;
    double delay = 0.1;

protected:
    void OnFirstFrame() override { StartTask(Run()); }

private:
    FrameTask Run() {
        co_await Seconds(delay);
        if (action) action();
    }
};

PopupFactory* Factory() {
    return PopupFactory::instanceOrNull();
}

const std::vector<CurrencyValue> SampleRewards = {{Currency::Coin, 7500}, {Currency::SuitcaseKey, 2}};

void OpenVictory() {
    Factory()->ShowVictoryPopup(SampleRewards);
}
void OpenDouble() {
    Factory()->ShowDoubleVictoryPopup({{Currency::Coin, 5000}});
}
void OpenMessage() {
    Factory()->ShowSimplePopup("", "Continue playing in order to unlock Lucky Spin!");
}
void OpenQuestion() {
    Factory()->ShowGenericPopup("", "Watch a short video to unlock <color=#F57C00>3 more cards</color>?",
                                [] {});
}
void OpenTimer() {
    Factory()->ShowWaitTimerPopup(TimerUtility::CurrentTime() + TimeSpan::FromSeconds(3725));
}
// The wait popup has no button: here it closes itself after a while.
FrameTask CloseLater(Ref<BlockingPopupBehaviour> popup, double seconds) {
    co_await Seconds(seconds);
    if (BlockingPopupBehaviour* p = popup.get(); p && !p->isClosing()) p->Close();
}
void OpenWait() {
    BlockingPopupBehaviour* p = Factory()->ShowBlockingPopup(AdsManager::WaitText);
    if (p) Engine::Current().StartTask(CloseLater(p, 3));
}
void OpenVideo() {
    if (AdsManager* ads = AdsManager::instanceOrNull())
        ads->WatchRewardedAdWithAction("double_reward",
                                       [] { Factory()->ShowVictoryAnotherPopup(SampleRewards); });
}
void OpenStack() {
    Factory()->ShowGenericPopup("", "Leave the game?", [] {});
    Factory()->ShowSimplePopup("", "A second popup opens above the first one.");
}

// The managers a popup needs that the start scene would have made.
void AddManagers(Engine& e) {
    if (!AnimationCurveHolder::exists()) AddAnimationCurveHolder(e);
    if (!TrackingManager::exists()) e.CreateObject("TrackingManager")->AddComponent<TrackingManager>();
    if (!AdsManager::exists()) e.CreateObject("AdsManager")->AddComponent<AdsManager>();
    BuildPopupLayer(e);
}

// A main screen to open the popups over: the header's counters and a card.
SceneObject* BuildScreen(Engine& e) {
    SceneObject* canvas = e.CreateObject("PopupShowcaseCanvas");
    canvas->rect().sizeDelta = {Canvas::ReferenceWidth, Canvas::ReferenceHeight};
    canvas->AddComponent<Canvas>();
    AddImage(canvas, "Background", "bg/main", {}, {1080, 1920})->rect().Stretch();
    const std::pair<Currency, const char*> header[] = {{Currency::Coin, "<sprite index=1> 12500"},
                                                       {Currency::Dollar, "<sprite index=10> 3.75"},
                                                       {Currency::SuitcaseKey, "<sprite index=6> 4"}};
    for (int i = 0; i < 3; ++i) {
        CurrencyDisplay* d = BuildCurrencyDisplay(canvas, header[i].first, {-340.0f + i * 340, 860});
        d->currencyText->SetText(header[i].second); // no inventory here: fixed figures
    }
    Image* card = AddImage(canvas, "Card", "card/Lucky", {0, 120}, {620, 800});
    AddText(&card->object(), "Title", "Match <color=#FFD54F>2</color> to win!", {0, 322}, {540, 80}, 50);
    AddImage(&card->object(), "Cover", "scratch/silver", {0, 12}, {540, 500});
    return canvas;
}

void BuildMenu(Engine& e) {
    AddManagers(e);
    SceneObject* canvas = BuildScreen(e);
    const std::pair<const char*, void (*)()> entries[] = {
        {"Victory", OpenVictory},   {"Double", OpenDouble}, {"Message", OpenMessage},
        {"Question", OpenQuestion}, {"Timer", OpenTimer},   {"Wait", OpenWait},
        {"Video", OpenVideo},       {"Stack", OpenStack}};
    for (int i = 0; i < 8; ++i) {
        Vec2 pos{-390.0f + (i % 4) * 260, -470.0f - (i / 4) * 150};
        Button* b = AddButton(canvas, "Open", i % 2 ? "button/blue" : "button/purple", entries[i].first, pos,
                              {240, 120});
        b->onClick.AddListener(entries[i].second);
    }
}

// A scene that opens one popup as soon as it starts.
Scene OneShot(int index, const char* name, void (*open)()) {
    return {index, name, [open](Engine& e) {
                AddManagers(e);
                SceneObject* canvas = BuildScreen(e);
                canvas->AddComponent<OpenLater>()->action = open;
            }};
}

void OpenOffline() {
    PopupFactory* f = Factory();
    BlockingPopupBehaviour* blocker = BuildNoInternetBlocker(&f->object());
    blocker->object().SetActive(true);
}

} // namespace

void RegisterPopupScenes(Engine& engine) {
    engine.AddScene({PopupShowcaseSceneIndex, "popups", BuildMenu});
    engine.AddScene(OneShot(PopupShowcaseSceneIndex + 1, "popup-victory", OpenVictory));
    engine.AddScene(OneShot(PopupShowcaseSceneIndex + 2, "popup-double", OpenDouble));
    engine.AddScene(OneShot(PopupShowcaseSceneIndex + 3, "popup-message", OpenMessage));
    engine.AddScene(OneShot(PopupShowcaseSceneIndex + 4, "popup-question", OpenQuestion));
    engine.AddScene(OneShot(PopupShowcaseSceneIndex + 5, "popup-timer", OpenTimer));
    engine.AddScene(OneShot(PopupShowcaseSceneIndex + 6, "popup-wait", OpenWait));
    engine.AddScene(OneShot(PopupShowcaseSceneIndex + 7, "popup-video", OpenVideo));
    engine.AddScene(OneShot(PopupShowcaseSceneIndex + 8, "popup-stack", OpenStack));
    engine.AddScene(OneShot(PopupShowcaseSceneIndex + 9, "popup-offline", OpenOffline));
}

} // namespace sp::scenes
