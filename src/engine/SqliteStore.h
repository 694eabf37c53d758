#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class MemoryStore;

// The store on disk: one SQLite file in write-ahead mode with full sync, so a
// write that has returned survives a crash or a power cut. A file that cannot
// be used is moved aside (never deleted) and a fresh one takes its place; when
// even that fails the store keeps its values in memory for the run, so the
// game still starts.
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
    int CommitCount() const override;
    // Reads every row; a row whose value is neither an int32 nor a text (not
    // written by us) is left out.
    bool ForEach(const std::function<void(std::string_view key, const Value& value)>& fn) override;

    const std::string& Path() const { return path_; }
    // True when the file could not be used and values live in memory only.
    bool InMemoryOnly() const { return fallback_ != nullptr; }
    // Where a damaged file was moved when this store opened; empty if none was.
    const std::string& MovedAsidePath() const { return movedAside_; }

private:
    // Damaged: the file is unreadable as our store and goes aside.
    // Unavailable: the file may be sound but cannot be had now (held by
    // another process); it is left alone.
    enum class OpenResult { Ok, Damaged, Unavailable };

    void Open();
    OpenResult TryOpen(std::string& reason);
    void Close();
    bool MoveAside(std::string& movedTo, std::string& reason);
    bool StepOnce(sqlite3_stmt* stmt);
    // Finds the row of `key` in select_; the caller reads it and resets select_.
    bool SelectRow(std::string_view key);
    // Runs one write statement, inside the open group or in a transaction of
    // its own; `verb` and `key` name it in the log line when it fails.
    template <typename Bind>
    void Write(sqlite3_stmt* stmt, const char* verb, std::string_view key, Bind bind);
    void Rollback();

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

    int groupDepth_ = 0;
    bool groupInTransaction_ = false;
    bool groupFailed_ = false;
    int commits_ = 0;
};

}  // namespace engine
