#include "engine/SqliteStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/MemoryStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The value column has no declared type, so SQLite keeps each value in the
// class it was written with; that is what tells an integer from a text.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";

const char* TextOrEmpty(std::string_view text) {
    // An empty view may carry a null pointer, which SQLite would store as NULL.
    return text.data() != nullptr ? text.data() : "";
}

void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text64(stmt, index, TextOrEmpty(text), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

bool IsBusy(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Errors that say the file itself is bad; anything else (busy, out of memory)
// may pass and must not cost the player the file.
bool MeansDamaged(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // a table of ours that is not shaped like ours
        case SQLITE_SCHEMA:
            return true;
        default:
            return false;
    }
}

// quick_check reports "*** in database main ***" and then one problem a line;
// the first problem is enough for the log line.
std::string FirstProblem(const std::string& verdict) {
    size_t start = 0;
    while (start < verdict.size()) {
        size_t end = verdict.find('\n', start);
        if (end == std::string::npos) end = verdict.size();
        if (verdict.compare(start, 3, "***") != 0) return verdict.substr(start, end - start);
        start = end + 1;
    }
    return verdict;
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return home;
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) return pw->pw_dir;
    return {};
}

}  // namespace

SqliteStore::SqliteStore() : SqliteStore(DefaultPath()) {}

SqliteStore::SqliteStore(std::string path, std::chrono::milliseconds busyTimeout)
    : path_(std::move(path)), busyTimeout_(busyTimeout) {
    Open();
}

SqliteStore::~SqliteStore() {
    if (db_ != nullptr && groupInTransaction_) {
        Log::Warning("Store closed inside an unfinished group; its writes were not saved");
        Rollback();
    }
    Close();
}

std::string SqliteStore::DefaultPath() {
    // Relative values of XDG_DATA_HOME are invalid and are ignored.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    fs::path base;
    if (dataHome != nullptr && dataHome[0] == '/')
        base = dataHome;
    else if (std::string home = HomeFolder(); !home.empty())
        base = fs::path(home) / ".local" / "share";
    else
        base = fs::current_path();
    return (base / "velumi" / "velumi.db").string();
}

void SqliteStore::Open() {
    std::error_code ec;
    fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    std::string reason;
    OpenResult result = TryOpen(reason);
    if (result == OpenResult::Ok) return;
    Close();

    if (result == OpenResult::Unavailable) {
        Log::Error(
            fmt::format("Store file {} is not available ({}); it is left as it is and settings are kept in "
                        "memory for this run",
                        path_, reason));
        fallback_ = std::make_unique<MemoryStore>();
        return;
    }

    if (fs::exists(fs::symlink_status(path_, ec))) {
        std::string movedTo;
        std::string moveReason;
        if (!MoveAside(movedTo, moveReason)) {
            Log::Error(
                fmt::format("Store file {} is damaged ({}) and could not be moved aside ({}); settings are "
                            "kept in memory for this run",
                            path_, reason, moveReason));
            fallback_ = std::make_unique<MemoryStore>();
            return;
        }
        movedAside_ = movedTo;
        Log::Error(
            fmt::format("Store file {} is damaged ({}); moved it aside to {} and started a "
                        "fresh store",
                        path_, reason, movedTo));
        result = TryOpen(reason);
        if (result == OpenResult::Ok) return;
        Close();
    }

    Log::Error(fmt::format("Store file {} could not be opened ({}); settings are kept in memory for this run",
                           path_, reason));
    fallback_ = std::make_unique<MemoryStore>();
}

