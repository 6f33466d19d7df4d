#pragma once

#include "framework/core/FWObject.h"
#include "framework/core/FWString.h"
#include "framework/core/FWVariable.h"

#include <memory>
#include <string_view>

/// A position in a collection of reflected objects.
class VirtualAccessor {
public:
    virtual ~VirtualAccessor() = default;
    virtual std::unique_ptr<VirtualAccessor> Clone() const = 0;
    virtual void Decrement() = 0;
    /// Removes (and deletes) the object at the position.
    virtual void Delete() = 0;
    /// The object at the position.
    virtual FWObject* Get() const = 0;
    virtual void Increment() = 0;
    /// Inserts `object` before the position; the collection takes ownership.
    virtual void Insert(std::unique_ptr<FWObject> object) = 0;
    virtual bool IsEqual(const VirtualAccessor& other) const = 0;

protected:
    VirtualAccessor() = default;
    VirtualAccessor(const VirtualAccessor&) = default;
    VirtualAccessor& operator=(const VirtualAccessor&) = default;
};

/// An accessor over no collection: every navigation throws FWEOperationNotAvailable with the
/// operation's name ("decrement", "delete", "get", "increment", "insert").
class NullAccessor final : public VirtualAccessor {
public:
    NullAccessor() = default;
    std::unique_ptr<VirtualAccessor> Clone() const override { return std::make_unique<NullAccessor>(); }
    void Decrement() override;
    void Delete() override;
    FWObject* Get() const override;
    void Increment() override;
    void Insert(std::unique_ptr<FWObject> object) override;
    /// True exactly when `other` is a NullAccessor too.
    bool IsEqual(const VirtualAccessor& other) const override;
};

/// Describes a member that holds a collection of other reflected objects. Owned by its FWClass.
class FWMemberObject : public FWObject {
public:
    FWMemberObject(std::string_view memberName, const FWClass* ownerClass, std::string_view valueTypeName,
                   FWVariable<int> memberStorage = {}, FWVariable<bool> memberFlag = false);

    /// Descriptors are not instantiated or cloned: both throw FWEBadCast "FWMemberObject".
    std::unique_ptr<FWObject> NewInstance() const override;
    std::unique_ptr<FWObject> Clone() const override;
    /// Copies every field, the owner included; FWEBadCast "FWMemberObject" for another class.
    void Assign(const FWObject& other) override;
    /// Compares the three texts, name, flag, storage and type name.
    bool IsEqual(const FWObject& other) const override;
    FWObject* Cast(FWObject* object) const override;
    const FWObject* Cast(const FWObject* object) const override;
    const FWClass* GetClass() const override { return nullptr; }

    /// New accessors at the start and at the end of the collection this member denotes on `object`.
    virtual std::unique_ptr<VirtualAccessor> Begin(FWObject& object) const = 0;
    virtual std::unique_ptr<VirtualAccessor> End(FWObject& object) const = 0;

    const FWString& GetName() const { return name; }
    const FWString& GetCaption() const { return caption; }
    const FWString& GetDescription() const { return description; }
    const FWString& GetComment() const { return comment; }
    const FWString& GetTypeName() const { return typeName; }
    const FWVariable<int>& GetStorage() const { return storage; }
    const FWVariable<bool>& GetFlag() const { return flag; }
    const FWClass* GetOwner() const { return owner; }
    /// Whether the member is written to and read from INI files (storage 2 or null).
    bool IsStored() const;

    void SetCaption(std::string_view text) { caption = text; }
    void SetDescription(std::string_view text) { description = text; }
    void SetComment(std::string_view text) { comment = text; }

private:
    FWString caption;
    FWString description;
    FWString comment;
    FWString name;
    FWVariable<bool> flag;
    FWVariable<int> storage;
    FWString typeName;
    const FWClass* owner;
};

/// The search key of object member lookups; both of its accessors are NullAccessors.
class FWDummyMemberObject final : public FWMemberObject {
public:
    explicit FWDummyMemberObject(std::string_view memberName) : FWMemberObject(memberName, nullptr, "") {}
    std::unique_ptr<VirtualAccessor> Begin(FWObject&) const override { return std::make_unique<NullAccessor>(); }
    std::unique_ptr<VirtualAccessor> End(FWObject&) const override { return std::make_unique<NullAccessor>(); }
};
