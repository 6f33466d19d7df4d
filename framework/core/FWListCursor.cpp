/*
 * Keeps the objects in a vector, with listPosition as the cursor's index; a position equal to the
 * size stands after the last object. Inserts, removals and replacements change only the vector.
 * Save writes the whole list to the context and runs on delete and on saving an insert or an
 * update.
 */
#include "framework/core/FWListCursor.h"

#include "framework/core/FWClass.h"

#include <algorithm>
#include <iterator>

void FWListCursor::StoreRemove() {
    // The cursor keeps its cached count itself; only the list changes here.
    if (listPosition < objects.size()) objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(listPosition));
}

void FWListCursor::StoreDelete() {
    StoreRemove();
    Save();
}

FWObject* FWListCursor::StoreCurrent() const {
    return listPosition < objects.size() ? objects[listPosition].get() : nullptr;
}

void FWListCursor::StoreInsert(std::unique_ptr<FWObject> object) {
    objects.insert(objects.begin() + static_cast<std::ptrdiff_t>(listPosition), std::move(object));
}

std::int32_t FWListCursor::StoreMove(std::int32_t distance) {
    const auto from = static_cast<std::int64_t>(listPosition);
    // With 3 objects, position 2 and distance 5, the target clamps to 3 and the method returns 1,
    // the distance actually moved.
    const std::int64_t target = std::clamp<std::int64_t>(from + distance, 0, static_cast<std::int64_t>(objects.size()));
    listPosition = static_cast<std::size_t>(target);
    return static_cast<std::int32_t>(target - from);
}

std::int32_t FWListCursor::StoreMoveTo(std::int32_t target) {
    const auto from = static_cast<std::int32_t>(listPosition);
    // It returns the position reached: from 1 with target 10 over 3 objects, StoreMove gives 2, so
    // the result is 3.
    return from + StoreMove(target - from);
}

void FWListCursor::StoreLoad() {
    if (FWContext* storage = GetContext()) storage->Load(objects);
    if (const FWClass* objectsClass = GetClass()) {
        // Null objects, objects with no class and objects of other classes are dropped before the
        // count is set.
        std::erase_if(objects, [objectsClass](const std::unique_ptr<FWObject>& object) {
            return object == nullptr || object->GetClass() == nullptr || !objectsClass->IsInstance(object.get());
        });
    }
    SetCount(static_cast<std::int32_t>(objects.size()));
    listPosition = 0;
}

void FWListCursor::StoreReplace(std::unique_ptr<FWObject> object) {
    if (listPosition >= objects.size()) return;
    if (objects[listPosition].get() == object.get()) {
        (void)object.release();  // already held: it must not be deleted
        return;
    }
    objects[listPosition] = std::move(object);
}

void FWListCursor::Save() {
    if (FWContext* storage = GetContext()) storage->Save(objects);
}
