/*
 * Implements class descriptors: each owns its value and object members, copies and compares itself
 * as an FWObject, and answers member lookups across its lineage, the chain of base classes found
 * by name in FWClassRegistry. Lookups go through BuildCaches, which fills the sorted pointer lists
 * once and marks them built; members added later stay out of them until Reset clears both the
 * lists and the flag. IsBaseOf and IsInstance walk the lineage of the other class, not of this
 * one.
 */
#include "framework/core/FWClass.h"

#include "framework/base/FWException.h"
#include "framework/base/FWStringUtils.h"
#include "framework/core/FWClassRegistry.h"
#include "framework/core/FWNameOrder.h"

#include <algorithm>

namespace {

const FWClass& ExpectClass(const FWObject& object) {
    const auto* descriptor = dynamic_cast<const FWClass*>(&object);
    // Assign and IsEqual turn an argument that is not a class into FWEBadCast "FWClass" through
    // this.
    if (descriptor == nullptr) FWThrowBadCast(__FILE__, __LINE__, "FWClass");
    return *descriptor;
}

}  // namespace

FWClass::FWClass(std::string_view className, std::string_view baseClassName, std::string_view classCaption,
                 std::string_view classDescription)
    : baseName(baseClassName), caption(classCaption), description(classDescription), name(className) {}

FWClass::~FWClass() = default;

std::unique_ptr<FWObject> FWClass::NewInstance() const { FWThrowBadCast(__FILE__, __LINE__, "FWClass"); }

std::unique_ptr<FWObject> FWClass::Clone() const { FWThrowBadCast(__FILE__, __LINE__, "FWClass"); }

void FWClass::Assign(const FWObject& other) {
    const FWClass& source = ExpectClass(other);
    // Assigning a class to itself returns before Reset, keeping its members and caches.
    if (&source == this) return;
    // Clone everything first, so a failing clone leaves this class as it was.
    std::vector<std::unique_ptr<FWMember>> memberCopies;
    for (const auto& member : source.members) {
        auto copy = member->Clone();
        memberCopies.emplace_back(static_cast<FWMember*>(copy.release()));
    }
    std::vector<std::unique_ptr<FWMemberObject>> objectMemberCopies;
    for (const auto& member : source.objectMembers) {
        auto copy = member->Clone();
        objectMemberCopies.emplace_back(static_cast<FWMemberObject*>(copy.release()));
    }
    // Reset also empties the lookup caches, so the next lookup rebuilds them from the new members.
    Reset();
    baseName = source.baseName;
    caption = source.caption;
    description = source.description;
    name = source.name;
    members = std::move(memberCopies);
    objectMembers = std::move(objectMemberCopies);
}

bool FWClass::IsEqual(const FWObject& other) const {
    const FWClass& that = ExpectClass(other);
    if (baseName != that.baseName || caption != that.caption || description != that.description ||
        name != that.name || members.size() != that.members.size() ||
        objectMembers.size() != that.objectMembers.size())
        return false;
    // Members are compared by position, so the same members in another order make the classes
    // unequal.
    for (std::size_t i = 0; i < members.size(); ++i)
        if (!members[i]->IsEqual(*that.members[i])) return false;
    for (std::size_t i = 0; i < objectMembers.size(); ++i)
        if (!objectMembers[i]->IsEqual(*that.objectMembers[i])) return false;
    return true;
}

FWObject* FWClass::Cast(FWObject* object) const { return dynamic_cast<FWClass*>(object); }

const FWObject* FWClass::Cast(const FWObject* object) const { return dynamic_cast<const FWClass*>(object); }

void FWClass::Reset() {
    // The caches hold raw pointers into the owned lists, so they are emptied together with them.
    sortedMembers.clear();
    sortedObjectMembers.clear();
    cachesBuilt = false;
    members.clear();
    objectMembers.clear();
}

void FWClass::Validate(std::vector<FWNotification>& messages) const {
    for (const auto& member : members) member->Validate(messages);
    for (const auto& member : objectMembers) member->Validate(messages);
}

FWMember& FWClass::AddMember(std::unique_ptr<FWMember> member) {
    FW_CHECK(member != nullptr);
    members.push_back(std::move(member));
    // The reference stays valid when later additions grow the vector, since only the owning
    // pointers move.
    return *members.back();
}

FWMemberObject& FWClass::AddObjectMember(std::unique_ptr<FWMemberObject> member) {
    FW_CHECK(member != nullptr);
    objectMembers.push_back(std::move(member));
    return *objectMembers.back();
}

std::vector<const FWClass*> FWClass::Lineage() const {
    // Base names are followed through the registry until one is not registered ("FWObject"
    // never is). A class met a second time ends the walk, so a base-name cycle cannot loop.
    std::vector<const FWClass*> lineage;
    // For a class "B" with base "A" whose base "FWObject" is not registered, the lineage is B,
    // then A.
    for (const FWClass* current = this; current != nullptr;
         current = FWClassRegistry::Instance().Find(current->baseName)) {
        if (std::find(lineage.begin(), lineage.end(), current) != lineage.end()) break;
        lineage.push_back(current);
    }
    return lineage;
}

void FWClass::BuildCaches() const {
    if (cachesBuilt) return;
    for (const FWClass* descriptor : Lineage()) {
        for (const auto& member : descriptor->members) sortedMembers.push_back(member.get());
        for (const auto& member : descriptor->objectMembers) sortedObjectMembers.push_back(member.get());
    }
    // The lookups search these lists by name, so they must stay in this order.
    FWSortByName(sortedMembers);
    FWSortByName(sortedObjectMembers);
    cachesBuilt = true;
}

const FWMember* FWClass::FindMember(std::string_view memberName) const {
    const auto& sorted = GetMembers();
    const auto found = FWFindByName(sorted, memberName);
    return found != sorted.end() ? *found : nullptr;
}

const FWMemberObject* FWClass::FindObjectMember(std::string_view memberName) const {
    const auto& sorted = GetObjectMembers();
    const auto found = FWFindByName(sorted, memberName);
    return found != sorted.end() ? *found : nullptr;
}

const std::vector<const FWMember*>& FWClass::GetMembers() const {
    BuildCaches();
    return sortedMembers;
}

const std::vector<const FWMemberObject*>& FWClass::GetObjectMembers() const {
    BuildCaches();
    return sortedObjectMembers;
}

bool FWClass::IsBaseOf(const FWClass* other) const {
    if (other == nullptr) FW_THROW(FWECastFromNull);
    for (const FWClass* ancestor : other->Lineage())
        if (ancestor == this || EqualsIgnoreCase(ancestor->name, name)) return true;
    return false;
}

bool FWClass::IsInstance(const FWObject* object) const {
    if (object == nullptr) FW_THROW(FWECastFromNull);
    // A descriptor's own GetClass returns null, so passing a class descriptor here throws
    // FWECastFromNull.
    return IsBaseOf(object->GetClass());
}