SqliteStore::OpenResult SqliteStore::TryOpen(std::string& reason) {
    auto fail = [&](int rc, std::string text) {
        reason = std::move(text);
        if (IsBusy(rc)) {
            reason += ", held by another process";
            return OpenResult::Unavailable;
        }
        return MeansDamaged(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
    };
    auto failDb = [&](int rc) { return fail(rc, sqlite3_errmsg(db_)); };

    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    sqlite3_extended_result_codes(db_, 1);
    // Until the file has passed its checks, closing must not delete a log
    // that sits beside it: that log may hold the player's last writes.
    int keepLog = 1;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keepLog);
    sqlite3_busy_timeout(db_, static_cast<int>(busyTimeout_.count()));
    // SQLite quietly opens a file it may not write read-only.
    if (sqlite3_db_readonly(db_, "main") == 1) return fail(SQLITE_READONLY, "file is read-only");

    {
        sqlite3_stmt* check = nullptr;
        rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
        if (rc != SQLITE_OK) return failDb(rc);
        rc = sqlite3_step(check);
        std::string verdict;
        if (rc == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(check, 0);
            verdict = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        }
        std::string message = sqlite3_errmsg(db_);
        sqlite3_finalize(check);
        if (rc != SQLITE_ROW) return fail(rc, message);
        if (verdict != "ok") return fail(SQLITE_CORRUPT, "quick_check: " + FirstProblem(verdict));
    }

    {
        sqlite3_stmt* mode = nullptr;
        rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode, nullptr);
        if (rc != SQLITE_OK) return failDb(rc);
        rc = sqlite3_step(mode);
        std::string journal;
        if (rc == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(mode, 0);
            journal = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        }
        std::string message = sqlite3_errmsg(db_);
        sqlite3_finalize(mode);
        if (rc != SQLITE_ROW) return fail(rc, message);
        // Some file systems cannot share memory for the write-ahead log; the
        // rollback journal with full sync is just as durable, only slower.
        if (journal != "wal")
            Log::Warning(fmt::format("Store file {} stays in {} journal mode", path_, journal));
    }

    keepLog = 0;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keepLog);

    for (const char* sql : {"PRAGMA synchronous=FULL", kCreateTable}) {
        rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failDb(rc);
    }

    struct Wanted {
        sqlite3_stmt** slot;
        const char* sql;
    };
    const Wanted wanted[] = {
        {&select_, "SELECT value FROM kv WHERE key = ?1"},
        {&upsert_,
         "INSERT INTO kv (key, value) VALUES (?1, ?2) "
         "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&delete_, "DELETE FROM kv WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM kv"},
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    };
    for (const Wanted& w : wanted) {
        rc = sqlite3_prepare_v3(db_, w.sql, -1, SQLITE_PREPARE_PERSISTENT, w.slot, nullptr);
        if (rc != SQLITE_OK) return failDb(rc);
    }
    return OpenResult::Ok;
}

