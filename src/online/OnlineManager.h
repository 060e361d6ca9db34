#pragma once

#include "core/AppSingleton.h"
#include "online/PayoutOption.h"
#include "online/PayoutProvider.h"
#include "online/PayoutStatus.h"
#include "online/RequestPayoutResult.h"
#include "platform/Async.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace sp {

class OnlineSdk;
class SaveObject;

// The game's way to the backend. On creation it waits for the network and the player id, makes
// the backend client, fetches the server time (which corrects the game's clock), downloads the
// profile into the save manager and initialises the wallet and vault; afterwards it offers a
// frame task for every backend use and keeps flags of what succeeded.
class OnlineManager : public AppSingleton<OnlineManager> {
public:
    // Bit flags of currentState. None is never set; the state starts as 0.
    enum OnlineState : int32_t {
        None = 1,
        LoggedIn = 2,
        ValidServerTime = 4,
        ValidProfile = 8,
        PaymentInitialized = 16,
    };

    // The start-up sequence has finished (whatever succeeded; the flags tell).
    bool isInitialized() const { return isInitialized_; }
    // Made in the start-up sequence once the player id is known.
    const std::shared_ptr<OnlineSdk>& onlineSdk() const { return onlineSdk_; }
    int32_t currentState() const { return currentState_; }
    void SetState(OnlineState flag) { currentState_ |= flag; }
    void RemoveState(OnlineState flag) { currentState_ &= ~static_cast<int32_t>(flag); }
    bool HasState(OnlineState flag) const { return (currentState_ & flag) != 0; }

    // The tracking manager's player id and advertising id.
    std::string userId() const;
    std::string advertisingId() const;
    bool IsLoggedIn() const { return HasState(LoggedIn); }
    // The server time has been fetched in this session (cleared on pause).
    bool IsCurrentTimeValid() const { return HasState(ValidServerTime); }
    // The device reports a network (carrier data or local network).
    bool HasInternet() const;
    // -1 while unknown.
    int32_t WalletAmount() const;
    int32_t VaultAmont() const;

    // Uploads the save as the player's profile; joins an upload that is already running (the
    // newer save is not queued). The outcome is not reported.
    TaskHandle UploadSave(SaveObject& save);
    // Frame tasks for their callers to start (and wait for, if they like). Each calls its
    // callback exactly once.
    FrameTask RefreshVault();
    FrameTask TransferToWallet(int32_t amount, std::function<void(bool)> successCallback);
    FrameTask PostAdImpression(std::function<void(bool)> successCallback);
    FrameTask
    RetrievePayoutOptions(std::function<void(std::optional<std::vector<PayoutProvider>>)> payoutOptionsList);
    FrameTask
    RetrievePayoutsStatus(std::function<void(std::optional<std::vector<PayoutStatus>>)> payoutListCallback);
    // The whole payout: wallet check, PayPal sign-in once per run, the request, the vault.
    // `mail` is not used.
    FrameTask RequestPayout(PayoutOption option, std::function<void(RequestPayoutResult)> resultCallback,
                            std::string mail);

protected:
    void OnCreated() override;
    void OnPause(bool paused) override;
    void OnDestroyed() override;

private:
    FrameTask StartUp();
    FrameTask ServerTimeRoutine();
    FrameTask ProfileRoutine();
    FrameTask PaymentRoutine();
    FrameTask Upload(SaveObject& save);
    bool Usable() const; // initialised, else the error line
    // Once usable, runs the client's operation and reports whether it succeeded; else false.
    template <class... Args>
    FrameTask ReportSuccess(std::function<void(bool)> callback, Async<bool> (OnlineSdk::*operation)(Args...),
                            std::type_identity_t<Args>... args);
    // Once usable, runs the client's list operation and reports the list; else none.
    template <class TResult, class TItem>
    FrameTask ReportList(std::function<void(std::optional<std::vector<TItem>>)> callback,
                         Async<std::optional<TResult>> (OnlineSdk::*operation)());

    bool isInitialized_ = false;
    std::shared_ptr<OnlineSdk> onlineSdk_;
    int32_t currentState_ = 0;
    TaskHandle uploadRunning_;
};

} // namespace sp
