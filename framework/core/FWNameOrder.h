#pragma once

#include "framework/base/FWStringUtils.h"

#include <algorithm>
#include <string_view>

/// Lookups in descriptor lists sorted by name with ASCII upper case folded to lower case (a
/// proper prefix sorting first). Elements are pointers (raw or owning) to objects with GetName().

/// The element whose name matches `name` ignoring ASCII case, or the end.
template <typename Sorted>
auto FWFindByName(const Sorted& sorted, std::string_view name) {
    const auto found = std::lower_bound(sorted.begin(), sorted.end(), name, [](const auto& element, std::string_view key) {
        return LessIgnoreCase(element->GetName(), key);
    });
    return found != sorted.end() && !LessIgnoreCase(name, (*found)->GetName()) ? found : sorted.end();
}

/// The first place after every element whose name sorts before or equal to `name`.
template <typename Sorted>
auto FWUpperBoundByName(const Sorted& sorted, std::string_view name) {
    return std::upper_bound(sorted.begin(), sorted.end(), name, [](std::string_view key, const auto& element) {
        return LessIgnoreCase(key, element->GetName());
    });
}

/// Sorts descriptors by name; equal names keep their order.
template <typename Sorted>
void FWSortByName(Sorted& sorted) {
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return LessIgnoreCase(a->GetName(), b->GetName());
    });
}
