/*
 * Keeps integer and text settings in a SQLite key/value table, and changes over to a MemoryStore
 * for good when the file cannot be used. Opening checks the path, takes a lock file, then checks
 * and prepares the database; the kind of failure decides whether the file is left alone or moved
 * aside. Once fallback_ is set, reads, writes, groups and listings go to it. Writes pass through
 * one function that runs its own transaction or joins the open group's; when one fails, the saved
 * rows and the group's pending changes are carried into memory.
 */
#include "engine/SqliteStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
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

// Only the pointer is replaced; the length is passed separately, so a view need not end in a zero
// byte.
const char* TextOrEmpty(std::string_view text) {
    // An empty view may carry a null pointer, which SQLite would store as NULL.
    return text.data() != nullptr ? text.data() : "";
}

// SQLITE_STATIC means SQLite keeps the pointer without copying, so the text must stay alive until
// the statement is reset or its bindings are cleared.
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text64(stmt, index, TextOrEmpty(text), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Extended codes carry the primary code in the low byte: 517 (SQLITE_BUSY_SNAPSHOT) & 0xff is 5,
// SQLITE_BUSY.
bool IsBusy(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Only errors that say the file's content is bad make it damaged; a file that
// cannot be written, or that the disk or the system fails under, may be sound
// and holds the player's saves.
bool MeansDamaged(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return true;
        default:
            return false;
    }
}

// These leave the file where it is; Open then tries to show its rows read-only. A code that is
// neither busy, damaged nor listed here ends up as Unavailable in TryOpen.
bool MeansUnwritable(int rc) {
    switch (rc & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_AUTH:
            return true;
        default:
            return false;
    }
}

using Rows = std::vector<std::pair<std::string, KeyValueStore::Value>>;

// Every row of kv whose value is an int32 or a text; anything else was not
// written by us and is left out.
bool ReadRows(sqlite3* db, Rows& rows, std::string& error) {
    sqlite3_stmt* list = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM kv ORDER BY key", -1, &list, nullptr);
    if (rc != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    while ((rc = sqlite3_step(list)) == SQLITE_ROW) {
        const auto* keyText = sqlite3_column_text(list, 0);
        // The text is fetched before its byte count, so the count is that of the UTF-8 form;
        // passing the length keeps a zero byte inside a key.
        std::string key(keyText != nullptr ? reinterpret_cast<const char*>(keyText) : "",
                        static_cast<size_t>(sqlite3_column_bytes(list, 0)));
        switch (sqlite3_column_type(list, 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 v = sqlite3_column_int64(list, 1);
                // A number outside int32 is dropped rather than cut down: 2147483648 gives no row.
                if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
                    rows.emplace_back(std::move(key), KeyValueStore::Value(static_cast<int32_t>(v)));
                break;
            }
            case SQLITE_TEXT: {
                const auto* text = sqlite3_column_text(list, 1);
                rows.emplace_back(std::move(key),
                                  KeyValueStore::Value(
                                      std::string(text != nullptr ? reinterpret_cast<const char*>(text) : "",
                                                  static_cast<size_t>(sqlite3_column_bytes(list, 1)))));
                break;
            }
            default:
                break;
        }
    }
    // The loop also stops on an error, when rows may hold only part of the table; SQLITE_DONE
    // alone means the list is complete. The message is taken before finalize ends the statement.
    const bool ok = rc == SQLITE_DONE;
    if (!ok) error = sqlite3_errmsg(db);
    sqlite3_finalize(list);
    return ok;
}

// Runs a statement that answers with one text (a pragma, a count).
bool QueryText(sqlite3* db, const char* sql, std::string& answer, int& rc) {
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return false;
    // A statement without a row also counts as success and leaves answer untouched; callers that
    // need an answer check rc for SQLITE_ROW.
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(stmt, 0);
        answer = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

// Ours is a database without tables (a fresh file) or one whose kv table has
// the key and value columns; anything else belongs to some other program.
bool ShapedLikeOurs(sqlite3* db, std::string& problem, int& rc) {
    std::string tables;
    std::string columns;
    if (!QueryText(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table'", tables, rc)) return false;
    if (!QueryText(
            db, "SELECT group_concat(name, ',') FROM (SELECT name FROM pragma_table_info('kv') ORDER BY cid)",
            columns, rc))
        return false;
    // Clearing rc lets TryOpen tell a wrong shape from a query that failed, which returns earlier
    // with its own code.
    rc = SQLITE_OK;
    // Without a kv table group_concat gives NULL, which QueryText turns into an empty text. The
    // columns must match exactly, so "key,value,extra" is refused.
    if (tables == "0" || columns == "key,value") return true;
    problem = columns.empty() ? "a database of another program: it has no kv table"
                              : "a database of another program: its kv table has the columns " + columns;
    return false;
}

// quick_check reports "*** in database main ***" and then one problem a line;
// the first problem is enough for the log line.
std::string FirstProblem(const std::string& verdict) {
    // For "*** in database main ***\nPage 3: bad" the first line is skipped and "Page 3: bad"
    // returned. If every line starts with stars, the whole verdict is given back.
    size_t start = 0;
    while (start < verdict.size()) {
        size_t end = verdict.find('\n', start);
        if (end == std::string::npos) end = verdict.size();
        if (verdict.compare(start, 3, "***") != 0) return verdict.substr(start, end - start);
        start = end + 1;
    }
    return verdict;
}

// The stamp has no colons or spaces, so it can go straight into a file name; its 16 characters fit
// the buffer.
std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// An empty HOME counts as unset and the password database is asked instead. An empty result sends
// DefaultPath on to the current folder.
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
    // The rollback has to come before Close, which finalizes the statement it uses. The run lock
    // goes last, so another copy cannot take it while this one still has the database open.
    if (db_ != nullptr && groupInTransaction_) {
        Log::Warning("Store closed inside an unfinished group; its writes were not saved");
        Rollback();
    }
    Close();
    ReleaseRunLock();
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

// Ends in one of two states: db_ open with all its statements prepared, or fallback_ set and db_
// closed. No error reaches the caller; the log lines and memoryReason_ tell what happened.
void SqliteStore::Open() {
    std::error_code ec;
    fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    // A folder (or a device, a pipe) standing at the path is never ours to
    // move or replace.
    const fs::file_status status = fs::status(path_, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        Log::Error(
            fmt::format("Store path {} is not a regular file; it is left as it is and settings are kept "
                        "in memory for this run",
                        path_));
        UseMemory({}, "the store path is not a regular file");
        return;
    }

    // False means that another copy really holds the lock. This run then never opens the database
    // for writing and starts from a copy of the rows in the file.
    if (!TakeRunLock()) {
        Rows rows;
        std::string error;
        const bool read = ReadWithoutWriting(rows, error);
        Log::Error(
            fmt::format("Store file {} is in use by another running copy of the game; {} and this run's "
                        "changes are kept in memory",
                        path_, read ? "its saves are shown" : "its saves could not be read (" + error + ")"));
        UseMemory(std::move(rows), "another copy of the game is using the store");
        return;
    }

    std::string reason;
    OpenResult result = TryOpen(reason);
    if (result == OpenResult::Ok) {
        if (runLock_ < 0)
            Log::Warning(
                fmt::format("Store file {} has no run lock beside it; another copy of the game would "
                            "not be noticed",
                            path_));
        return;
    }
    // A failed TryOpen can leave a handle and some prepared statements behind; they must go before
    // the file is read another way or renamed.
    Close();

    if (result == OpenResult::Unavailable) {
        Log::Error(
            fmt::format("Store file {} is not available ({}); it is left as it is and settings are kept in "
                        "memory for this run",
                        path_, reason));
        UseMemory({}, "the store file is held by another program");
        return;
    }

    // This looks at the path itself, so a link with a missing target counts as existing. A store
    // that could not even be created does not, and falls through to the last message with empty
    // settings.
    const bool exists = fs::exists(fs::symlink_status(path_, ec));
    if (result == OpenResult::Unwritable && exists) {
        Rows rows;
        std::string error;
        const bool read = ReadWithoutWriting(rows, error);
        Log::Error(fmt::format(
            "Store file {} cannot be written ({}); it is left as it is, {} and this run's "
            "changes are kept in memory",
            path_, reason, read ? "its saves are shown" : "its saves could not be read (" + error + ")"));
        UseMemory(std::move(rows), "the store file cannot be written");
        return;
    }

    // Damage is the one result that moves the file. If the move fails the file stays put, and no
    // fresh store is started over it.
    if (result == OpenResult::Damaged && exists) {
        std::string movedTo;
        std::string moveReason;
        if (!MoveAside(movedTo, moveReason)) {
            Log::Error(
                fmt::format("Store file {} is damaged ({}) and could not be moved aside ({}); settings are "
                            "kept in memory for this run",
                            path_, reason, moveReason));
            UseMemory({}, "the store file is damaged");
            return;
        }
        movedAside_ = movedTo;
        Log::Error(
            fmt::format("Store file {} is damaged ({}); moved it aside to {} and started a "
                        "fresh store",
                        path_, reason, movedTo));
        // The path is free now, so this attempt creates a new file. There is no second move: any
        // failure here ends in memory.
        result = TryOpen(reason);
        if (result == OpenResult::Ok) return;
        Close();
    }

    Log::Error(fmt::format("Store file {} could not be opened ({}); settings are kept in memory for this run",
                           path_, reason));
    UseMemory({}, "the store file could not be opened");
}

// Setting fallback_ is the switch that the public methods test first. The rows become the starting
// values; with none, the run starts from empty settings.
void SqliteStore::UseMemory(Rows rows, std::string reason) {
    MemoryStore::EntryMap values;
    for (auto& [key, value] : rows) values.insert_or_assign(std::move(key), std::move(value));
    fallback_ = std::make_unique<MemoryStore>(std::move(values));
    memoryReason_ = std::move(reason);
}

bool SqliteStore::TakeRunLock() {
    const std::string lockPath = RunLockPath();
    // O_CLOEXEC keeps a started program from inheriting the descriptor and holding the lock after
    // the game ends. O_NOFOLLOW refuses a symbolic link at the lock path.
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // A folder we may not write: the file is opened read-only anyway.
    if (fd < 0) return true;
    // The lock belongs to the open descriptor, not to the file's existence, so the system drops it
    // when the process ends, even by a crash; a lock file left over blocks nobody.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before close can change it. Any failure but EWOULDBLOCK, such as a file
        // system without locks, lets the run go on with runLock_ still negative, which Open warns
        // about.
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return !held;
    }
    runLock_ = fd;
    return true;
}

void SqliteStore::ReleaseRunLock() {
    if (runLock_ < 0) return;
    // The lock file stays: removing it could race a copy that is opening it.
    ::flock(runLock_, LOCK_UN);
    ::close(runLock_);
    runLock_ = -1;
}

bool SqliteStore::ReadWithoutWriting(Rows& rows, std::string& error) const {
    // Each attempt opens and closes its own handle, since a failed open may return one too.
    // Clearing the rows keeps a half-read first attempt from mixing with the second.
    auto attempt = [&](const std::string& name, int flags) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
        bool ok = rc == SQLITE_OK;
        if (ok) {
            sqlite3_busy_timeout(db, static_cast<int>(busyTimeout_.count()));
            rows.clear();
            ok = ReadRows(db, rows, error);
        } else {
            error = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        }
        sqlite3_close_v2(db);
        return ok;
    };
    if (attempt(path_, SQLITE_OPEN_READONLY)) return true;
    // A write-ahead file in a folder we may not write cannot get its shared
    // memory file; read the database as it stands instead.
    std::string uri = "file:";
    // Bytes that mean something in a URI are escaped: "/a b?.db" becomes "/a%20b%3F.db", or the
    // question mark would start the parameters. The unsigned type keeps bytes above 127 in the
    // range isalnum accepts.
    for (unsigned char c : path_) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_')
            uri += static_cast<char>(c);
        else
            uri += fmt::format("%{:02X}", c);
    }
    // With immutable set, SQLite takes no locks and does not look at the write-ahead log, so
    // writes that are still only in the log are not seen.
    uri += "?immutable=1";
    // If both attempts fail, the error of the plain open is the one reported.
    std::string firstError = error;
    if (attempt(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI)) return true;
    error = firstError;
    return false;
}

// Opens, checks, then prepares, in that order. On any result but Ok, db_ and part of the
// statements may still be set, and the caller must call Close.
SqliteStore::OpenResult SqliteStore::TryOpen(std::string& reason) {
    // Busy is tested first, so a file that is merely held is never taken for damaged. Codes in no
    // list give Unavailable, which also leaves the file in place.
    auto fail = [&](int rc, std::string text) {
        reason = std::move(text);
        if (IsBusy(rc)) {
            reason += ", held by another process";
            return OpenResult::Unavailable;
        }
        if (MeansDamaged(rc)) return OpenResult::Damaged;
        if (MeansUnwritable(rc)) return OpenResult::Unwritable;
        return OpenResult::Unavailable;
    };
    // sqlite3_errmsg describes the latest call on the connection, so this must run before any
    // other call on db_.
    auto failDb = [&](int rc) { return fail(rc, sqlite3_errmsg(db_)); };

    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    // From here on, return codes carry extra detail above the low byte, which is why the helpers
    // mask with 0xff.
    sqlite3_extended_result_codes(db_, 1);
    // Until the file has passed its checks, closing must not delete a log
    // that sits beside it: that log may hold the player's last writes.
    int keepLog = 1;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keepLog);
    sqlite3_busy_timeout(db_, static_cast<int>(busyTimeout_.count()));
    // SQLite quietly opens a file it may not write read-only.
    if (sqlite3_db_readonly(db_, "main") == 1) return fail(SQLITE_READONLY, "file is read-only");

    {
        std::string verdict;
        // A sound file, even an empty new one, answers with a single row "ok". The check runs
        // before the first statement that could change the file.
        if (!QueryText(db_, "PRAGMA quick_check", verdict, rc) || rc != SQLITE_ROW) return failDb(rc);
        if (verdict != "ok") return fail(SQLITE_CORRUPT, "quick_check: " + FirstProblem(verdict));
    }

    // Nothing is changed in a file before it is known to be ours: the file
    // moved aside must be the file that was found.
    {
        std::string problem;
        if (!ShapedLikeOurs(db_, problem, rc))
            return rc != SQLITE_OK ? failDb(rc) : fail(SQLITE_NOTADB, problem);
    }

    {
        std::string journal;
        if (!QueryText(db_, "PRAGMA journal_mode=WAL", journal, rc) || rc != SQLITE_ROW) return failDb(rc);
        // Some file systems cannot share memory for the write-ahead log; the
        // rollback journal with full sync is just as durable, only slower.
        if (journal != "wal")
            Log::Warning(fmt::format("Store file {} stays in {} journal mode", path_, journal));
    }
    // The file has passed its checks, so the last close may again fold the log into the database
    // and delete it.
    keepLog = 0;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keepLog);

    // The table must exist before the statements below are prepared, because preparing them looks
    // up kv and its columns. With synchronous=FULL a commit is synced to disk before it returns.
    for (const char* sql : {"PRAGMA synchronous=FULL", kCreateTable}) {
        rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failDb(rc);
    }

    struct Wanted {
        sqlite3_stmt** slot;
        const char* sql;
    };
    // BEGIN IMMEDIATE takes the write lock at once, so a file held by someone else fails at the
    // start of a transaction and not halfway through its writes.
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
    // Each statement lands in the member that Close finalizes, so stopping partway leaks none.
    for (const Wanted& w : wanted) {
        rc = sqlite3_prepare_v3(db_, w.sql, -1, SQLITE_PREPARE_PERSISTENT, w.slot, nullptr);
        if (rc != SQLITE_OK) return failDb(rc);
    }
    return OpenResult::Ok;
}