void SqliteStore::Close() {
    for (sqlite3_stmt** stmt : {&select_, &upsert_, &delete_, &deleteAll_, &begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

bool SqliteStore::MoveAside(std::string& movedTo, std::string& reason) {
    std::error_code ec;
    const std::string base = path_ + ".broken-" + UtcStamp();
    std::string target = base;
    for (int n = 1; fs::exists(fs::symlink_status(target, ec)); ++n) target = base + "-" + std::to_string(n);

    fs::rename(path_, target, ec);
    if (ec) {
        reason = ec.message();
        return false;
    }
    movedTo = target;
    // A log or journal left beside the file belongs to it: it goes along, or
    // SQLite would replay it into the fresh store.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::string from = path_ + suffix;
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::rename(from, target + suffix, ec);
        if (ec) Log::Warning(fmt::format("Could not move {} aside: {}", from, ec.message()));
    }
    return true;
}

bool SqliteStore::StepOnce(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

void SqliteStore::Rollback() {
    if (sqlite3_get_autocommit(db_) == 0) StepOnce(rollback_);
}

bool SqliteStore::SelectRow(std::string_view key) {
    BindText(select_, 1, key);
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Log::Error(fmt::format("Store read of {} failed: {}", key, sqlite3_errmsg(db_)));
    return false;
}

bool SqliteStore::HasKey(std::string_view key) {
    if (fallback_) return fallback_->HasKey(key);
    bool found = SelectRow(key);
    sqlite3_reset(select_);
    return found;
}

int32_t SqliteStore::GetInt(std::string_view key, int32_t defaultValue) {
    if (fallback_) return fallback_->GetInt(key, defaultValue);
    int32_t result = defaultValue;
    if (SelectRow(key) && sqlite3_column_type(select_, 0) == SQLITE_INTEGER) {
        sqlite3_int64 value = sqlite3_column_int64(select_, 0);
        if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())
            result = static_cast<int32_t>(value);
    }
    sqlite3_reset(select_);
    return result;
}

std::string SqliteStore::GetString(std::string_view key, std::string_view defaultValue) {
    if (fallback_) return fallback_->GetString(key, defaultValue);
    std::string result(defaultValue);
    if (SelectRow(key) && sqlite3_column_type(select_, 0) == SQLITE_TEXT) {
        const auto* text = sqlite3_column_text(select_, 0);
        int size = sqlite3_column_bytes(select_, 0);
        result.assign(text != nullptr ? reinterpret_cast<const char*>(text) : "", static_cast<size_t>(size));
    }
    sqlite3_reset(select_);
    return result;
}

template <typename Bind>
void SqliteStore::Write(sqlite3_stmt* stmt, const char* verb, std::string_view key, Bind bind) {
    const bool grouped = groupDepth_ > 0;
    // Once a write of a group has failed the rest of the group is dropped too:
    // the group lands whole or not at all.
    if (grouped && groupFailed_) return;

    auto failed = [&](std::string_view message) {
        Log::Error(fmt::format("Store write failed ({} {}): {}", verb, key, message));
        Rollback();
        if (grouped) {
            groupFailed_ = true;
            groupInTransaction_ = false;
        }
    };

    if (!grouped || !groupInTransaction_) {
        if (!StepOnce(begin_)) return failed(sqlite3_errmsg(db_));
        if (grouped) groupInTransaction_ = true;
    }

    bind(stmt);
    int rc = sqlite3_step(stmt);
    std::string message = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc != SQLITE_DONE) return failed(message);

    if (!grouped) {
        if (!StepOnce(commit_)) return failed(sqlite3_errmsg(db_));
        ++commits_;
    }
}

void SqliteStore::SetInt(std::string_view key, int32_t value) {
    if (fallback_) return fallback_->SetInt(key, value);
    Write(upsert_, "set", key, [&](sqlite3_stmt* stmt) {
        BindText(stmt, 1, key);
        sqlite3_bind_int64(stmt, 2, value);
    });
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
    if (fallback_) return fallback_->SetString(key, value);
    Write(upsert_, "set", key, [&](sqlite3_stmt* stmt) {
        BindText(stmt, 1, key);
        BindText(stmt, 2, value);
    });
}

void SqliteStore::DeleteKey(std::string_view key) {
    if (fallback_) return fallback_->DeleteKey(key);
    Write(delete_, "delete", key, [&](sqlite3_stmt* stmt) { BindText(stmt, 1, key); });
}

void SqliteStore::DeleteAll() {
    if (fallback_) return fallback_->DeleteAll();
    Write(deleteAll_, "delete", "all keys", [](sqlite3_stmt*) {});
}

void SqliteStore::BeginGroup() {
    if (fallback_) return fallback_->BeginGroup();
    if (groupDepth_++ == 0) {
        groupInTransaction_ = false;
        groupFailed_ = false;
    }
}

void SqliteStore::CommitGroup() {
    if (fallback_) return fallback_->CommitGroup();
    if (groupDepth_ == 0 || --groupDepth_ > 0) return;
    if (groupFailed_) {
        groupFailed_ = false;
        Log::Error("Store group dropped: none of its writes were saved");
        return;
    }
    if (!groupInTransaction_) return;
    groupInTransaction_ = false;
    if (StepOnce(commit_)) {
        ++commits_;
        return;
    }
    Log::Error(fmt::format("Store group dropped: commit failed: {}", sqlite3_errmsg(db_)));
    Rollback();
}

bool SqliteStore::ForEach(const std::function<void(std::string_view key, const Value& value)>& fn) {
    if (fallback_) return fallback_->ForEach(fn);
    // Listing is rare (scripts and tools), so its statement is not kept prepared.
    sqlite3_stmt* list = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM kv ORDER BY key", -1, &list, nullptr);
    if (rc != SQLITE_OK) {
        Log::Error(fmt::format("Store listing failed: {}", sqlite3_errmsg(db_)));
        return false;
    }
    // Rows are collected first so that fn may read or write the store.
    std::vector<std::pair<std::string, Value>> rows;
    while ((rc = sqlite3_step(list)) == SQLITE_ROW) {
        const auto* keyText = sqlite3_column_text(list, 0);
        std::string key(keyText != nullptr ? reinterpret_cast<const char*>(keyText) : "",
                        static_cast<size_t>(sqlite3_column_bytes(list, 0)));
        switch (sqlite3_column_type(list, 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 v = sqlite3_column_int64(list, 1);
                if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
                    rows.emplace_back(std::move(key), Value(static_cast<int32_t>(v)));
                break;
            }
            case SQLITE_TEXT: {
                const auto* text = sqlite3_column_text(list, 1);
                rows.emplace_back(std::move(key),
                                  Value(std::string(text != nullptr ? reinterpret_cast<const char*>(text) : "",
                                                    static_cast<size_t>(sqlite3_column_bytes(list, 1)))));
                break;
            }
            default:
                break;
        }
    }
    bool ok = rc == SQLITE_DONE;
    if (!ok) Log::Error(fmt::format("Store listing failed: {}", sqlite3_errmsg(db_)));
    sqlite3_finalize(list);
    if (!ok) return false;
    for (const auto& [key, value] : rows) fn(key, value);
    return true;
}

int SqliteStore::CommitCount() const {
    return fallback_ ? fallback_->CommitCount() : commits_;
}

}  // namespace engine
