#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// Integers and UTF-8 texts by key, the store that settings and save slots live
// in. A key holds one value of one type: reading it as the other type gives the
// default. Every write is durable when it returns, unless it is inside a group,
// whose writes all land together when the group commits.
class KeyValueStore {
public:
    using Value = std::variant<int32_t, std::string>;

    virtual ~KeyValueStore() = default;

    // Whether the key holds a value of either type.
    virtual bool HasKey(std::string_view key) = 0;
    // The integer under the key; defaultValue when it is absent or holds a text.
    virtual int32_t GetInt(std::string_view key, int32_t defaultValue = 0) = 0;
    // The text under the key; defaultValue when it is absent or holds an integer.
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = "") = 0;
    // Writes the value, replacing whatever the key held, of either type.
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    // Removes the key; an absent key is no error.
    virtual void DeleteKey(std::string_view key) = 0;
    // Removes every key (a reset of all settings and slots).
    virtual void DeleteAll() = 0;

    // Groups nest; the outermost CommitGroup commits every write since the
    // outermost BeginGroup in one transaction.
    virtual void BeginGroup() = 0;
    virtual void CommitGroup() = 0;
    // Ends a group level like CommitGroup, but the outermost group then lands
    // none of its writes: a group that did not finish must not half land.
    virtual void AbortGroup() = 0;

    // Transactions committed since the store was opened (one per ungrouped
    // write, one per outermost group that wrote something).
    virtual int CommitCount() const = 0;

    // Calls fn for every entry, in key order (scenario dumps, tools). A store
    // that cannot list its entries returns false.
    virtual bool ForEach(const std::function<void(std::string_view key, const Value& value)>& fn) {
        (void)fn;
        return false;
    }

    // Empty while writes reach the disk; otherwise why this run's changes are
    // kept in memory only (a read-only file, a file held by another copy of the
    // game, a failed write), for a notice on screen.
    virtual std::string MemoryOnlyReason() const { return {}; }

    // The store the game uses. Without one set, the default SQLite store in the
    // player's data folder is opened on first use.
    static KeyValueStore& Current();
    static void SetCurrent(std::unique_ptr<KeyValueStore> store);
    static bool HasCurrent();
};

// Writes made while this lives commit in one transaction; when it is left by
// an exception none of them land.
class StoreGroup {
public:
    explicit StoreGroup(KeyValueStore& store) : store_(store), exceptions_(std::uncaught_exceptions()) {
        store_.BeginGroup();
    }
    ~StoreGroup() {
        if (std::uncaught_exceptions() > exceptions_)
            store_.AbortGroup();
        else
            store_.CommitGroup();
    }
    StoreGroup(const StoreGroup&) = delete;
    StoreGroup& operator=(const StoreGroup&) = delete;

private:
    KeyValueStore& store_;
    int exceptions_;
};

}  // namespace engine
