/*
 * Keeps the process-wide descriptor list, created on first call as a function-local static, in
 * name order so Find can search it by name ignoring ASCII case.
 */
#include "framework/core/FWClassRegistry.h"

#include "framework/base/FWException.h"
#include "framework/core/FWNameOrder.h"

FWClassRegistry& FWClassRegistry::Instance() {
    static FWClassRegistry registry;
    return registry;
}

FWClass& FWClassRegistry::Add(std::unique_ptr<FWClass> descriptor) {
    FW_CHECK(descriptor != nullptr);
    FWClass& added = *descriptor;
    classes.insert(FWUpperBoundByName(classes, added.GetName()), std::move(descriptor));
    return added;
}

const FWClass* FWClassRegistry::Find(std::string_view className) const {
    const auto found = FWFindByName(classes, className);
    return found != classes.end() ? found->get() : nullptr;
}
