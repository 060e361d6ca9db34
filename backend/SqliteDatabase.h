#pragma once

#include "backend/SqliteStatement.h"

#include <filesystem>
#include <string_view>

namespace sp::backend {

// One SQLite connection in write-ahead-log mode, opened without SQLite's own connection mutex:
// never used by two threads at once without the owner's lock.
class SqliteDatabase {
public:
    explicit SqliteDatabase(const std::filesystem::path& file); // throws when it cannot be opened
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Runs fixed SQL (schema, pragmas, transaction control); never for values from outside.
    void Exec(std::string_view sql);
    SqliteStatement Prepare(std::string_view sql) { return SqliteStatement(db_, sql); }
    int Changes() const;

    // A write transaction: BEGIN IMMEDIATE now, COMMIT by Commit(), else ROLLBACK when it ends.
    class Transaction {
    public:
        explicit Transaction(SqliteDatabase& db);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit();

    private:
        SqliteDatabase& db_;
        bool done_ = false;
    };

private:
    sqlite3* db_ = nullptr;
};

} // namespace sp::backend
