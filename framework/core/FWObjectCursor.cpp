/*
 * A cursor over a collection of reflected objects, driven as a state machine: closed, browsing,
 * inserting or updating. Public operations check their preconditions and throw FWEOperationDenied
 * through Deny. They then bracket each step with Announce events and delegate the work on the
 * collection to the Store* hooks. An edit keeps a clone in savedCopy so it can be cancelled, and
 * messages holds the last validation result. The count is fetched lazily and kept in step by hand
 * while countKnown is set.
 */
#include "framework/core/FWObjectCursor.h"

#include "framework/core/FWClass.h"

#include <string>

namespace {

// The reason of FWECantPost: the messages' texts in order, joined by ", ".
std::string JoinTexts(const std::vector<FWNotification>& messages) {
    // An empty list gives an empty reason.
    std::string joined;
    for (const auto& message : messages) {
        if (!joined.empty()) joined += ", ";
        joined += message.GetText();
    }
    return joined;
}

}  // namespace

#define FW_DENY(operation) Deny(__FILE__, __LINE__, operation)

FWObjectCursor::FWObjectCursor() : options{true, false, false, false, true, true, true, true, false, true} {}

FWObjectCursor::~FWObjectCursor() = default;

void FWObjectCursor::Deny(const char* sourceFile, int sourceLine, std::string_view operation) const {
    // The reason shows the state, then position/count, then the class name when there is one, such
    // as "State: 1 at 3/10" followed by the name.
    std::string reason = "State: " + std::to_string(state) + " at " + std::to_string(position) + "/" +
                         std::to_string(count);
    if (objectClass != nullptr) reason += " " + objectClass->GetName();
    throw FWEOperationDenied(sourceFile, sourceLine, operation, reason);
}

bool FWObjectCursor::IsEditing() const { return state == kStateInserting || state == kStateUpdating; }

bool FWObjectCursor::HasCurrent() const { return state != kStateClosed && !IsAfterLast(); }

bool FWObjectCursor::AtEnd() const { return state == kStateClosed || IsAfterLast(); }

bool FWObjectCursor::IsIdle() {
    if (state == kStateBrowsing) return true;
    if (!IsEditing()) return false;
    // An edit in progress does not block a move as long as the options let the move end it, either
    // by cancelling it or by posting it because it validates.
    return GetOption(FWCursorOption::CancelOnMove) || (GetOption(FWCursorOption::PostOnMove) && IsValid());
}

bool FWObjectCursor::CanInsert(const FWObject* object) {
    if (object != nullptr) {
        // A given object must belong to the cursor's class. With no object, the class must exist
        // to create one.
        if (objectClass != nullptr && !objectClass->IsInstance(object)) return false;
    } else if (objectClass == nullptr) {
        return false;
    }
    return GetOption(FWCursorOption::InsertAllowed) && IsIdle() && !IsReadOnly();
}

bool FWObjectCursor::CanNavigate() { return GetOption(FWCursorOption::NavigateAllowed) && IsIdle(); }

bool FWObjectCursor::CanDelete() const {
    return GetOption(FWCursorOption::DeleteAllowed) && state != kStateClosed && !IsAfterLast() && !IsReadOnly();
}

bool FWObjectCursor::CanUpdate() const {
    return GetOption(FWCursorOption::UpdateAllowed) && state == kStateBrowsing && !IsAfterLast() && !IsReadOnly();
}

bool FWObjectCursor::CanEdit() { return HasCurrent() ? CanUpdate() : CanInsert(nullptr); }

bool FWObjectCursor::IsValid() {
    if (!IsEditing()) return false;
    Validate();
    return messages.empty() || GetOption(FWCursorOption::AcceptInvalid);
}

void FWObjectCursor::Open() {
    if (state != kStateClosed) FW_DENY("Open");
    Announce(kOpening);
    // Clearing countKnown makes GetCount ask the store again after a reload.
    countKnown = false;
    StoreLoad();
    position = 0;
    state = kStateBrowsing;
    Announce(kOpened);
}

std::int32_t FWObjectCursor::GetCount() {
    if (state == kStateClosed) FW_DENY("GetCount");
    // The count is fetched from the store only on first use after Open. Insert, CancelInsert and
    // Delete keep it current only while it is known.
    if (!countKnown) SetCount(StoreCount());
    return count;
}

FWObject* FWObjectCursor::GetCurrentObject() {
    if (!HasCurrent()) FW_DENY("GetCurrentObject");
    return StoreCurrent();
}

const FWObject* FWObjectCursor::GetCurrentObject() const {
    if (!HasCurrent()) FW_DENY("GetCurrentObject");
    return StoreCurrent();
}

void FWObjectCursor::Navigate() {
    if (!CanNavigate()) FW_DENY("Navigate");
    // Post runs first. If it succeeds, the state is browsing and the Cancel below does nothing. If
    // the edit is invalid, Cancel, when enabled, discards it.
    if (GetOption(FWCursorOption::PostOnMove) && IsValid()) Post();
    if (GetOption(FWCursorOption::CancelOnMove) && IsEditing()) Cancel();
    Announce(kMoving);
}

void FWObjectCursor::Append(std::unique_ptr<FWObject> object) {
    Navigate();
    StoreEnd();
    // GetCount forces the count from the store, so the new position is one past the last object.
    position = GetCount();
    Announce(kMovedToEnd);
    Insert(std::move(object));
}

