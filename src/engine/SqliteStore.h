#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class MemoryStore;

// The store on disk: one SQLite file in write-ahead mode with full sync, so a
// write that has returned survives a crash or a power cut. Only a regular file
// that fails its checks (not a database, damaged pages, not shaped like ours)
// is moved aside (never deleted) and a fresh one takes its place. A file that
// can be read but not written (read-only, another copy of the game running on
// it, a full disk, a write lock held by another program) is left as it is: its
// saves are read into memory and this run's changes stay there, so the game
// still starts and never waits on the file.
class SqliteStore : public KeyValueStore {
public:
    // How long a write waits for another connection holding the file.
    static constexpr std::chrono::milliseconds kDefaultBusyTimeout{1000};

    SqliteStore();
    explicit SqliteStore(std::string path, std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    // $XDG_DATA_HOME/velumi/velumi.db, else ~/.local/share/velumi/velumi.db.
    static std::string DefaultPath();

    bool HasKey(std::string_view key) override;
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") override;
    void SetInt(std::string_view key, int32_t value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void BeginGroup() override;
    void CommitGroup() override;
    void AbortGroup() override;
    int CommitCount() const override;
    std::string MemoryOnlyReason() const override { return memoryReason_; }
    // Reads every row; a row whose value is neither an int32 nor a text (not
    // written by us) is left out.
    bool ForEach(const std::function<void(std::string_view key, const Value& value)>& fn) override;

    const std::string& Path() const { return path_; }
    // True when the file could not be used and values live in memory only.
    bool InMemoryOnly() const { return fallback_ != nullptr; }
    // The lock beside the file that one running copy of the game holds.
    std::string RunLockPath() const { return path_ + ".lock"; }
    // Where a damaged file was moved when this store opened; empty if none was.
    const std::string& MovedAsidePath() const { return movedAside_; }

private:
    // Damaged: a regular file unreadable as our store; it goes aside.
    // Unavailable: the file may be sound but cannot be had now (held by
    // another process); it is left alone.
    // Unwritable: the file cannot be written; it is left alone and read.
    enum class OpenResult { Ok, Damaged, Unavailable, Unwritable };

    struct Change {
        enum class Kind { Set, Delete, DeleteAll };
        Kind kind;
        std::string key;
        Value value;
    };

    void Open();
    OpenResult TryOpen(std::string& reason);
    void Close();
    // False when another copy of the game holds the run lock.
    bool TakeRunLock();
    void ReleaseRunLock();
    bool MoveAside(std::string& movedTo, std::string& reason);
    bool StepOnce(sqlite3_stmt* stmt);
    // Finds the row of `key` in select_; the caller reads it and resets select_.
    bool SelectRow(std::string_view key);
    // Runs one change, inside the open group or in a transaction of its own.
    // When it fails the run goes on in memory with the change kept.
    void Write(Change change);
    void Rollback();
    // From now on the run keeps its values in memory: those of the file when
    // it can still be read, then the writes of the unfinished group.
    void MoveToMemory(std::string reason);
    // Reads the file without writing anything into it.
    bool ReadWithoutWriting(std::vector<std::pair<std::string, Value>>& rows, std::string& error) const;
    void UseMemory(std::vector<std::pair<std::string, Value>> rows, std::string reason);

    std::string path_;
    std::chrono::milliseconds busyTimeout_;
    std::string movedAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    std::unique_ptr<MemoryStore> fallback_;
    std::string memoryReason_;
    int runLock_ = -1;
    // The changes of the open group, replayed into memory if it cannot land.
    std::vector<Change> pending_;

    int groupDepth_ = 0;
    bool groupInTransaction_ = false;
    bool groupFailed_ = false;
    int commits_ = 0;
};

}  // namespace engine
