#pragma once

#include "core/EmptyVoidDelegate.h"
#include "online/AsyncRequest.h"
#include "online/Balance.h"
#include "online/EmptyRequest.h"
#include "online/EmptyResponse.h"
#include "online/RequestPayout.h"
#include "online/RetrievePayoutListResult.h"
#include "online/RetrievePayoutProvidersResult.h"
#include "online/SaveObjectJson.h"
#include "online/TimeResponse.h"
#include "online/VaultTransferRequest.h"
#include "online/VaultTransferResponse.h"
#include "persistence/SaveObject.h"
#include "platform/DateTime.h"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace sp {

// The game's typed client of its backend: three sessions (user, wallet, payout), the eleven
// endpoints, a lock per endpoint group, and the last known wallet and vault balances. Made once
// by the online manager; always held by a shared pointer, and every running operation keeps it
// alive until it completes.
class OnlineSdk : public std::enable_shared_from_this<OnlineSdk> {
public:
    // The backend's root address comes from the settings (backend.rootAddress).
    static std::shared_ptr<OnlineSdk> Create(std::string userId, std::string gaid);
    OnlineSdk(std::string userId, std::string gaid, std::string rootAddress);
    ~OnlineSdk();
    OnlineSdk(const OnlineSdk&) = delete;
    OnlineSdk& operator=(const OnlineSdk&) = delete;

    // ---- Endpoints ----
    AsyncRequest<EmptyRequest, TimeResponse> getTimeAsyncRequest{"/time", ApiMethodType::GET};
    AsyncRequest<EmptyRequest, SaveObject> getProfileAsyncRequest{"/profile", ApiMethodType::GET};
    AsyncRequest<SaveObject, EmptyResponse> uploadProfileAsyncRequest{"/profile/edit", ApiMethodType::POST};
    AsyncRequest<EmptyRequest, Balance> retrieveWalletAsyncRequest{"/wallet/v1/wallet/balance",
                                                                   ApiMethodType::GET};
    AsyncRequest<EmptyRequest, Balance> retrieveVaultAsyncRequest{"/wallet/v1/vault/balance",
                                                                  ApiMethodType::GET};
    AsyncRequest<VaultTransferRequest, VaultTransferResponse> transferVaultBalanceAsyncRequest{
        "/wallet/v1/vault/transfer", ApiMethodType::POST};
    AsyncRequest<EmptyRequest, Balance> postImpressionToVaultAsyncRequest{"/reward/v1/impression",
                                                                          ApiMethodType::POST};
    AsyncRequest<EmptyRequest, RetrievePayoutProvidersResult> retrievePayoutProvidersRequest{
        "/options", ApiMethodType::GET, true};
    AsyncRequest<EmptyRequest, EmptyResponse> paypalAuthRequest{"/paypal/auth", ApiMethodType::GET};
    AsyncRequest<sp::RequestPayout, EmptyResponse> requestPayoutRequest{"/request", ApiMethodType::POST};
    AsyncRequest<EmptyRequest, RetrievePayoutListResult> listPayoutsRequest{"/payouts", ApiMethodType::GET,
                                                                            true};

    // ---- Group locks ----
    AsyncLock refreshTimeSemaphore;
    AsyncLock uploadProfileSemaphore;
    AsyncLock walletSemaphore;
    AsyncLock payoutSemaphore;

    std::shared_ptr<SessionApi> userSession;
    std::shared_ptr<SessionApi> walletSession;
    std::shared_ptr<SessionApi> payoutSession;

    std::string userId;
    std::string advertisingId;
    std::string currencyName;
    EmptyVoidDelegate OnWalletBalanceChanged;
    EmptyVoidDelegate OnVaultBalanceChanged;

    const std::optional<Balance>& WalletBalance() const { return walletBalance_; }
    const std::optional<Balance>& VaultBalance() const { return vaultBalance_; }
    void SetWalletBalance(std::optional<Balance> balance);
    void SetVaultBalance(std::optional<Balance> balance);
    // -1 (and an error line) while unknown.
    int32_t WalletAmount() const;
    int32_t VaultAmount() const;

    // ---- Operations ----
    // Only a valid time: retries after 1, 3, 7, 15 ... seconds until one arrives.
    Async<std::optional<DateTime>> GetServerTime() { return RefreshServerTimeWithDelay(0); }
    Async<std::optional<DateTime>> RefreshServerTimeWithDelay(int64_t delaySeconds);
    // Retries without end until the backend answers; none when a status-200 body did not parse.
    Async<std::optional<SaveObject>> DownloadUserProfile(int64_t delaySeconds);
    Async<bool> UploadSave(const SaveObject& saveObject);
    Async<bool> InitializeWalletSystem(int64_t delaySeconds);
    Async<bool> RefreshVault();
    Async<bool> RefreshWallet();
    Async<bool> TransferVaultCurrency(int32_t amount);
    Async<bool> PostImpressionCompleted();
    Async<std::optional<RetrievePayoutProvidersResult>> RetrievePayoutOptions();
    Async<std::optional<RetrievePayoutListResult>> RetrievePayoutsStatus();
    // The address of the PayPal sign-in page, or none.
    Async<std::optional<std::string>> AuthPaypal();
    // None when the backend accepted the payout.
    Async<std::optional<EndpointError>> RequestPayout(sp::RequestPayout requestPayout);

    // Parses the server's time text: ISO 8601, converted to UTC when it names a zone and taken
    // as it stands when it does not.
    static bool ParseServerTime(const std::string& text, DateTime& out);

private:
    // One call of an endpoint while holding its group's lock (freed before the caller goes on).
    template <class TRequest, class TResult>
    Async<std::optional<AsyncResponse<TResult>>>
    CallLocked(AsyncLock& lock, AsyncRequest<TRequest, TResult>& endpoint,
               std::optional<std::type_identity_t<TRequest>> record = std::nullopt) {
        AsyncLock::Guard guard = co_await lock.Lock();
        auto response = co_await endpoint.MakeApiCall(std::move(record));
        guard.Release();
        co_return response;
    }

    std::optional<Balance> walletBalance_;
    std::optional<Balance> vaultBalance_;
};

} // namespace sp
