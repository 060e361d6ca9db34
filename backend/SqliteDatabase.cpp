#include "backend/SqliteDatabase.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace sp::backend {

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.string().c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot open database " + file.string() + ": " + reason);
    }
    sqlite3_busy_timeout(db_, 5000);
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=NORMAL");
    Exec("PRAGMA foreign_keys=ON");
}

SqliteDatabase::~SqliteDatabase() {
    sqlite3_close(db_);
}

void SqliteDatabase::Exec(std::string_view sql) {
    char* error = nullptr;
    std::string text(sql);
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string reason = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        throw std::runtime_error("sql: " + reason);
    }
}

int SqliteDatabase::Changes() const {
    return sqlite3_changes(db_);
}

SqliteDatabase::Transaction::Transaction(SqliteDatabase& db) : db_(db) {
    db_.Exec("BEGIN IMMEDIATE");
}

SqliteDatabase::Transaction::~Transaction() {
    if (done_) return;
    try {
        db_.Exec("ROLLBACK");
    } catch (...) {
    }
}

void SqliteDatabase::Transaction::Commit() {
    db_.Exec("COMMIT");
    done_ = true;
}

} // namespace sp::backend
