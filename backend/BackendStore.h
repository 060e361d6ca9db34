#pragma once

#include "backend/SqliteDatabase.h"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace sp::backend {

// The backend's data on SQLite: per player a profile, a vault and a wallet, payouts and PayPal
// sign-in sessions; and the analytics events that arrived. Every row is keyed by the player id,
// so players never see each other's data. Money moves only inside one transaction that checks
// the balance it takes from. Safe to call from the server's threads.
class BackendStore {
public:
    struct Balances {
        int64_t vault = 0;
        int64_t wallet = 0;
    };
    struct Payout {
        std::string id;
        int optionId = 0;
        int categoryId = 0;
        std::string type;
        std::string status;
        std::string createdAt;
    };
    enum class PayoutOutcome { Accepted, InsufficientWallet, NotLinked };
    struct StoredEvent {
        int64_t id = 0;
        std::string applicationId;
        int64_t batch = 0; // the events of one request share it; later requests have higher ones
        std::string text;  // the event as it arrived, members in their order
        std::string receivedAt;
    };

    explicit BackendStore(const std::filesystem::path& file);

    std::optional<std::string> LoadProfile(const std::string& player);
    void SaveProfile(const std::string& player, const std::string& json, const std::string& now);

    Balances GetBalances(const std::string& player);
    // Vault to wallet; false (nothing moved) when the vault holds less than amount.
    bool TransferToWallet(const std::string& player, int64_t amount, Balances& after);
    // Adds to the vault; false when the sum would not fit the client's 32-bit amount.
    bool CreditVault(const std::string& player, int64_t amount, Balances& after);

    // Takes units from the wallet and records the payout, both or neither.
    PayoutOutcome RequestPayout(const std::string& player, const Payout& payout, int64_t units);
    std::vector<Payout> ListPayouts(const std::string& player);

    void CreatePaypalSession(const std::string& token, const std::string& player, int64_t expiresAtUnix);
    // Ends a pending, unexpired session; approval links the player's account. False otherwise.
    bool FinishPaypalSession(const std::string& token, bool approved, int64_t nowUnix);
    bool IsPaypalLinked(const std::string& player);

    // One request's events, as one batch.
    void AddEvents(const std::string& applicationId, const std::vector<std::string>& texts,
                   const std::string& now);
    std::vector<StoredEvent> Events();

private:
    void EnsureWallet(const std::string& player);
    Balances ReadBalances(const std::string& player); // zeros for a player with no wallet
    // Moves amount with one wallet UPDATE (?1 the player, ?2 the amount, ?3 MaxAmount) in a
    // transaction; false, with nothing moved, unless it changed the player's row.
    bool MoveMoney(const std::string& player, int64_t amount, const char* update, Balances& after);

    std::mutex mutex_;
    SqliteDatabase db_;
};

} // namespace sp::backend
