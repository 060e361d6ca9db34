#pragma once

#include "config/RewardData.h"
#include "core/AppSingleton.h"
#include "core/FeatureEnum.h"
#include "core/GenericVoidDelegate.h"
#include "economy/Currency.h"
#include "platform/DateTime.h"
#include "ui/BasePopup.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sp {

class AdPlaceholderBehaviour;
class BlockingPopupBehaviour;
class CardExpirePopup;
class Canvas;
class GenericPopupBehavior;
class PreVideoPopupBehaviour;
class SimplePopupBehaviour;
class VictoryPopupBehaviour;
class VictoryPopupDoubleBehaviour;
class WaitTimerPopupBehavior;

// The one way to open a modal window. Most popups are made afresh from their template for every
// opening, as the last child of the factory's object so that they draw above the earlier ones;
// the victory popups and the options menu are single objects shown again. Several popups may be
// open at once; each closes on its own.
//
// A template that is not set is reported ("Popup template <name> is not set") and the operation
// does nothing else and returns null.
class PopupFactory : public AppSingleton<PopupFactory> {
public:
    using Action = std::function<void()>;
    // A template: builds a fresh copy of the popup under the given parent and returns its root.
    using Template = std::function<SceneObject*(SceneObject* parent)>;

    Ref<Canvas> canvas; // handed to every popup; found at creation when not set

    // Templates copied for every opening.
    Template SimplePopupRef, GenericPopupRef, BlockingPopupRef, PreVideoPopupRef, AdPlaceholderRef;
    Template waitTimerPopupRef, cardExpirePopupRef, chanceTablePopupRef;
    Template MissionPopupRef, MissionHintRef, DailyRewardsRef, AchievementsRef;
    Template FeatureUnlockedRef, MissionUnlockedRef, FeatureShowRef;
    Template OptionsSubmenuRef, SettingsSubmenuRef, TransactionsSubmenuRef, RedeemCoinsSubmenuRef,
        RedeemDollarsSubmenuRef, CheatsSubmenuRef;
    // Single objects shown again for every opening.
    Ref<VictoryPopupBehaviour> VictoryPopupRef, VictoryAnotherPopupRef, VictoryAdjoePopupRef;
    Ref<VictoryPopupDoubleBehaviour> VictoryDoublePopupRef;
    Ref<BasePopup> OptionsMenuRef;

    std::vector<Ref<BasePopup>> activePopups; // open popups, each once

    // Raised by every popup when it opens and when it has closed.
    static inline GenericVoidDelegate<BasePopup*> PopupOpened;
    static inline GenericVoidDelegate<BasePopup*> PopupClosed;

    // ---- Messages ----
    // The title is not shown. The OK button runs okAction (if any), then closes.
    SimplePopupBehaviour* ShowSimplePopup(const std::string& title, const std::string& description,
                                          Action okAction = {});
    // Yes: yesAction, then close. No (and the close button): noAction (if any), then close.
    GenericPopupBehavior* ShowGenericPopup(const std::string& title, const std::string& description,
                                           Action yesAction, Action noAction = {},
                                           std::optional<std::string> yesText = std::nullopt);
    // No button of its own: the caller keeps it and closes it.
    BlockingPopupBehaviour* ShowBlockingPopup(const std::string& description);
    PreVideoPopupBehaviour* ShowPreVideoPopup(const std::string& description, Action yesAction,
                                              Action noAction = {});
    AdPlaceholderBehaviour* ShowAdPlaceholder(Action finishAction, Action closeEarlyAction = {});
    WaitTimerPopupBehavior* ShowWaitTimerPopup(DateTime waitUntil);

    // ---- Rewards (the rewards are already granted; these only show them) ----
    VictoryPopupBehaviour* ShowVictoryPopup(CurrencyValue reward, Action okAction = {});
    VictoryPopupBehaviour* ShowVictoryPopup(const std::vector<CurrencyValue>& rewards, Action okAction = {});
    VictoryPopupBehaviour* ShowVictoryAnotherPopup(const std::vector<CurrencyValue>& rewards,
                                                   Action okAction = {});
    VictoryPopupDoubleBehaviour* ShowDoubleVictoryPopup(const std::vector<CurrencyValue>& rewards,
                                                        Action okAction = {});
    VictoryPopupBehaviour* ShowAdjoeVictoryPopup(const std::vector<CurrencyValue>& rewards,
                                                 Action okAction = {});

