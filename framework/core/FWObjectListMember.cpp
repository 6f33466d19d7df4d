/*
 * Gives FWObjectList deep copies and class-aware equality, and implements the accessor's moves and
 * edits over a list by index. Each step checks the index against the list's current size through
 * FW_CHECK, so moving before the first object or reading past the last throws. Insert and Delete
 * change the list in place, and the index stays where it was.
 */
#include "framework/core/FWObjectListMember.h"

#include "framework/base/FWException.h"

#include <iterator>
#include <typeinfo>

FWObjectList::FWObjectList(const FWObjectList& other) : std::vector<std::unique_ptr<FWObject>>() {
    reserve(other.size());
    // Null entries stay null rather than being cloned, so the copy keeps gaps at the same
    // positions.
    for (const auto& object : other) push_back(object ? object->Clone() : nullptr);
}

FWObjectList& FWObjectList::operator=(const FWObjectList& other) {
    if (this != &other) {
        // The copy is built before *this is touched, so a Clone that throws partway leaves this
        // list unchanged.
        FWObjectList copy(other);
        *this = std::move(copy);
    }
    return *this;
}

bool operator==(const FWObjectList& a, const FWObjectList& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const FWObject* left = a[i].get();
        const FWObject* right = b[i].get();
        // Two nulls at the same position count as equal; a null against an object does not.
        if (left == nullptr || right == nullptr) {
            if (left != right) return false;
            continue;
        }
        // Comparing typeid first means IsEqual only ever compares objects of the same dynamic
        // class.
        if (typeid(*left) != typeid(*right) || !left->IsEqual(*right)) return false;
    }
    return true;
}

void FWObjectListAccessor::Decrement() {
    FW_CHECK(index > 0);
    --index;
}

void FWObjectListAccessor::Delete() {
    FW_CHECK(index < list->size());
    list->erase(list->begin() + static_cast<std::ptrdiff_t>(index));
}

FWObject* FWObjectListAccessor::Get() const {
    FW_CHECK(index < list->size());
    return (*list)[index].get();
}

void FWObjectListAccessor::Increment() {
    // The index may reach size (just after the last object) but no further.
    FW_CHECK(index < list->size());
    ++index;
}

void FWObjectListAccessor::Insert(std::unique_ptr<FWObject> object) {
    // An index equal to size appends at the end.
    FW_CHECK(object != nullptr && index <= list->size());
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(index), std::move(object));
}

bool FWObjectListAccessor::IsEqual(const VirtualAccessor& other) const {
    const auto* that = dynamic_cast<const FWObjectListAccessor*>(&other);
    // Only the same list object counts; a separate list with equal contents does not.
    return that != nullptr && that->list == list && that->index == index;
}
