#pragma once

#include <map>
#include <variant>

#include "engine/KeyValueStore.h"

namespace engine {

// A store that lives in memory only, for tests.
class MemoryStore : public KeyValueStore {
public:
    bool HasKey(std::string_view key) override;
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") override;
    void SetInt(std::string_view key, int32_t value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void BeginGroup() override;
    void CommitGroup() override;
    int CommitCount() const override { return commits_; }
    bool ForEach(const std::function<void(std::string_view key, const Value& value)>& fn) override;

    const std::map<std::string, Value, std::less<>>& Entries() const { return values_; }

private:
    void Wrote();

    std::map<std::string, Value, std::less<>> values_;
    int groupDepth_ = 0;
    bool groupWrote_ = false;
    int commits_ = 0;
};

}  // namespace engine