void FWObjectCursor::Insert(std::unique_ptr<FWObject> object) {
    if (!CanInsert(object.get())) FW_DENY("Insert");
    if (GetOption(FWCursorOption::PostOnMove) && IsValid()) Post();
    if (GetOption(FWCursorOption::CancelOnMove) && IsEditing()) Cancel();
    if (object == nullptr) {
        // CanInsert has already refused a null object without a class, so this only guards that
        // rule.
        FW_CHECK(objectClass != nullptr);
        object = objectClass->NewObject();
        FW_CHECK(object != nullptr);
    }
    Announce(kInserting);
    // The reference is taken before ownership moves into the store, so the clone below can still
    // be made after StoreInsert.
    const FWObject& inserted = *object;
    StoreInsert(std::move(object));
    if (countKnown) ++count;
    // The pristine copy is what a later cancel or comparison refers back to.
    savedCopy = inserted.Clone();
    state = kStateInserting;
    // The index is told of the new object at the current position, which the cursor keeps.
    index.Inserted(position);
    Announce(kInsertBegun);
}

void FWObjectCursor::Update() {
    if (!CanUpdate()) FW_DENY("Update");
    Announce(kUpdating);
    const FWObject* current = StoreCurrent();
    FW_CHECK(current != nullptr);
    // The copy is taken before StoreUpdateBegun, so it holds the object as it was before any
    // change.
    savedCopy = current->Clone();
    state = kStateUpdating;
    StoreUpdateBegun();
    Announce(kUpdateBegun);
}

void FWObjectCursor::Edit() {
    // A stale count counts as standing on an object.
    if (HasCurrent()) {
        Update();
    } else {
        Insert(nullptr);
    }
}

void FWObjectCursor::BeginEdit() {
    if (!IsEditing()) Edit();
}

void FWObjectCursor::Validate() {
    // Old messages are cleared first. With no current object, the list stays empty and no events
    // are sent.
    messages.clear();
    FWObject* current = HasCurrent() ? StoreCurrent() : nullptr;
    if (current == nullptr) return;
    Announce(kValidating);
    current->Validate(messages);
    Announce(kValidated);
}

void FWObjectCursor::PostInsert() {
    if (state != kStateInserting) FW_DENY("PostInsert");
    // A failed validation throws FWECantPost with all message texts joined, and the cursor stays
    // in the inserting state.
    if (!IsValid()) FW_THROW(FWECantPost, JoinTexts(messages));
    Announce(kPostingInsert);
    StoreSaveInsert();
    savedCopy.reset();
    state = kStateBrowsing;
    Announce(kInsertPosted);
}

void FWObjectCursor::PostUpdate() {
    if (state != kStateUpdating) FW_DENY("PostUpdate");
    Announce(kPostingUpdate);
    if (!IsValid()) FW_THROW(FWECantPost, JoinTexts(messages));
    StoreSaveUpdate();
    savedCopy.reset();
    state = kStateBrowsing;
    Announce(kUpdatePosted);
}

void FWObjectCursor::Post() {
    if (state == kStateInserting) {
        PostInsert();
    } else if (state == kStateUpdating) {
        PostUpdate();
    } else {
        FW_DENY("Post");
    }
}

void FWObjectCursor::CancelInsert() {
    if (state != kStateInserting) FW_DENY("CancelInsert");
    Announce(kCancellingInsert);
    StoreRemove();
    // The count only changes when it is known. Otherwise the next GetCount fetches it fresh.
    if (countKnown) --count;
    savedCopy.reset();
    index.Removed(position);
    state = kStateBrowsing;
    Announce(kInsertCancelled);
}

void FWObjectCursor::CancelUpdate() {
    if (state != kStateUpdating) FW_DENY("CancelUpdate");
    Announce(kCancellingUpdate);
    StoreUpdateCancelled();
    FWObject* current = StoreCurrent();
    FW_CHECK(current != nullptr && savedCopy != nullptr);
    // The edit is undone by copying the saved state back into the same object, so references to it
    // stay valid.
    current->Assign(*savedCopy);
    savedCopy.reset();
    state = kStateBrowsing;
    Announce(kUpdateCancelled);
}

void FWObjectCursor::Cancel() {
    if (!IsEditing()) FW_DENY("Cancel");
    if (state == kStateInserting) {
        CancelInsert();
    } else {
        CancelUpdate();
    }
}

void FWObjectCursor::Delete() {
    if (!CanDelete()) FW_DENY("Delete");
    if (state == kStateInserting) {
        // Deleting an uncommitted insert just withdraws it, with no delete events.
        CancelInsert();
        return;
    }
    // An update in progress is rolled back first, so the delete runs in the browsing state.
    if (state == kStateUpdating) CancelUpdate();
    Announce(kDeleting);
    StoreDelete();
    if (countKnown) --count;
    // Position stays the same, so the cursor now stands on the object that followed the deleted
    // one.
    index.Removed(position);
    Announce(kDeleted);
}

void FWObjectCursor::RequestDelete() {
    if (CanDelete()) FW_DENY("RequestDelete");
    Announce(kDeleteRequested);
}

void FWObjectCursor::RequestInsert() {
    if (CanInsert(nullptr)) FW_DENY("RequestInsert");
    Announce(kInsertRequested);
}

void FWObjectCursor::RequestUpdate() {
    if (CanUpdate()) FW_DENY("RequestUpdate");
    Announce(kUpdateRequested);
}