// Statements go first: with one still alive, sqlite3_close_v2 would keep the connection, and the
// file, open. A repeated call does nothing, since finalize accepts null.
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
    // A second file moved within the same second gets "-1" after the stamp, the next "-2", so an
    // earlier one is not overwritten.
    const std::string base = path_ + ".broken-" + UtcStamp();
    std::string target = base;
    for (int n = 1; fs::exists(fs::symlink_status(target, ec)); ++n) target = base + "-" + std::to_string(n);

    // The database goes first: if this rename fails, nothing has moved and the files still belong
    // together.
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
        // The suffix is put after the new name, because SQLite looks for a log under the
        // database's name plus "-wal". A failure here is logged but does not undo the move.
        fs::rename(from, target + suffix, ec);
        if (ec) Log::Warning(fmt::format("Could not move {} aside: {}", from, ec.message()));
    }
    return true;
}

// The reset makes the statement ready to run again. After a failed step it keeps the error on the
// connection, so callers can still ask sqlite3_errmsg.
bool SqliteStore::StepOnce(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

// Some errors, such as a full disk, make SQLite roll back by itself; autocommit is then on again
// and a second ROLLBACK would fail.
void SqliteStore::Rollback() {
    if (sqlite3_get_autocommit(db_) == 0) StepOnce(rollback_);
}

// Leaves select_ standing on its row so the caller can read the value. The caller must reset it
// whatever the answer, or the read stays open. A read error is logged and looks like a missing
// key.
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
    // The stored class must match: the text "12" gives the default here and is not converted. So
    // does an integer outside int32, such as 3000000000.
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
        // The copy has to happen before the reset below, which ends the life of SQLite's text
        // pointer.
        result.assign(text != nullptr ? reinterpret_cast<const char*>(text) : "", static_cast<size_t>(size));
    }
    sqlite3_reset(select_);
    return result;
}

