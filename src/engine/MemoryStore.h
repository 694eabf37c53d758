#pragma once

#include <map>
#include <utility>
#include <variant>

#include "engine/KeyValueStore.h"

namespace engine {

// A store that lives in memory only: tests, and a run whose store file cannot
// be written. It keeps the rules of KeyValueStore, groups and aborts included,
// so code tested on it behaves the same on SQLite.
class MemoryStore : public KeyValueStore {
public:
    using EntryMap = std::map<std::string, Value, std::less<>>;

    MemoryStore() = default;
    // Starts with these values, as if they had been loaded from a file.
    explicit MemoryStore(EntryMap values) : values_(std::move(values)) {}

    // The members below do what KeyValueStore says of them.
    bool HasKey(std::string_view key) override;
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") override;
    void SetInt(std::string_view key, int32_t value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    // An aborted outermost group puts back the values as they were when it began.
    void BeginGroup() override;
    void CommitGroup() override;
    void AbortGroup() override;
    // Counted as SQLite would: one per ungrouped write, one per outermost group that wrote.
    int CommitCount() const override { return commits_; }
    // Lists every entry in key order; always true.
    bool ForEach(const std::function<void(std::string_view key, const Value& value)>& fn) override;

    // Every entry as it stands, for tests that compare the whole store.
    const EntryMap& Entries() const { return values_; }

private:
    void Wrote();
    void EndGroup();

    EntryMap values_;
    int groupDepth_ = 0;
    bool groupWrote_ = false;
    bool groupAborted_ = false;
    // The values as they were when the outermost group began.
    EntryMap beforeGroup_;
    int commits_ = 0;
};

}  // namespace engine
