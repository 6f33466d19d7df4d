#pragma once

#include "framework/core/FWClass.h"

#include <memory>
#include <string_view>
#include <vector>

/// The process-wide list of registered class descriptors, kept sorted by name ignoring ASCII
/// case. Created on first use; deletes the classes at process end. Classes are added on the main
/// thread at start-up and only read afterwards; nothing here is locked.
class FWClassRegistry {
public:
    static FWClassRegistry& Instance();

    FWClassRegistry() = default;
    FWClassRegistry(const FWClassRegistry&) = delete;
    FWClassRegistry& operator=(const FWClassRegistry&) = delete;

    /// Adds a class, taking ownership, at its place in name order (after classes of the same name).
    FWClass& Add(std::unique_ptr<FWClass> descriptor);
    /// The class whose name matches ignoring ASCII case, or null.
    const FWClass* Find(std::string_view className) const;
    const std::vector<std::unique_ptr<FWClass>>& GetClasses() const { return classes; }

private:
    std::vector<std::unique_ptr<FWClass>> classes;
};