namespace {

// removeAll wins over remove, and for both the value is ignored.
void ApplyTo(KeyValueStore& store, const std::string& key, const KeyValueStore::Value& value, bool remove,
             bool removeAll) {
    if (removeAll)
        store.DeleteAll();
    else if (remove)
        store.DeleteKey(key);
    else if (const auto* number = std::get_if<int32_t>(&value))
        store.SetInt(key, *number);
    else
        store.SetString(key, std::get<std::string>(value));
}

}  // namespace

// Outside a group each change is a transaction of its own. Inside one, the first change begins the
// transaction, later ones join it, and CommitGroup ends it.
void SqliteStore::Write(Change change) {
    auto applyToMemory = [&](const Change& c) {
        ApplyTo(*fallback_, c.key, c.value, c.kind == Change::Kind::Delete,
                c.kind == Change::Kind::DeleteAll);
    };
    if (fallback_) return applyToMemory(change);

    const bool grouped = groupDepth_ > 0;
    // A group that was given up drops the rest of its writes: it lands whole
    // or not at all.
    if (grouped && groupFailed_) return;

    // Order matters: the message is formatted into the reason before MoveToMemory closes db_,
    // which may own that text. The failed change is applied last, since it is in neither the
    // file's rows nor pending_.
    auto failed = [&](std::string_view message) {
        const char* verb = change.kind == Change::Kind::Set ? "set" : "delete";
        const std::string key = change.kind == Change::Kind::DeleteAll ? std::string("all keys") : change.key;
        Log::Error(
            fmt::format("Store write failed ({} {}): {}; the file is left as it is and this run's changes "
                        "are kept in memory",
                        verb, key, message));
        MoveToMemory(fmt::format("a write to the store file failed ({})", message));
        applyToMemory(change);
    };

    // A group begins its transaction only at its first write, so a group that writes nothing takes
    // no write lock.
    if (!grouped || !groupInTransaction_) {
        if (!StepOnce(begin_)) return failed(sqlite3_errmsg(db_));
        if (grouped) groupInTransaction_ = true;
    }

    sqlite3_stmt* stmt = change.kind == Change::Kind::Set      ? upsert_
                         : change.kind == Change::Kind::Delete ? delete_
                                                               : deleteAll_;
    if (change.kind != Change::Kind::DeleteAll) BindText(stmt, 1, change.key);
    if (change.kind == Change::Kind::Set) {
        if (const auto* number = std::get_if<int32_t>(&change.value))
            sqlite3_bind_int64(stmt, 2, *number);
        else
            BindText(stmt, 2, std::get<std::string>(change.value));
    }
    int rc = sqlite3_step(stmt);
    // Copied now, because later calls on the connection may replace the text.
    std::string message = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_);
    sqlite3_reset(stmt);
    // The bindings point into change, which is about to be moved or dropped.
    sqlite3_clear_bindings(stmt);
    if (rc != SQLITE_DONE) return failed(message);

    if (grouped) {
        // Kept for replay: if a later write or the commit fails, the rollback takes these changes
        // out of the database, and MoveToMemory repeats them from here.
        pending_.push_back(std::move(change));
        return;
    }
    if (!StepOnce(commit_)) return failed(sqlite3_errmsg(db_));
    ++commits_;
}

