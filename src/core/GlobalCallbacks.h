#pragma once

#include "core/EmptyVoidDelegate.h"
#include "core/FeatureEnum.h"
#include "core/GenericVoidDelegate.h"
#include "economy/Currency.h"
#include "economy/FeaturePlayedResult.h"
#include "platform/StaticState.h"

namespace sp {

class BasicScratchCard;

// The game's event hub: one event object per game event, alive for the whole run.
struct GlobalCallbacks {
    static inline GenericVoidDelegate<CurrencyValue> CurrencyChangedDlg;
    static inline GenericVoidDelegate<FeatureEnum> ItemPlayedDlg;
    static inline EmptyVoidDelegate FeatureProgressDlg;
    static inline GenericVoidDelegate<FeatureEnum> FeatureUnlockedDlg;
    static inline EmptyVoidDelegate AdWatchedDlg;
    static inline GenericVoidDelegate<FeaturePlayedResult> BasicCardPlayedDlg;
    static inline GenericVoidDelegate<BasicScratchCard*> NewTopCardDlg;
    static inline EmptyVoidDelegate OutOfCardsDlg;
    static inline GenericVoidDelegate<bool> CoverScratchAreaDlg;
    static inline GenericVoidDelegate<bool> MainScreenVisibleDlg;
    static inline EmptyVoidDelegate PrizeCardClaimedDlg;
    static inline GenericVoidDelegate<FeaturePlayedResult> VisibleMysteryCardScratchedDlg;
    static inline GenericVoidDelegate<FeaturePlayedResult> MysteryCardPlayedDlg;
    static inline GenericVoidDelegate<int> MissionTierProgressedDlg;
    static inline GenericVoidDelegate<int> MissionTierCompletedDlg;
    static inline GenericVoidDelegate<int> VaultWalletTransferDlg;
    static inline EmptyVoidDelegate LevelupDlg;
    static inline GenericVoidDelegate<int> AchievementProgressDlg;
    static inline GenericVoidDelegate<int> AchievementCompletedDlg;
    static inline GenericVoidDelegate<bool> OnFacebookLoginStatusChanged;

    // Drops every listener of every event.
    static void UnregisterAll() { CallbacksHolder::UnregisterAllDelegates(); }

private:
    // A new engine (the next test, a restarted loop) starts without the previous run's listeners.
    static inline StaticReset reset_{[] { UnregisterAll(); }};
};

} // namespace sp
