#pragma once

#include "framework/core/FWMember.h"
#include "framework/core/FWMemberObject.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

/// A collection of owned reflected objects, in order, as held by an object member. Copies are
/// deep (each object cloned); lists are equal when they hold objects of the same classes, in the
/// same order, that are IsEqual.
class FWObjectList : public std::vector<std::unique_ptr<FWObject>> {
public:
    FWObjectList() = default;
    FWObjectList(const FWObjectList& other);
    FWObjectList(FWObjectList&&) = default;
    FWObjectList& operator=(const FWObjectList& other);
    FWObjectList& operator=(FWObjectList&&) = default;
    ~FWObjectList() = default;

    friend bool operator==(const FWObjectList& a, const FWObjectList& b);
};

/// A position in an FWObjectList, from the first object to just after the last. Moving or
/// reading outside that range throws FWEInternal. The list must outlive the accessor.
class FWObjectListAccessor final : public VirtualAccessor {
public:
    FWObjectListAccessor(FWObjectList& objects, std::size_t position) : list(&objects), index(position) {}

    std::unique_ptr<VirtualAccessor> Clone() const override { return std::make_unique<FWObjectListAccessor>(*this); }
    void Decrement() override;
    /// Deletes the object at the position; the position then holds the next object.
    void Delete() override;
    FWObject* Get() const override;
    void Increment() override;
    /// Inserts before the position; the position then holds the inserted object.
    void Insert(std::unique_ptr<FWObject> object) override;
    /// The same list and the same position.
    bool IsEqual(const VirtualAccessor& other) const override;

private:
    FWObjectList* list;
    std::size_t index;
};

/// An object member of the application class T whose collection is an FWObjectList reached
/// through a function given at registration. Begin and End throw FWEBadCast with the owner class's
/// name when the object is not a T.
template <typename T>
class FWTypedClassMemberObject final : public FWMemberObject {
public:
    using ListOf = std::function<FWObjectList&(T&)>;

    /// Throws FWEInternal when `listOf` is missing.
    FWTypedClassMemberObject(std::string_view memberName, const FWClass* ownerClass, std::string_view valueTypeName,
                             FWVariable<int> memberStorage, FWVariable<bool> memberFlag, ListOf memberList)
        : FWMemberObject(memberName, ownerClass, valueTypeName, memberStorage, memberFlag),
          listOf(std::move(memberList)) {
        FW_CHECK(listOf != nullptr);
    }

    std::unique_ptr<VirtualAccessor> Begin(FWObject& object) const override {
        return std::make_unique<FWObjectListAccessor>(List(object), 0);
    }
    std::unique_ptr<VirtualAccessor> End(FWObject& object) const override {
        FWObjectList& objects = List(object);
        return std::make_unique<FWObjectListAccessor>(objects, objects.size());
    }

private:
    FWObjectList& List(FWObject& object) const {
        auto* typed = dynamic_cast<T*>(&object);
        if (typed == nullptr) FWThrowBadCast(__FILE__, __LINE__, FWOwnerName(GetOwner()));
        return listOf(*typed);
    }

    ListOf listOf;
};