// The rollback comes first so that ReadRows sees committed rows only, and the read comes before
// Close while the connection still exists. groupDepth_ and pending_ must survive until the end,
// where they rebuild the group in memory.
void SqliteStore::MoveToMemory(std::string reason) {
    Rollback();
    groupInTransaction_ = false;
    Rows rows;
    std::string error;
    if (!ReadRows(db_, rows, error)) {
        Log::Error(fmt::format(
            "Store file {} could not be read back ({}); this run starts from empty settings", path_, error));
        rows.clear();
    }
    Close();
    UseMemory(std::move(rows), std::move(reason));
    // The unfinished group goes on in memory with what it has written so far.
    for (int level = 0; level < groupDepth_; ++level) fallback_->BeginGroup();
    // Replayed in the order written, so a key set and then deleted ends up deleted.
    for (const Change& c : pending_)
        ApplyTo(*fallback_, c.key, c.value, c.kind == Change::Kind::Delete,
                c.kind == Change::Kind::DeleteAll);
    pending_.clear();
    // fallback_ counts the nesting from now on: a depth of 2 became two BeginGroup calls above,
    // which the caller's two remaining CommitGroup calls will match.
    groupDepth_ = 0;
}

void SqliteStore::SetInt(std::string_view key, int32_t value) {
    Write({Change::Kind::Set, std::string(key), Value(value)});
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
    Write({Change::Kind::Set, std::string(key), Value(std::string(value))});
}

