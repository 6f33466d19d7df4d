/*
 * Provides NullAccessor, an accessor whose navigation throws FWEOperationNotAvailable, and
 * FWMemberObject, the descriptor of a member that holds a collection of reflected objects. The
 * descriptor records a name, owner, value type name, storage, flag and three display texts. Assign
 * and IsEqual treat it as a value, and subclasses supply Begin and End accessors over the
 * collection on an instance. FWDummyMemberObject returns NullAccessors from both, giving an empty
 * range.
 */
#include "framework/core/FWMemberObject.h"

#include "framework/base/FWException.h"
#include "framework/core/FWMember.h"

// Each operation names itself in the exception, so the message shows which navigation was tried on
// an accessor without a collection.
void NullAccessor::Decrement() { FW_THROW(FWEOperationNotAvailable, "decrement"); }
void NullAccessor::Delete() { FW_THROW(FWEOperationNotAvailable, "delete"); }
FWObject* NullAccessor::Get() const { FW_THROW(FWEOperationNotAvailable, "get"); }
void NullAccessor::Increment() { FW_THROW(FWEOperationNotAvailable, "increment"); }
void NullAccessor::Insert(std::unique_ptr<FWObject>) { FW_THROW(FWEOperationNotAvailable, "insert"); }

bool NullAccessor::IsEqual(const VirtualAccessor& other) const {
    // Any two NullAccessors are equal. A Begin/End pair of them therefore compares equal at once,
    // so loops over a dummy member run zero times.
    return dynamic_cast<const NullAccessor*>(&other) != nullptr;
}

FWMemberObject::FWMemberObject(std::string_view memberName, const FWClass* ownerClass,
                               std::string_view valueTypeName, FWVariable<int> memberStorage,
                               FWVariable<bool> memberFlag)
    : name(memberName), flag(memberFlag), storage(memberStorage), typeName(valueTypeName), owner(ownerClass) {}

std::unique_ptr<FWObject> FWMemberObject::NewInstance() const {
    FWThrowBadCast(__FILE__, __LINE__, "FWMemberObject");
}

std::unique_ptr<FWObject> FWMemberObject::Clone() const { FWThrowBadCast(__FILE__, __LINE__, "FWMemberObject"); }

void FWMemberObject::Assign(const FWObject& other) {
    const auto* member = dynamic_cast<const FWMemberObject*>(&other);
    if (member == nullptr) FWThrowBadCast(__FILE__, __LINE__, "FWMemberObject");
    // Self-assignment is skipped, so nothing is copied onto itself.
    if (member == this) return;
    caption = member->caption;
    description = member->description;
    // Unlike FWMember, this descriptor also carries a comment, which Assign copies and IsEqual
    // compares.
    comment = member->comment;
    name = member->name;
    flag = member->flag;
    storage = member->storage;
    typeName = member->typeName;
    owner = member->owner;
}

bool FWMemberObject::IsEqual(const FWObject& other) const {
    const auto* member = dynamic_cast<const FWMemberObject*>(&other);
    if (member == nullptr) FWThrowBadCast(__FILE__, __LINE__, "FWMemberObject");
    // The owner is not compared, only the descriptor's own texts and settings.
    return caption == member->caption && description == member->description && comment == member->comment &&
           name == member->name && flag == member->flag && storage == member->storage &&
           typeName == member->typeName;
}

FWObject* FWMemberObject::Cast(FWObject* object) const { return dynamic_cast<FWMemberObject*>(object); }

const FWObject* FWMemberObject::Cast(const FWObject* object) const {
    return dynamic_cast<const FWMemberObject*>(object);
}

// A null storage counts as stored, the same as storage kStorageStored, so descriptors built with
// the default storage are read from and written to INI files.
bool FWMemberObject::IsStored() const { return storage.IsNull() || storage.Get() == kStorageStored; }
