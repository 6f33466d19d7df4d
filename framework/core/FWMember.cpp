/*
 * Describes one reflected value member and stays independent of any instance of its class.
 * Construction fixes the name, owner, value type name, storage and flag. Assign and IsEqual treat
 * descriptors as values. FWDummyMember is a name-only instance, and FWOwnerName turns a possibly
 * null owner into a message text.
 */
#include "framework/core/FWMember.h"

#include "framework/core/FWClass.h"

FWMember::FWMember(std::string_view memberName, const FWClass* ownerClass, std::string_view valueTypeName,
                   FWVariable<int> memberStorage, FWVariable<bool> memberFlag)
    : name(memberName), flag(memberFlag), storage(memberStorage), typeName(valueTypeName), owner(ownerClass) {}

// Descriptors are never created from the object machinery, so both paths throw.
std::unique_ptr<FWObject> FWMember::NewInstance() const { FWThrowBadCast(__FILE__, __LINE__, "FWMember"); }

std::unique_ptr<FWObject> FWMember::Clone() const { FWThrowBadCast(__FILE__, __LINE__, "FWMember"); }

void FWMember::Assign(const FWObject& other) {
    const auto* member = dynamic_cast<const FWMember*>(&other);
    if (member == nullptr) FWThrowBadCast(__FILE__, __LINE__, "FWMember");
    // Self-assignment returns early with nothing copied.
    if (member == this) return;
    caption = member->caption;
    description = member->description;
    name = member->name;
    flag = member->flag;
    storage = member->storage;
    typeName = member->typeName;
    owner = member->owner;
}

bool FWMember::IsEqual(const FWObject& other) const {
    const auto* member = dynamic_cast<const FWMember*>(&other);
    if (member == nullptr) FWThrowBadCast(__FILE__, __LINE__, "FWMember");
    // The owner is left out, so equal descriptors of different classes compare equal.
    return caption == member->caption && description == member->description && name == member->name &&
           flag == member->flag && storage == member->storage && typeName == member->typeName;
}

// Returns null for any object that is not an FWMember, including its subclasses' siblings under
// FWObject.
FWObject* FWMember::Cast(FWObject* object) const { return dynamic_cast<FWMember*>(object); }

const FWObject* FWMember::Cast(const FWObject* object) const { return dynamic_cast<const FWMember*>(object); }

// A null owner and an empty type name; only the name matters for lookups.
FWDummyMember::FWDummyMember(std::string_view memberName) : FWMember(memberName, nullptr, "", {}, false) {}

std::string FWOwnerName(const FWClass* owner) { return owner != nullptr ? owner->GetName().Str() : std::string(); }
