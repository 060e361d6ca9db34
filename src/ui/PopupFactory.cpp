#include "ui/PopupFactory.h"

#include "ads/AdPlaceholderBehaviour.h"
#include "ads/PreVideoPopupBehaviour.h"
#include "core/GlobalCallbacks.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "sound/SoundManager.h"
#include "ui/BlockingPopupBehaviour.h"
#include "ui/GenericPopupBehavior.h"
#include "ui/SimplePopupBehaviour.h"
#include "ui/VictoryPopupDoubleBehaviour.h"
#include "ui/WaitTimerPopupBehavior.h"

#include <algorithm>

namespace sp {

namespace {

void SetText(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.get()) t->SetText(text);
}

Canvas* FirstCanvas(Engine& engine) {
    for (SceneObject* root : engine.RootObjects())
        if (Canvas* c = root->GetComponentInChildren<Canvas>(true)) return c;
    return nullptr;
}

} // namespace

// ---- Start, bookkeeping ----

void PopupFactory::OnCreated() {
    if (!canvas)
        if (SceneObject* parent = object().parent()) canvas = parent->GetComponent<Canvas>();
    if (!canvas) canvas = FirstCanvas(engine());
    activePopups.clear();
    PopupOpened.Register(this, &PopupFactory::ActivatePopup);
    PopupClosed.Register(this, &PopupFactory::InactivatePopup);
}

void PopupFactory::OnDestroyed() {
    PopupOpened.Unregister(this, &PopupFactory::ActivatePopup);
    PopupClosed.Unregister(this, &PopupFactory::InactivatePopup);
}

void PopupFactory::ActivatePopup(BasePopup* popup) {
    std::erase_if(activePopups, [](const Ref<BasePopup>& p) { return !p; });
    if (std::find(activePopups.begin(), activePopups.end(), popup) == activePopups.end())
        activePopups.push_back(popup);
}

void PopupFactory::InactivatePopup(BasePopup* popup) {
    std::erase_if(activePopups, [popup](const Ref<BasePopup>& p) { return !p || p == popup; });
}

SceneObject* PopupFactory::CopyTemplate(const Template& ref, const char* refName, SceneObject* parent) {
    if (!ref) {
        ReportNotSet(refName);
        return nullptr;
    }
    SceneObject* under = parent ? parent : &object();
    SceneObject* made = engine().Build([&] { return ref(under); });
    if (!made) {
        Log::Error(std::string("Popup template ") + refName + " made nothing");
        return nullptr;
    }
    made->SetActive(true);
    made->SetAsLastSibling();
    return made;
}

void PopupFactory::ReportNotSet(const char* refName) {
    Log::Error(std::string("Popup template ") + refName + " is not set");
}

void PopupFactory::ReportWrongTemplate(const char* refName) {
    Log::Error(std::string("Popup template ") + refName + " does not make the expected popup");
}

void PopupFactory::InitializePopup(BasePopup* popup, Action dismissAction, bool onlyHide) {
    popup->Initialize(canvas.get(), std::move(dismissAction), onlyHide);
}

BasePopup* PopupFactory::FindPopup(SceneObject* object) {
    return object ? object->GetComponentInParent<BasePopup>() : nullptr;
}

// ---- Messages ----

SimplePopupBehaviour* PopupFactory::ShowSimplePopup(const std::string& /*title*/,
                                                    const std::string& description, Action okAction) {
    auto* popup = CopyPopup<SimplePopupBehaviour>(SimplePopupRef, "SimplePopupRef");
    if (!popup) return nullptr;
    InitializePopup(popup, okAction, false);
    SetText(popup->description, description);
    popup->CloseOnClick(popup->okAction.get(), okAction);
    return popup;
}

GenericPopupBehavior* PopupFactory::ShowGenericPopup(const std::string& /*title*/,
                                                     const std::string& description, Action yesAction,
                                                     Action noAction, std::optional<std::string> yesText) {
    auto* popup = CopyPopup<GenericPopupBehavior>(GenericPopupRef, "GenericPopupRef");
    if (!popup) return nullptr;
    if (yesText) SetText(popup->yesText, *yesText);
    InitializePopup(popup, noAction, false);
    SetText(popup->description, description);
    popup->CloseOnClick(popup->yesAction.get(), yesAction);
    popup->CloseOnClick(popup->noAction.get(), noAction);
    return popup;
}

BlockingPopupBehaviour* PopupFactory::ShowBlockingPopup(const std::string& description) {
    auto* popup = CopyPopup<BlockingPopupBehaviour>(BlockingPopupRef, "BlockingPopupRef");
    if (!popup) return nullptr;
    InitializePopup(popup, {}, false);
    SetText(popup->description, description);
    return popup;
}