    // ---- Feature popups: copied and opened here; each popup fills itself in with its feature ----
    BasePopup* ShowMissionPopup(Action closeAction = {});
    // After delay seconds: a copy of the mission hint (not a popup).
    void ShowMissionHint(bool finished, float delay);
    BasePopup* ShowDailyRewardsPopup();
    BasePopup* ShowAchievementPopup();
    BasePopup* ShowFeatureUnlockedPopup(FeatureEnum feature);
    BasePopup* ShowFeatureShowPopup(FeatureEnum feature);
    BasePopup* ShowChanceTablePopup(FeatureEnum feature, const std::vector<RewardData>& rows);
    // The card-expiry countdown. A template on the popup class so that this header needs only its
    // name; the class's header must be included where this is called.
    template <class T = CardExpirePopup> T* ShowCardExpirePopup() {
        T* popup = CopyPopup<T>(cardExpirePopupRef, "cardExpirePopupRef");
        if (!popup) return nullptr;
        InitializePopup(popup, {}, false);
        popup->ShowInformation();
        return popup;
    }

    // ---- Menus ----
    BasePopup* ShowOptionsMenu(Action closeAction = {});
    // Copied under parent (none: under the parent of the factory's object), as its last child.
    BasePopup* ShowOptionsSubmenu(const std::string& title, SceneObject* parent = nullptr);
    BasePopup* ShowSettingsSubmenu(SceneObject* parent = nullptr);
    BasePopup* ShowTransactionsSubmenu(SceneObject* parent = nullptr);
    BasePopup* ShowRedeemCoinsSubmenu(SceneObject* parent = nullptr);
    BasePopup* ShowRedeemDollarsSubmenu(SceneObject* parent = nullptr);
    BasePopup* ShowCheatsSubmenu(SceneObject* parent = nullptr) {
        (void)parent;
        return nullptr;
    }

    // ---- Closing ----
    // Closes every open popup except the one holding keep (keep itself or its nearest ancestor
    // with a popup), so that the caller can close itself afterwards.
    void CloseActivePopups(SceneObject* keep);
    // Closes the popup holding the object; nothing when there is none.
    void ClosePopup(SceneObject* object);

    // The popup holding the object: the object's own or its nearest ancestor's.
    static BasePopup* FindPopup(SceneObject* object);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void ActivatePopup(BasePopup* popup);
    void InactivatePopup(BasePopup* popup);

    // A fresh copy of the template under parent (default: the factory's object), last child, and
    // its popup of type T; null (with the error line) when the template is not set or has no T.
    template <class T> T* CopyPopup(const Template& ref, const char* refName, SceneObject* parent = nullptr) {
        SceneObject* made = CopyTemplate(ref, refName, parent);
        if (!made) return nullptr;
        T* popup = made->GetComponent<T>();
        if (!popup) {
            ReportWrongTemplate(refName);
            Component::Destroy(made);
        }
        return popup;
    }
    SceneObject* CopyTemplate(const Template& ref, const char* refName, SceneObject* parent);
    static void ReportNotSet(const char* refName);
    static void ReportWrongTemplate(const char* refName);
    void InitializePopup(BasePopup* popup, Action dismissAction, bool onlyHide);
    // The shared part of the four victory popups.
    VictoryPopupBehaviour* ShowVictory(VictoryPopupBehaviour* popup, const char* refName,
                                       const std::vector<CurrencyValue>& rewards, Action okAction,
                                       bool tutorialStep);
    BasePopup* ShowCoveringPopup(const Template& ref, const char* refName, Action closeAction = {});
    BasePopup* ShowSubmenu(const Template& ref, const char* refName, SceneObject* parent);
    FrameTask VictorySound();
    FrameTask MissionHintTask(bool finished, float delay);
};

} // namespace sp