// The 0 only fills the field; the value of a delete is not read.
void SqliteStore::DeleteKey(std::string_view key) {
    Write({Change::Kind::Delete, std::string(key), Value(0)});
}

void SqliteStore::DeleteAll() {
    Write({Change::Kind::DeleteAll, std::string(), Value(0)});
}

void SqliteStore::BeginGroup() {
    if (fallback_) return fallback_->BeginGroup();
    // Only the outermost call clears the state. An inner group joins the outer one and cannot wipe
    // a failure already marked.
    if (groupDepth_++ == 0) {
        groupInTransaction_ = false;
        groupFailed_ = false;
        pending_.clear();
    }
}

// Closes one level, like CommitGroup, but dooms the whole group: at depth 2 it leaves depth 1,
// further writes are dropped, and the outer CommitGroup rolls back.
void SqliteStore::AbortGroup() {
    if (fallback_) return fallback_->AbortGroup();
    if (groupDepth_ == 0) return;
    groupFailed_ = true;
    CommitGroup();
}

void SqliteStore::CommitGroup() {
    if (fallback_) return fallback_->CommitGroup();
    // A commit without a group is ignored, and an inner one only lowers the count; the rest runs
    // for the outermost level.
    if (groupDepth_ == 0 || --groupDepth_ > 0) return;
    if (groupFailed_) {
        groupFailed_ = false;
        if (groupInTransaction_) Rollback();
        groupInTransaction_ = false;
        pending_.clear();
        Log::Error("Store group did not finish; none of its writes were saved");
        return;
    }
    // No transaction means that the group wrote nothing, so there is nothing to commit or count.
    if (!groupInTransaction_) return;
    groupInTransaction_ = false;
    if (StepOnce(commit_)) {
        ++commits_;
        pending_.clear();
        return;
    }
    // Copied because MoveToMemory closes the connection. The depth is already 0, so the pending
    // changes are applied in memory as plain writes, with no group left open.
    const std::string message = sqlite3_errmsg(db_);
    Log::Error(
        fmt::format("Store group could not be saved (commit failed: {}); the file is left as it is and "
                    "this run's changes are kept in memory",
                    message));
    MoveToMemory(fmt::format("a write to the store file failed ({})", message));
}

bool SqliteStore::ForEach(const std::function<void(std::string_view key, const Value& value)>& fn) {
    if (fallback_) return fallback_->ForEach(fn);
    // Rows are collected first so that fn may read or write the store.
    Rows rows;
    std::string error;
    // The listing uses the same connection, so it includes the writes of a group still open. If
    // reading fails partway, fn is not called at all.
    if (!ReadRows(db_, rows, error)) {
        Log::Error(fmt::format("Store listing failed: {}", error));
        return false;
    }
    for (const auto& [key, value] : rows) fn(key, value);
    return true;
}

// A group adds one to commits_ however many writes it holds; a single write outside a group also
// adds one.
int SqliteStore::CommitCount() const {
    return fallback_ ? fallback_->CommitCount() : commits_;
}

}  // namespace engine