PreVideoPopupBehaviour* PopupFactory::ShowPreVideoPopup(const std::string& description, Action yesAction,
                                                        Action noAction) {
    auto* popup = CopyPopup<PreVideoPopupBehaviour>(PreVideoPopupRef, "PreVideoPopupRef");
    if (!popup) return nullptr;
    InitializePopup(popup, noAction, false);
    SetText(popup->description, description);
    popup->CloseOnClick(popup->yesAction.get(), yesAction);
    popup->CloseOnClick(popup->noAction.get(), noAction);
    return popup;
}

AdPlaceholderBehaviour* PopupFactory::ShowAdPlaceholder(Action finishAction, Action closeEarlyAction) {
    auto* popup = CopyPopup<AdPlaceholderBehaviour>(AdPlaceholderRef, "AdPlaceholderRef");
    if (!popup) return nullptr;
    InitializePopup(popup, closeEarlyAction, false);
    SetText(popup->description, "This is an ad placeholder.");
    popup->CloseOnClick(popup->finishAction.get(), finishAction);
    popup->CloseOnClick(popup->closeEarlyAction.get(), closeEarlyAction);
    return popup;
}

WaitTimerPopupBehavior* PopupFactory::ShowWaitTimerPopup(DateTime waitUntil) {
    auto* popup = CopyPopup<WaitTimerPopupBehavior>(waitTimerPopupRef, "waitTimerPopupRef");
    if (!popup) return nullptr;
    InitializePopup(popup, {}, false);
    popup->waitUntilDt = waitUntil;
    return popup;
}

// ---- Rewards ----

VictoryPopupBehaviour* PopupFactory::ShowVictoryPopup(CurrencyValue reward, Action okAction) {
    return ShowVictoryPopup(std::vector<CurrencyValue>{reward}, std::move(okAction));
}

VictoryPopupBehaviour* PopupFactory::ShowVictoryPopup(const std::vector<CurrencyValue>& rewards,
                                                      Action okAction) {
    return ShowVictory(VictoryPopupRef.get(), "VictoryPopupRef", rewards, std::move(okAction), true);
}

VictoryPopupBehaviour* PopupFactory::ShowVictoryAnotherPopup(const std::vector<CurrencyValue>& rewards,
                                                             Action okAction) {
    return ShowVictory(VictoryAnotherPopupRef.get(), "VictoryAnotherPopupRef", rewards, std::move(okAction),
                       false);
}

VictoryPopupDoubleBehaviour* PopupFactory::ShowDoubleVictoryPopup(const std::vector<CurrencyValue>& rewards,
                                                                  Action okAction) {
    return static_cast<VictoryPopupDoubleBehaviour*>(ShowVictory(
        VictoryDoublePopupRef.get(), "VictoryDoublePopupRef", rewards, std::move(okAction), false));
}

VictoryPopupBehaviour* PopupFactory::ShowAdjoeVictoryPopup(const std::vector<CurrencyValue>& rewards,
                                                           Action okAction) {
    return ShowVictory(VictoryAdjoePopupRef.get(), "VictoryAdjoePopupRef", rewards, std::move(okAction),
                       false);
}

VictoryPopupBehaviour* PopupFactory::ShowVictory(VictoryPopupBehaviour* popup, const char* refName,
                                                 const std::vector<CurrencyValue>& rewards, Action okAction,
                                                 bool tutorialStep) {
    if (!popup) {
        ReportNotSet(refName);
        return nullptr;
    }
    SceneObject& o = popup->object();
    o.SetActive(true);
    o.SetAsLastSibling();
    InitializePopup(popup, {}, true);
    StartTask(VictorySound());
    if (Button* ok = popup->okAction.get()) {
        // The tutorial's "confirm the victory" step is completed here once the tutorial exists.
        (void)tutorialStep;
        popup->CloseOnClick(ok, okAction);
        ok->onClick.AddListener([] { GlobalCallbacks::FeatureProgressDlg.NotifyAction(); });
    }
    popup->SetRewardData(rewards);
    return popup;
}

FrameTask PopupFactory::VictorySound() {
    auto play = [](SoundType type, float pitch, float volume) {
        if (SoundManager* s = SoundManager::instanceOrNull()) s->PlaySound(type, pitch, volume);
    };
    play(SoundType::Victory, 1.6f, 0.3f);
    float pitch = 1.0f, volume = 0.25f;
    for (int i = 0; i < 16; ++i) {
        play(SoundType::Coins, pitch, volume);
        co_await Seconds(0.09);
        pitch += 0.05f;
        volume -= 0.01f;
    }
}

// ---- Feature popups ----

