#include "backend/BackendStore.h"

namespace sp::backend {

namespace {
constexpr int64_t MaxAmount = 2147483647; // the client reads balances as 32-bit numbers
}

BackendStore::BackendStore(const std::filesystem::path& file) : db_(file) {
    db_.Exec(R"(
CREATE TABLE IF NOT EXISTS profiles (
    player_id TEXT PRIMARY KEY,
    body TEXT NOT NULL,
    updated_at TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS wallets (
    player_id TEXT PRIMARY KEY,
    vault INTEGER NOT NULL DEFAULT 0 CHECK (vault >= 0),
    wallet INTEGER NOT NULL DEFAULT 0 CHECK (wallet >= 0)
);
CREATE TABLE IF NOT EXISTS payouts (
    id TEXT PRIMARY KEY,
    player_id TEXT NOT NULL,
    option_id INTEGER NOT NULL,
    category_id INTEGER NOT NULL,
    type TEXT NOT NULL,
    units INTEGER NOT NULL,
    status TEXT NOT NULL,
    created_at TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS payouts_by_player ON payouts (player_id, created_at);
CREATE TABLE IF NOT EXISTS paypal_sessions (
    token TEXT PRIMARY KEY,
    player_id TEXT NOT NULL,
    state TEXT NOT NULL,
    expires_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS paypal_links (
    player_id TEXT PRIMARY KEY
);
CREATE TABLE IF NOT EXISTS events (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    application_id TEXT NOT NULL,
    batch INTEGER NOT NULL,
    body TEXT NOT NULL,
    received_at TEXT NOT NULL
);
)");
    // Databases made before events kept their batch get the column; their old events count as
    // batch 0.
    bool hasBatch = false;
    for (auto columns = db_.Prepare("PRAGMA table_info(events)"); columns.Step();)
        hasBatch = hasBatch || columns.Text(1) == "batch";
    if (!hasBatch) db_.Exec("ALTER TABLE events ADD COLUMN batch INTEGER NOT NULL DEFAULT 0");
}

std::optional<std::string> BackendStore::LoadProfile(const std::string& player) {
    std::lock_guard lock(mutex_);
    auto q = db_.Prepare("SELECT body FROM profiles WHERE player_id = ?1");
    q.Bind(1, player);
    if (!q.Step()) return std::nullopt;
    return q.Text(0);
}

void BackendStore::SaveProfile(const std::string& player, const std::string& json, const std::string& now) {
    std::lock_guard lock(mutex_);
    db_.Prepare(
           "INSERT INTO profiles (player_id, body, updated_at) VALUES (?1, ?2, ?3) "
           "ON CONFLICT (player_id) DO UPDATE SET body = excluded.body, updated_at = excluded.updated_at")
        .Bind(1, player)
        .Bind(2, json)
        .Bind(3, now)
        .Run();
}

void BackendStore::EnsureWallet(const std::string& player) {
    db_.Prepare("INSERT OR IGNORE INTO wallets (player_id) VALUES (?1)").Bind(1, player).Run();
}

BackendStore::Balances BackendStore::ReadBalances(const std::string& player) {
    auto q = db_.Prepare("SELECT vault, wallet FROM wallets WHERE player_id = ?1");
    q.Bind(1, player);
    if (!q.Step()) return {};
    return {q.Int(0), q.Int(1)};
}

BackendStore::Balances BackendStore::GetBalances(const std::string& player) {
    std::lock_guard lock(mutex_);
    return ReadBalances(player);
}

bool BackendStore::MoveMoney(const std::string& player, int64_t amount, const char* update, Balances& after) {
    if (amount <= 0 || amount > MaxAmount) return false;
    std::lock_guard lock(mutex_);
    SqliteDatabase::Transaction tx(db_);
    EnsureWallet(player);
    db_.Prepare(update).Bind(1, player).Bind(2, amount).Bind(3, MaxAmount).Run();
    if (db_.Changes() != 1) return false; // rolled back
    after = ReadBalances(player);
    tx.Commit();
    return true;
}

bool BackendStore::TransferToWallet(const std::string& player, int64_t amount, Balances& after) {
    return MoveMoney(player, amount,
                     "UPDATE wallets SET vault = vault - ?2, wallet = wallet + ?2 "
                     "WHERE player_id = ?1 AND vault >= ?2 AND wallet + ?2 <= ?3",
                     after);
}

bool BackendStore::CreditVault(const std::string& player, int64_t amount, Balances& after) {
    return MoveMoney(player, amount,
                     "UPDATE wallets SET vault = vault + ?2 WHERE player_id = ?1 AND vault + ?2 <= ?3",
                     after);
}

BackendStore::PayoutOutcome BackendStore::RequestPayout(const std::string& player, const Payout& payout,
                                                        int64_t units) {
    if (units <= 0 || units > MaxAmount) return PayoutOutcome::InsufficientWallet;
    std::lock_guard lock(mutex_);
    SqliteDatabase::Transaction tx(db_);
    auto linked = db_.Prepare("SELECT 1 FROM paypal_links WHERE player_id = ?1");
    linked.Bind(1, player);
    if (!linked.Step()) return PayoutOutcome::NotLinked;
    EnsureWallet(player);
    db_.Prepare("UPDATE wallets SET wallet = wallet - ?2 WHERE player_id = ?1 AND wallet >= ?2")
        .Bind(1, player)
        .Bind(2, units)
        .Run();
    if (db_.Changes() != 1) return PayoutOutcome::InsufficientWallet;
    db_.Prepare(
           "INSERT INTO payouts (id, player_id, option_id, category_id, type, units, status, created_at) "
           "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)")
        .Bind(1, payout.id)
        .Bind(2, player)
        .Bind(3, payout.optionId)
        .Bind(4, payout.categoryId)
        .Bind(5, payout.type)
        .Bind(6, units)
        .Bind(7, payout.status)
        .Bind(8, payout.createdAt)
        .Run();
    tx.Commit();
    return PayoutOutcome::Accepted;
}

std::vector<BackendStore::Payout> BackendStore::ListPayouts(const std::string& player) {
    std::lock_guard lock(mutex_);
    auto q = db_.Prepare("SELECT id, option_id, category_id, type, status, created_at FROM payouts "
                         "WHERE player_id = ?1 ORDER BY created_at, rowid");
    q.Bind(1, player);
    std::vector<Payout> out;
    while (q.Step())
        out.push_back({q.Text(0), static_cast<int>(q.Int(1)), static_cast<int>(q.Int(2)), q.Text(3),
                       q.Text(4), q.Text(5)});
    return out;
}

void BackendStore::CreatePaypalSession(const std::string& token, const std::string& player,
                                       int64_t expiresAtUnix) {
    std::lock_guard lock(mutex_);
    db_.Prepare(
           "INSERT INTO paypal_sessions (token, player_id, state, expires_at) VALUES (?1, ?2, 'pending', ?3)")
        .Bind(1, token)
        .Bind(2, player)
        .Bind(3, expiresAtUnix)
        .Run();
}

bool BackendStore::FinishPaypalSession(const std::string& token, bool approved, int64_t nowUnix) {
    std::lock_guard lock(mutex_);
    SqliteDatabase::Transaction tx(db_);
    auto q = db_.Prepare("SELECT player_id FROM paypal_sessions WHERE token = ?1 AND state = 'pending' "
                         "AND expires_at > ?2");
    q.Bind(1, token).Bind(2, nowUnix);
    if (!q.Step()) return false;
    std::string player = q.Text(0);
    db_.Prepare("UPDATE paypal_sessions SET state = ?2 WHERE token = ?1")
        .Bind(1, token)
        .Bind(2, std::string_view(approved ? "approved" : "declined"))
        .Run();
    if (approved)
        db_.Prepare("INSERT OR IGNORE INTO paypal_links (player_id) VALUES (?1)").Bind(1, player).Run();
    tx.Commit();
    return true;
}

bool BackendStore::IsPaypalLinked(const std::string& player) {
    std::lock_guard lock(mutex_);
    auto q = db_.Prepare("SELECT 1 FROM paypal_links WHERE player_id = ?1");
    q.Bind(1, player);
    return q.Step();
}

void BackendStore::AddEvents(const std::string& applicationId, const std::vector<std::string>& texts,
                             const std::string& now) {
    std::lock_guard lock(mutex_);
    SqliteDatabase::Transaction tx(db_);
    auto last = db_.Prepare("SELECT COALESCE(MAX(batch), 0) FROM events");
    int64_t batch = last.Step() ? last.Int(0) + 1 : 1;
    auto insert =
        db_.Prepare("INSERT INTO events (application_id, batch, body, received_at) VALUES (?1, ?2, ?3, ?4)");
    for (auto& t : texts) {
        insert.Reset();
        insert.Bind(1, applicationId).Bind(2, batch).Bind(3, t).Bind(4, now).Run();
    }
    tx.Commit();
}

std::vector<BackendStore::StoredEvent> BackendStore::Events() {
    std::lock_guard lock(mutex_);
    auto q = db_.Prepare("SELECT id, application_id, batch, body, received_at FROM events ORDER BY id");
    std::vector<StoredEvent> out;
    while (q.Step())
        out.push_back({q.Int(0), q.Text(1), q.Int(2), q.Text(3), q.Text(4)});
    return out;
}

} // namespace sp::backend
