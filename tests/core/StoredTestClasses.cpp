/*
 * Registers three test classes and their members with the global class registry, so that objects
 * can be written and read by class and member name. Each plain member is a typed member whose
 * getter and setter lambdas read and write a field through a member pointer, and it is marked with
 * the stored flag. Items is an object member that reaches the folder's list of contained objects.
 */
#include "tests/core/StoredTestClasses.h"

#include "framework/core/FWClassRegistry.h"

#include <memory>
#include <mutex>

namespace corvanel::test {

// Each problem text becomes one error-level notification, in the order of the list.
void StoredRecord::Validate(std::vector<FWNotification>& messages) const {
    for (const auto& problem : problems) messages.emplace_back(problem, 0, kLevelError);
}

namespace {

// The lambdas capture the member pointer, so this one template serves every field of any value
// type.
template <typename T, typename V>
void AddMember(FWClass& owner, std::string_view name, std::string_view typeName, V T::*field) {
    owner.AddMember(std::make_unique<FWTypedClassMember<V, T>>(
        name, &owner, typeName, FWVariable<int>(kStorageStored), FWVariable<bool>(false),
        [field](const T& object) { return object.*field; },
        [field](T& object, const V& value) { object.*field = value; }));
}

template <typename T>
FWClass& AddClass(std::string_view name) {
    return FWClassRegistry::Instance().Add(
        std::make_unique<FWTypedClass<T>>(name, "FWObject", "", "", &T::classDescriptor));
}

}  // namespace

// call_once makes repeated calls, from any test or thread, register the classes only on the first
// call.
void RegisterStoredTestClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        FWClass& record = AddClass<StoredRecord>(StoredRecord::kClassName);
        AddMember(record, "FilePath", "FWString", &StoredRecord::filePath);
        AddMember(record, "MainFormHeight", "FWInteger", &StoredRecord::mainFormHeight);
        AddMember(record, "Title", "FWString", &StoredRecord::title);
        // A member that is not stored: never written, and its key is refused when read.
        record.AddMember(std::make_unique<FWTypedClassMember<FWString, StoredRecord>>(
            "Transient", &record, "FWString", FWVariable<int>(0), FWVariable<bool>(false),
            [](const StoredRecord& object) { return object.title; }, [](StoredRecord&, const FWString&) {}));

        FWClass& folder = AddClass<StoredFolder>(StoredFolder::kClassName);
        AddMember(folder, "Name", "FWString", &StoredFolder::name);
        folder.AddObjectMember(std::make_unique<FWTypedClassMemberObject<StoredFolder>>(
            "Items", &folder, "StoredRecord", FWVariable<int>(), FWVariable<bool>(false),
            [](StoredFolder& object) -> FWObjectList& { return object.items; }));

        FWClass& other = AddClass<StoredOther>(StoredOther::kClassName);
        AddMember(other, "Note", "FWString", &StoredOther::note);
    });
}

}  // namespace corvanel::test
