#include "tests/core/StoredTestClasses.h"

#include "framework/core/FWClassRegistry.h"

#include <memory>
#include <mutex>

namespace corvanel::test {

void StoredRecord::Validate(std::vector<FWNotification>& messages) const {
    for (const auto& problem : problems) messages.emplace_back(problem, 0, kLevelError);
}

StoredFolder::StoredFolder(const StoredFolder& other) : FWTypedObject(other), name(other.name) {
    for (const auto& item : other.items) items.push_back(item->Clone());
}

StoredFolder& StoredFolder::operator=(const StoredFolder& other) {
    if (this == &other) return *this;
    name = other.name;
    items.clear();
    for (const auto& item : other.items) items.push_back(item->Clone());
    return *this;
}

bool StoredFolder::operator==(const StoredFolder& other) const {
    if (name != other.name || items.size() != other.items.size()) return false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i]->GetClass() != other.items[i]->GetClass() || !items[i]->IsEqual(*other.items[i])) return false;
    }
    return true;
}

namespace {

// A position in a folder's item list.
class ItemAccessor final : public VirtualAccessor {
public:
    ItemAccessor(FWObjectList& list, std::size_t at) : items(&list), index(at) {}
    std::unique_ptr<VirtualAccessor> Clone() const override { return std::make_unique<ItemAccessor>(*this); }
    void Decrement() override { --index; }
    void Delete() override { items->erase(items->begin() + static_cast<std::ptrdiff_t>(index)); }
    FWObject* Get() const override { return (*items)[index].get(); }
    void Increment() override { ++index; }
    void Insert(std::unique_ptr<FWObject> object) override {
        items->insert(items->begin() + static_cast<std::ptrdiff_t>(index), std::move(object));
    }
    bool IsEqual(const VirtualAccessor& other) const override {
        const auto* same = dynamic_cast<const ItemAccessor*>(&other);
        return same != nullptr && same->items == items && same->index == index;
    }

private:
    FWObjectList* items;
    std::size_t index;
};

class ItemsMember final : public FWMemberObject {
public:
    explicit ItemsMember(const FWClass* ownerClass) : FWMemberObject("Items", ownerClass, "StoredRecord") {}
    std::unique_ptr<VirtualAccessor> Begin(FWObject& object) const override {
        return std::make_unique<ItemAccessor>(Folder(object).items, 0);
    }
    std::unique_ptr<VirtualAccessor> End(FWObject& object) const override {
        auto& items = Folder(object).items;
        return std::make_unique<ItemAccessor>(items, items.size());
    }

private:
    static StoredFolder& Folder(FWObject& object) { return const_cast<StoredFolder&>(StoredFolder::Expect(object)); }
};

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
        folder.AddObjectMember(std::make_unique<ItemsMember>(&folder));

        FWClass& other = AddClass<StoredOther>(StoredOther::kClassName);
        AddMember(other, "Note", "FWString", &StoredOther::note);
    });
}

}  // namespace corvanel::test
