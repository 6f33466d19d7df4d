#pragma once

#include <cstdint>
#include <iterator>
#include <map>
#include <optional>

/// Positions of objects in a cursor's set by key, kept in step with inserts and removals.
template <typename K>
class FWObjectIndex {
public:
    FWObjectIndex() = default;
    FWObjectIndex(const FWObjectIndex&) = default;
    FWObjectIndex& operator=(const FWObjectIndex&) = default;
    virtual ~FWObjectIndex() = default;

    virtual void Clear() { positions.clear(); }

    /// The object at `position` is gone: its entries are erased, later ones move one down.
    virtual void Removed(std::int32_t position) {
        for (auto entry = positions.begin(); entry != positions.end();) {
            if (entry->second == position) {
                entry = positions.erase(entry);
                continue;
            }
            if (entry->second > position) --entry->second;
            ++entry;
        }
    }

    /// An object was inserted at `position`: entries at or after it move one up.
    virtual void Inserted(std::int32_t position) {
        for (auto& entry : positions) {
            if (entry.second >= position) ++entry.second;
        }
    }

    virtual void Set(const K& key, std::int32_t position) { positions[key] = position; }

    std::optional<std::int32_t> Find(const K& key) const {
        const auto entry = positions.find(key);
        if (entry == positions.end()) return std::nullopt;
        return entry->second;
    }

private:
    std::map<K, std::int32_t> positions;
};