BasePopup* PopupFactory::ShowCoveringPopup(const Template& ref, const char* refName, Action closeAction) {
    auto* popup = CopyPopup<BasePopup>(ref, refName);
    if (!popup) return nullptr;
    popup->coversScratchArea = true; // covered as it opens, uncovered once it has closed
    InitializePopup(popup, std::move(closeAction), false);
    return popup;
}

BasePopup* PopupFactory::ShowMissionPopup(Action closeAction) {
    return ShowCoveringPopup(MissionPopupRef, "MissionPopupRef", std::move(closeAction));
}

void PopupFactory::ShowMissionHint(bool finished, float delay) {
    if (!MissionHintRef) {
        ReportNotSet("MissionHintRef");
        return;
    }
    StartTask(MissionHintTask(finished, delay));
}

FrameTask PopupFactory::MissionHintTask(bool finished, float delay) {
    co_await Seconds(delay);
    (void)finished; // handed to the hint's Init once the missions bring it
    CopyTemplate(MissionHintRef, "MissionHintRef", nullptr);
}

BasePopup* PopupFactory::ShowDailyRewardsPopup() {
    return ShowCoveringPopup(DailyRewardsRef, "DailyRewardsRef");
}

BasePopup* PopupFactory::ShowAchievementPopup() {
    return ShowCoveringPopup(AchievementsRef, "AchievementsRef");
}

BasePopup* PopupFactory::ShowFeatureUnlockedPopup(FeatureEnum feature) {
    if (feature == FeatureEnum::Missions) return ShowCoveringPopup(MissionUnlockedRef, "MissionUnlockedRef");
    return ShowCoveringPopup(FeatureUnlockedRef, "FeatureUnlockedRef");
}

BasePopup* PopupFactory::ShowFeatureShowPopup(FeatureEnum /*feature*/) {
    return ShowCoveringPopup(FeatureShowRef, "FeatureShowRef");
}

BasePopup* PopupFactory::ShowChanceTablePopup(FeatureEnum /*feature*/,
                                              const std::vector<RewardData>& /*rows*/) {
    auto* popup = CopyPopup<BasePopup>(chanceTablePopupRef, "chanceTablePopupRef");
    if (popup) InitializePopup(popup, {}, false);
    return popup;
}

// ---- Menus ----

BasePopup* PopupFactory::ShowOptionsMenu(Action closeAction) {
    BasePopup* menu = OptionsMenuRef.get();
    if (!menu) {
        ReportNotSet("OptionsMenuRef");
        return nullptr;
    }
    menu->object().SetActive(true);
    menu->object().SetAsLastSibling();
    InitializePopup(menu, std::move(closeAction), true);
    return menu;
}

BasePopup* PopupFactory::ShowSubmenu(const Template& ref, const char* refName, SceneObject* parent) {
    SceneObject* under = parent ? parent : object().parent();
    if (!under) under = &object();
    auto* popup = CopyPopup<BasePopup>(ref, refName, under);
    if (!popup) return nullptr;
    InitializePopup(popup, {}, false);
    return popup;
}

BasePopup* PopupFactory::ShowOptionsSubmenu(const std::string& /*title*/, SceneObject* parent) {
    return ShowSubmenu(OptionsSubmenuRef, "OptionsSubmenuRef", parent);
}

BasePopup* PopupFactory::ShowSettingsSubmenu(SceneObject* parent) {
    return ShowSubmenu(SettingsSubmenuRef, "SettingsSubmenuRef", parent);
}

BasePopup* PopupFactory::ShowTransactionsSubmenu(SceneObject* parent) {
    return ShowSubmenu(TransactionsSubmenuRef, "TransactionsSubmenuRef", parent);
}

BasePopup* PopupFactory::ShowRedeemCoinsSubmenu(SceneObject* parent) {
    return ShowSubmenu(RedeemCoinsSubmenuRef, "RedeemCoinsSubmenuRef", parent);
}

BasePopup* PopupFactory::ShowRedeemDollarsSubmenu(SceneObject* parent) {
    return ShowSubmenu(RedeemDollarsSubmenuRef, "RedeemDollarsSubmenuRef", parent);
}

// ---- Closing ----

void PopupFactory::CloseActivePopups(SceneObject* keep) {
    BasePopup* kept = FindPopup(keep);
    std::vector<Ref<BasePopup>> others;
    for (const Ref<BasePopup>& p : activePopups)
        if (p && p != kept) others.push_back(p);
    for (const Ref<BasePopup>& p : others)
        if (BasePopup* popup = p.get()) popup->DisableObject();
    std::erase_if(activePopups, [kept](const Ref<BasePopup>& p) { return !p || p != kept; });
}

void PopupFactory::ClosePopup(SceneObject* object) {
    if (BasePopup* popup = FindPopup(object)) popup->DisableObject();
}

} // namespace sp
