/*
 * Keeps integers and strings in an ordered map and mimics a store with transactions. Writes and
 * deletions report to Wrote, which counts a commit at once or, inside a group, only notes that one
 * is due. Groups nest by a depth counter, and the end of the outermost one either restores the
 * snapshot or counts a single commit.
 */
#include "engine/MemoryStore.h"

namespace engine {

bool MemoryStore::HasKey(std::string_view key) {
    return values_.find(key) != values_.end();
}

int32_t MemoryStore::GetInt(std::string_view key, int32_t defaultValue) {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // A value of the other type counts as missing: the default comes back and nothing is
    // converted.
    if (const auto* v = std::get_if<int32_t>(&it->second)) return *v;
    return defaultValue;
}

std::string MemoryStore::GetString(std::string_view key, std::string_view defaultValue) {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(defaultValue);
}

void MemoryStore::SetInt(std::string_view key, int32_t value) {
    values_.insert_or_assign(std::string(key), Value(value));
    Wrote();
}

void MemoryStore::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), Value(std::string(value)));
    Wrote();
}

void MemoryStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Deleting a missing key is no write, so it adds no commit.
    if (it == values_.end()) return;
    values_.erase(it);
    Wrote();
}

void MemoryStore::DeleteAll() {
    values_.clear();
    Wrote();
}

bool MemoryStore::ForEach(const std::function<void(std::string_view key, const Value& value)>& fn) {
    for (const auto& [key, value] : values_) fn(key, value);
    return true;
}

void MemoryStore::BeginGroup() {
    // An inner group must not replace the snapshot, or an abort would restore half-changed values.
    if (groupDepth_++ > 0) return;
    groupWrote_ = false;
    groupAborted_ = false;
    beforeGroup_ = values_;
}

void MemoryStore::CommitGroup() {
    EndGroup();
}

void MemoryStore::AbortGroup() {
    if (groupDepth_ == 0) return;
    // Set even by an inner abort, so the outermost end restores everything although it is itself a
    // commit.
    groupAborted_ = true;
    EndGroup();
}

void MemoryStore::EndGroup() {
    if (groupDepth_ == 0 || --groupDepth_ > 0) return;
    if (groupAborted_)
        values_ = std::move(beforeGroup_);
    else if (groupWrote_)
        ++commits_;
    beforeGroup_.clear();
    groupAborted_ = false;
}

void MemoryStore::Wrote() {
    if (groupDepth_ > 0)
        groupWrote_ = true;
    else
        ++commits_;
}

}  // namespace engine
