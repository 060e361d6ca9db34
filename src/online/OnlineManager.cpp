#include "online/OnlineManager.h"

#include "analytics/TrackingManager.h"
#include "core/TimerUtility.h"
#include "core/WaitForTaskCompletion.h"
#include "online/OnlineSdk.h"
#include "online/PaypalSignInPanel.h"
#include "persistence/SaveManager.h"
#include "platform/NetworkReachability.h"
#include "platform/http/HttpTransport.h"

namespace sp {

void OnlineManager::OnCreated() {
    StartTask(StartUp());
}

std::string OnlineManager::userId() const {
    TrackingManager* t = TrackingManager::instanceOrNull();
    return t ? t->userId() : std::string();
}

std::string OnlineManager::advertisingId() const {
    TrackingManager* t = TrackingManager::instanceOrNull();
    return t ? t->advertisingId() : std::string();
}

bool OnlineManager::HasInternet() const {
    return NetworkReachability::Get().Current() != Reachability::NotReachable;
}

int32_t OnlineManager::WalletAmount() const {
    if (!onlineSdk_) {
        Log::Error("Wallet not initialized");
        return -1;
    }
    return onlineSdk_->WalletAmount();
}

int32_t OnlineManager::VaultAmont() const {
    if (!onlineSdk_) {
        Log::Error("Vault not initialized");
        return -1;
    }
    return onlineSdk_->VaultAmount();
}

FrameTask OnlineManager::StartUp() {
    co_await Until([this] { return HasInternet(); });
    co_await Until([] {
        TrackingManager* t = TrackingManager::instanceOrNull();
        return t && !t->userId().empty() && t->advertisingIdRetrieved();
    });
    co_await Until([this] { return HasInternet(); });
    onlineSdk_ = OnlineSdk::Create(userId(), advertisingId());
    SetState(LoggedIn);
    co_await ServerTimeRoutine();
    TaskHandle profile = StartTask(ProfileRoutine());
    TaskHandle payment = StartTask(PaymentRoutine());
    co_await TaskEnded(profile);
    co_await TaskEnded(payment);
    isInitialized_ = true;
}

FrameTask OnlineManager::ServerTimeRoutine() {
    std::shared_ptr<OnlineSdk> sdk = onlineSdk_;
    Async<std::optional<DateTime>> task = sdk->GetServerTime();
    co_await WaitForTaskCompletion(task); // logs a failure
    if (task.Failed()) co_return;
    if (const std::optional<DateTime>& time = task.Result()) {
        TimerUtility::SetServerDateTime(*time);
        SetState(ValidServerTime);
    } else {
        Log::Error("Failed to retrieve server time");
    }
}

FrameTask OnlineManager::ProfileRoutine() {
    std::shared_ptr<OnlineSdk> sdk = onlineSdk_;
    Async<std::optional<SaveObject>> task = sdk->DownloadUserProfile(0);
    co_await WaitForTaskCompletion(task);
    if (task.Failed() || !task.Result()) {
        Log::Error("Something went wrong with profile retrieval");
        co_return;
    }
    co_await Until([] { return SaveManager::instanceOrNull() != nullptr; });
    SaveManager::instanceOrNull()->LoadSaveFromServer(*task.Result());
    SetState(ValidProfile);
    if (TrackingManager* tracking = TrackingManager::instanceOrNull()) tracking->SendAppStartSystem();
}

FrameTask OnlineManager::PaymentRoutine() {
    std::shared_ptr<OnlineSdk> sdk = onlineSdk_;
    Async<bool> task = sdk->InitializeWalletSystem(0);
    co_await WaitForTaskCompletion(task);
    if (!task.Failed() && task.Result())
        SetState(PaymentInitialized);
    else
        Log::Error("Something went wrong with vault retrieval");
}

void OnlineManager::OnPause(bool paused) {
    if (!isInitialized_) return;
    if (paused)
        RemoveState(ValidServerTime);
    else
        StartTask(ServerTimeRoutine());
}

void OnlineManager::OnDestroyed() {
    // The app is quitting: give the last upload (the save forced on quit) a moment to go out.
    // (Its tasks have stopped by now; the requests they started are still on their way.)
    if (engine().quitRequested() && HttpTransport::Installed() && HttpTransport::Current().InFlight() > 0)
        HttpTransport::Current().Drain(5.0);
}

TaskHandle OnlineManager::UploadSave(SaveObject& save) {
    if (uploadRunning_.IsRunning()) return uploadRunning_;
    if (!onlineSdk_) {
        Log::Error("Online Manager not initilized");
        return {};
    }
    uploadRunning_ = StartTask(Upload(save));
    return uploadRunning_;
}

FrameTask OnlineManager::Upload(SaveObject& save) {
    Async<bool> task = onlineSdk_->UploadSave(save);
    co_await WaitForTaskCompletion(task);
    uploadRunning_ = {};
}

bool OnlineManager::Usable() const {
    if (isInitialized_) return true;
    Log::Error("Online Manager not initilized");
    return false;
}

FrameTask OnlineManager::RefreshVault() {
    if (!Usable()) co_return;
    Async<bool> task = onlineSdk_->RefreshVault();
    co_await WaitForTaskCompletion(task);
}

template <class... Args>
FrameTask OnlineManager::ReportSuccess(std::function<void(bool)> callback,
                                       Async<bool> (OnlineSdk::*operation)(Args...),
                                       std::type_identity_t<Args>... args) {
    if (!Usable()) {
        callback(false);
        co_return;
    }
    Async<bool> task = ((*onlineSdk_).*operation)(args...);
    co_await WaitForTaskCompletion(task);
    callback(!task.Failed() && task.Result());
}

template <class TResult, class TItem>
FrameTask OnlineManager::ReportList(std::function<void(std::optional<std::vector<TItem>>)> callback,
                                    Async<std::optional<TResult>> (OnlineSdk::*operation)()) {
    if (!Usable()) {
        callback(std::nullopt);
        co_return;
    }
    auto task = ((*onlineSdk_).*operation)();
    co_await WaitForTaskCompletion(task);
    if (task.Failed() || !task.Result())
        callback(std::nullopt);
    else
        callback(task.Result()->arrayContainer);
}

FrameTask OnlineManager::TransferToWallet(int32_t amount, std::function<void(bool)> successCallback) {
    return ReportSuccess(std::move(successCallback), &OnlineSdk::TransferVaultCurrency, amount);
}

FrameTask OnlineManager::PostAdImpression(std::function<void(bool)> successCallback) {
    return ReportSuccess(std::move(successCallback), &OnlineSdk::PostImpressionCompleted);
}

FrameTask OnlineManager::RetrievePayoutOptions(
    std::function<void(std::optional<std::vector<PayoutProvider>>)> payoutOptionsList) {
    return ReportList(std::move(payoutOptionsList), &OnlineSdk::RetrievePayoutOptions);
}

FrameTask OnlineManager::RetrievePayoutsStatus(
    std::function<void(std::optional<std::vector<PayoutStatus>>)> payoutListCallback) {
    return ReportList(std::move(payoutListCallback), &OnlineSdk::RetrievePayoutsStatus);
}

FrameTask OnlineManager::RequestPayout(PayoutOption option,
                                       std::function<void(RequestPayoutResult)> resultCallback,
                                       std::string /*mail*/) {
    if (!Usable()) {
        resultCallback(RequestPayoutResult::OnlineNotInitialized);
        co_return;
    }
    if (WalletAmount() < option.units) {
        Log::Error("insuficient wallet currency for payouts");
        resultCallback(RequestPayoutResult::RequestPayoutFailed);
        co_return;
    }
    std::shared_ptr<OnlineSdk> sdk = onlineSdk_;
    auto save = [] {
        return SaveManager::instanceOrNull() ? SaveManager::instanceOrNull()->saveObject() : nullptr;
    };
    if (!(save() && save()->isPaypalAuth())) {
        auto address = sdk->AuthPaypal();
        co_await WaitForTaskCompletion(address);
        if (address.Failed() || !address.Result()) {
            Log::Error("Failed to retrieve payout data");
            resultCallback(RequestPayoutResult::PaypalLoginFailed); // the caller hears of it once
            co_return;
        }
        Ref<PaypalSignInPanel> panel = object().AddComponent<PaypalSignInPanel>();
        panel->StartWebView(*address.Result());
        auto signedIn = [&panel] { return !panel || panel->Finished(); };
        co_await Until(signedIn);
        bool success = panel && panel->loginState() == PaypalSignInPanel::State::Completed_Success;
        if (panel) Component::Destroy(panel.get());
        if (!success) {
            Log::Error("Paypal login failed");
            resultCallback(RequestPayoutResult::PaypalLoginFailed);
            co_return;
        }
        if (SaveObject* s = save()) {
            s->SetPaypalAuth(true);
            SaveManager::instanceOrNull()->RequestSave();
        }
    }
    sp::RequestPayout request;
    request.option = option.id;
    auto payout = sdk->RequestPayout(request);
    co_await WaitForTaskCompletion(payout);
    if (payout.Failed() || payout.Result()) {
        Log::Error("Payout failed");
        resultCallback(RequestPayoutResult::RequestPayoutFailed);
        co_return;
    }
    co_await RefreshVault();
    resultCallback(RequestPayoutResult::PayoutSuccessfull);
}

} // namespace sp
