#include "online/OnlineSdk.h"

#include "core/CallbacksHolder.h"
#include "core/GameSettings.h"

#include <vector>

namespace sp {

namespace {

// "Something went wrong" retries wait twice as long plus a second each time: 0, 1, 3, 7, 15 ...
int64_t NextDelay(int64_t delaySeconds) {
    return delaySeconds * 2 + 1;
}

Async<void> Delay(int64_t delaySeconds) {
    if (delaySeconds > 0) co_await RealSeconds(static_cast<double>(delaySeconds));
}

} // namespace

std::shared_ptr<OnlineSdk> OnlineSdk::Create(std::string userId, std::string gaid) {
    return std::make_shared<OnlineSdk>(std::move(userId), std::move(gaid),
                                       GameSettings::Current().backend.rootAddress);
}

OnlineSdk::OnlineSdk(std::string userId, std::string gaid, std::string rootAddress)
    : userId(std::move(userId)), advertisingId(std::move(gaid)) {
    userSession = std::make_shared<SessionApi>(this->userId, advertisingId, rootAddress + "/user/v1");
    walletSession = std::make_shared<SessionApi>(this->userId, advertisingId, rootAddress);
    payoutSession = std::make_shared<SessionApi>(this->userId, advertisingId, rootAddress + "/payout/v1");

    getTimeAsyncRequest.SetUserSession(userSession);
    getProfileAsyncRequest.SetUserSession(userSession);
    uploadProfileAsyncRequest.SetUserSession(userSession);
    retrieveWalletAsyncRequest.SetUserSession(walletSession);
    retrieveVaultAsyncRequest.SetUserSession(walletSession);
    transferVaultBalanceAsyncRequest.SetUserSession(walletSession);
    postImpressionToVaultAsyncRequest.SetUserSession(walletSession);
    retrievePayoutProvidersRequest.SetUserSession(payoutSession);
    paypalAuthRequest.SetUserSession(payoutSession);
    requestPayoutRequest.SetUserSession(payoutSession);
    listPayoutsRequest.SetUserSession(payoutSession);
}

OnlineSdk::~OnlineSdk() {
    // The event hub must not keep pointers to these events once they are gone.
    std::erase(CallbacksHolder::allDelegates, &OnWalletBalanceChanged);
    std::erase(CallbacksHolder::allDelegates, &OnVaultBalanceChanged);
}

void OnlineSdk::SetWalletBalance(std::optional<Balance> balance) {
    walletBalance_ = std::move(balance);
    OnWalletBalanceChanged.NotifyAction();
}

void OnlineSdk::SetVaultBalance(std::optional<Balance> balance) {
    vaultBalance_ = std::move(balance);
    OnVaultBalanceChanged.NotifyAction();
}

int32_t OnlineSdk::WalletAmount() const {
    if (!walletBalance_) {
        Log::Error("Wallet not initialized");
        return -1;
    }
    return walletBalance_->amount;
}

int32_t OnlineSdk::VaultAmount() const {
    if (!vaultBalance_) {
        Log::Error("Vault not initialized");
        return -1;
    }
    return vaultBalance_->amount;
}

bool OnlineSdk::ParseServerTime(const std::string& text, DateTime& out) {
    if (DateTime::TryParseIso8601(text, out)) return true;
    // Without a zone designator the time is taken as it stands.
    bool designated = !text.empty() &&
                      (text.back() == 'Z' || text.back() == 'z' ||
                       (text.size() > 6 && (text[text.size() - 6] == '+' || text[text.size() - 6] == '-')));
    return !designated && DateTime::TryParseIso8601(text + "Z", out);
}

Async<std::optional<DateTime>> OnlineSdk::RefreshServerTimeWithDelay(int64_t delaySeconds) {
    auto self = shared_from_this();
    for (;; delaySeconds = NextDelay(delaySeconds)) {
        co_await Delay(delaySeconds);
        std::optional<AsyncResponse<TimeResponse>> response;
        bool completed = true;
        try {
            response = co_await CallLocked(refreshTimeSemaphore, getTimeAsyncRequest);
        } catch (const std::exception&) {
            completed = false;
        }
        if (!completed) {
            Log::Error("Something went wrong with server time task: ");
            continue;
        }
        DateTime time;
        if (response && response->payload && ParseServerTime(response->payload->time, time)) co_return time;
        Log::Error("Something went wrong with server time retrieval, retrying");
    }
}

Async<std::optional<SaveObject>> OnlineSdk::DownloadUserProfile(int64_t delaySeconds) {
    auto self = shared_from_this();
    for (;; delaySeconds = NextDelay(delaySeconds)) {
        co_await Delay(delaySeconds);
        std::optional<AsyncResponse<SaveObject>> response;
        try {
            response = co_await getProfileAsyncRequest.MakeApiCall();
        } catch (const std::exception&) {
            continue;
        }
        if (response && !response->error) co_return std::move(response->payload);
    }
}

Async<bool> OnlineSdk::UploadSave(const SaveObject& saveObject) {
    auto self = shared_from_this();
    std::optional<SaveObject> record = saveObject; // what is sent is the save as it is now
    auto response = co_await CallLocked(uploadProfileSemaphore, uploadProfileAsyncRequest, std::move(record));
    co_return response && !response->error;
}

Async<bool> OnlineSdk::InitializeWalletSystem(int64_t delaySeconds) {
    auto self = shared_from_this();
    for (;; delaySeconds = NextDelay(delaySeconds)) {
        co_await Delay(delaySeconds);
        auto probe = co_await CallLocked(walletSemaphore, retrieveVaultAsyncRequest);
        if (probe && !probe->error) break;
    }
    if (!co_await RefreshVault()) co_return false;
    co_return co_await RefreshWallet();
}

Async<bool> OnlineSdk::RefreshVault() {
    auto self = shared_from_this();
    auto response = co_await CallLocked(walletSemaphore, retrieveVaultAsyncRequest);
    if (!response || response->error) co_return false;
    if (response->payload) {
        currencyName = response->payload->currency;
        Log::Info("Vault has: " + std::to_string(response->payload->amount) + " " +
                  response->payload->currency);
        SetVaultBalance(response->payload);
    } else {
        currencyName = "vouchers";
        Balance zero;
        zero.currency = "vouchers";
        SetVaultBalance(zero);
    }
    co_return true;
}

Async<bool> OnlineSdk::RefreshWallet() {
    auto self = shared_from_this();
    auto response = co_await CallLocked(walletSemaphore, retrieveWalletAsyncRequest);
    if (!response || response->error) co_return false;
    if (response->payload) {
        SetWalletBalance(response->payload);
    } else {
        if (currencyName.empty()) {
            Log::Error("currencyName should be initialized from vault!");
            currencyName = "vouchers";
        }
        Balance zero;
        zero.currency = currencyName;
        SetWalletBalance(zero);
    }
    co_return true;
}

Async<bool> OnlineSdk::TransferVaultCurrency(int32_t amount) {
    auto self = shared_from_this();
    VaultTransferRequest request;
    request.reason = "transfer";
    request.value.amount = amount;
    request.value.currency = currencyName;
    auto response =
        co_await CallLocked(walletSemaphore, transferVaultBalanceAsyncRequest, std::move(request));
    if (!response || response->error || !response->payload) co_return false;
    SetVaultBalance(response->payload->vaultBalance);
    SetWalletBalance(response->payload->walletBalance);
    co_return true;
}

Async<bool> OnlineSdk::PostImpressionCompleted() {
    auto self = shared_from_this();
    auto response = co_await CallLocked(walletSemaphore, postImpressionToVaultAsyncRequest);
    if (response && !response->error && response->payload) {
        SetVaultBalance(response->payload);
        co_return true;
    }
    std::string error = response && response->error ? response->error->ToString() : std::string();
    Log::Warning("Post Result failed with error " + error);
    co_return false;
}

Async<std::optional<RetrievePayoutProvidersResult>> OnlineSdk::RetrievePayoutOptions() {
    auto self = shared_from_this();
    auto response = co_await CallLocked(payoutSemaphore, retrievePayoutProvidersRequest);
    if (!response) co_return std::nullopt;
    co_return std::move(response->payload);
}

Async<std::optional<RetrievePayoutListResult>> OnlineSdk::RetrievePayoutsStatus() {
    auto self = shared_from_this();
    auto response = co_await CallLocked(payoutSemaphore, listPayoutsRequest);
    if (!response) co_return std::nullopt;
    co_return std::move(response->payload);
}

Async<std::optional<std::string>> OnlineSdk::AuthPaypal() {
    auto self = shared_from_this();
    auto response = co_await CallLocked(payoutSemaphore, paypalAuthRequest);
    if (!response || response->error || !response->payload) co_return std::nullopt;
    co_return response->payload->uri;
}

Async<std::optional<EndpointError>> OnlineSdk::RequestPayout(sp::RequestPayout requestPayout) {
    auto self = shared_from_this();
    auto response = co_await CallLocked(payoutSemaphore, requestPayoutRequest, std::move(requestPayout));
    co_await RefreshWallet();
    if (!response) co_return EndpointError{"No internal api set", 0}; // never reported as accepted
    co_return std::move(response->error);
}

} // namespace sp
