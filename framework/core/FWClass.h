#pragma once

#include "framework/core/FWMember.h"
#include "framework/core/FWMemberObject.h"
#include "framework/core/FWObject.h"
#include "framework/core/FWString.h"

#include <memory>
#include <string_view>
#include <vector>

/// Describes a reflected class: its name (the registry key), base class name, display texts,
/// and the value and object members it owns, in registration order.
/// Lookups see the members of the class and of its base classes found by name in the registry.
/// They are cached on first use and never rebuilt, so members are added before the first lookup;
/// neither adding nor the cache is locked (registration happens at start-up on one thread).
class FWClass : public FWObject {
public:
    FWClass(std::string_view className, std::string_view baseClassName, std::string_view classCaption,
            std::string_view classDescription);
    FWClass(const FWClass&) = delete;
    FWClass& operator=(const FWClass&) = delete;
    ~FWClass() override;

    /// Descriptors are not instantiated or cloned: both throw FWEBadCast "FWClass".
    std::unique_ptr<FWObject> NewInstance() const override;
    std::unique_ptr<FWObject> Clone() const override;
    /// Copies the four texts and replaces the member lists with clones of `other`'s members;
    /// members cannot be cloned, so a class with members throws FWEBadCast "FWMember" and this
    /// class stays unchanged. FWEBadCast "FWClass" for an object that is not a class.
    void Assign(const FWObject& other) override;
    /// The four texts equal, the same number of members and object members, and each member
    /// IsEqual to the member at the same position. FWEBadCast "FWClass" for a non-class.
    bool IsEqual(const FWObject& other) const override;
    FWObject* Cast(FWObject* object) const override;
    const FWObject* Cast(const FWObject* object) const override;
    /// Deletes all members of both lists (and empties the lookup caches).
    void Reset() override;
    const FWClass* GetClass() const override { return nullptr; }
    /// Passes the list on to each member and object member.
    void Validate(std::vector<FWNotification>& messages) const override;

    /// A new default instance of the described class; null for classes that describe none.
    virtual std::unique_ptr<FWObject> NewObject() const = 0;

    /// Appends a member, taking ownership; returns it for setting its caption and description.
    FWMember& AddMember(std::unique_ptr<FWMember> member);
    FWMemberObject& AddObjectMember(std::unique_ptr<FWMemberObject> member);

    /// The value member of this class or a base class whose name matches ignoring ASCII case;
    /// null when there is none. A name present in the class and in a base class may give either.
    const FWMember* FindMember(std::string_view memberName) const;
    const FWMemberObject* FindObjectMember(std::string_view memberName) const;
    /// All members of this class and its base classes, sorted by name ignoring ASCII case.
    const std::vector<const FWMember*>& GetMembers() const;
    const std::vector<const FWMemberObject*>& GetObjectMembers() const;
    /// This class's own members in registration order.
    const std::vector<std::unique_ptr<FWMember>>& GetOwnMembers() const { return members; }
    const std::vector<std::unique_ptr<FWMemberObject>>& GetOwnObjectMembers() const { return objectMembers; }

    /// Whether `other` is this class or derives from it, following base names through the
    /// registry. Throws FWECastFromNull when `other` is null.
    bool IsBaseOf(const FWClass* other) const;
    /// IsBaseOf(object->GetClass()); throws FWECastFromNull when `object` or its class is null.
    bool IsInstance(const FWObject* object) const;

    const FWString& GetName() const { return name; }
    const FWString& GetBaseName() const { return baseName; }
    const FWString& GetCaption() const { return caption; }
    const FWString& GetDescription() const { return description; }
    void SetCaption(std::string_view text) { caption = text; }
    void SetDescription(std::string_view text) { description = text; }

private:
    /// This class, then its base classes found by name in the registry, each once.
    std::vector<const FWClass*> Lineage() const;
    void BuildCaches() const;

    FWString baseName;
    FWString caption;
    FWString description;
    FWString name;
    std::vector<std::unique_ptr<FWMember>> members;
    std::vector<std::unique_ptr<FWMemberObject>> objectMembers;
    mutable bool cachesBuilt = false;
    mutable std::vector<const FWMember*> sortedMembers;
    mutable std::vector<const FWMemberObject*> sortedObjectMembers;
};

/// The descriptor of the application class T. On construction it stores itself in T's
/// class-wide descriptor pointer (so T's GetClass returns it) and clears that pointer again
/// when it is destroyed.
template <typename T>
class FWTypedClass final : public FWClass {
public:
    FWTypedClass(std::string_view className, std::string_view baseClassName, std::string_view classCaption,
                 std::string_view classDescription, const FWClass** classPointer)
        : FWClass(className, baseClassName, classCaption, classDescription), descriptorOf(classPointer) {
        if (descriptorOf != nullptr) *descriptorOf = this;
    }
    ~FWTypedClass() override {
        if (descriptorOf != nullptr && *descriptorOf == this) *descriptorOf = nullptr;
    }

    std::unique_ptr<FWObject> NewObject() const override { return std::make_unique<T>(); }

private:
    const FWClass** descriptorOf;
};

/// The search key of class lookups: a class made from a name alone, describing no objects.
class FWDummyClass final : public FWClass {
public:
    explicit FWDummyClass(std::string_view className) : FWClass(className, "", "", "") {}
    std::unique_ptr<FWObject> NewObject() const override { return nullptr; }
};
