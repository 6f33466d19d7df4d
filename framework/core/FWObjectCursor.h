#pragma once

#include "framework/base/FWException.h"
#include "framework/base/FWNotification.h"
#include "framework/base/FWPublishSubscribe.h"
#include "framework/core/FWContext.h"
#include "framework/core/FWObjectIndex.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class FWClass;

/// The options of an object cursor, in their fixed order.
enum class FWCursorOption : std::size_t {
    DeleteAllowed,    // default on: required by CanDelete
    CancelOnMove,     // a move or insert first cancels a pending edit
    Reserved2,        // no effect
    PostOnMove,       // a move or insert first posts a pending edit if it is valid
    InsertAllowed,    // default on: required by CanInsert
    Reserved5,        // no effect
    Reserved6,        // no effect
    NavigateAllowed,  // default on: required by CanNavigate
    AcceptInvalid,    // a failed validation does not block posting
    UpdateAllowed,    // default on: required by CanUpdate
};

/// Record-style access to a set of reflected objects kept by a storage context: open the set,
/// stand on one object, and insert, update or delete through an edit cycle that ends in post
/// (validate and save) or cancel (undo). Every step is published to the subscribers as a status
/// notification (codes below); an operation that the state or the options do not allow throws
/// FWEOperationDenied with the operation's name and "State: <state> at <position>/<count>",
/// followed by a blank and the class name when a class is set.
///
/// Where the objects live is left to the store operations of a concrete cursor. Used by one
/// thread; nothing is locked.
class FWObjectCursor : public FWPublisher {
public:
    static constexpr std::int32_t kStateBrowsing = 0;
    static constexpr std::int32_t kStateClosed = 1;
    static constexpr std::int32_t kStateInserting = 2;
    static constexpr std::int32_t kStateUpdating = 3;

    /// Status notification codes.
    static constexpr std::int32_t kInsertCancelled = 0;
    static constexpr std::int32_t kUpdateCancelled = 1;
    static constexpr std::int32_t kDeleted = 6;
    static constexpr std::int32_t kInsertBegun = 7;
    static constexpr std::int32_t kMovedToEnd = 8;
    static constexpr std::int32_t kOpened = 9;
    static constexpr std::int32_t kInsertPosted = 10;
    static constexpr std::int32_t kUpdatePosted = 11;
    static constexpr std::int32_t kUpdateBegun = 12;
    static constexpr std::int32_t kValidated = 13;
    static constexpr std::int32_t kCancellingInsert = 14;
    static constexpr std::int32_t kCancellingUpdate = 15;
    static constexpr std::int32_t kDeleting = 20;
    static constexpr std::int32_t kInserting = 21;
    static constexpr std::int32_t kMoving = 22;
    static constexpr std::int32_t kOpening = 23;
    static constexpr std::int32_t kPostingInsert = 24;
    static constexpr std::int32_t kPostingUpdate = 25;
    static constexpr std::int32_t kUpdating = 26;
    static constexpr std::int32_t kValidating = 27;
    static constexpr std::int32_t kDeleteRequested = 28;
    static constexpr std::int32_t kInsertRequested = 29;
    static constexpr std::int32_t kUpdateRequested = 33;

    /// A closed cursor without class, context or saved copy.
    FWObjectCursor();
    ~FWObjectCursor() override;

    void SetOption(FWCursorOption option, bool value) { options[static_cast<std::size_t>(option)] = value; }
    bool GetOption(FWCursorOption option) const { return options[static_cast<std::size_t>(option)]; }
    /// The class of the objects (not owned; null for none).
    void SetClass(const FWClass* objectsClass) { objectClass = objectsClass; }
    const FWClass* GetClass() const { return objectClass; }
    /// Takes ownership of the storage, deleting any previous one.
    void SetContext(std::unique_ptr<FWContext> storage) { context = std::move(storage); }
    FWContext* GetContext() const { return context.get(); }

    std::int32_t GetState() const { return state; }
    std::int32_t GetPosition() const { return position; }
    /// The messages of the last validation.
    const std::vector<FWNotification>& GetMessages() const { return messages; }
    const FWObjectIndex<unsigned int>& GetIndex() const { return index; }
    FWObjectIndex<unsigned int>& GetIndex() { return index; }

    // Predicates. "Idle" below: browsing, or editing with cancel on move set, or editing with
    // post on move set and a valid object.
    virtual bool IsEditing() const;
    virtual bool HasCurrent() const;
    bool AtEnd() const;
    /// `object`, if given, is of the cursor's class (without a class, an object must be given);
    /// inserts allowed; idle; storage not read-only.
    virtual bool CanInsert(const FWObject* object);
    virtual bool CanNavigate();
    virtual bool CanDelete() const;
    virtual bool CanUpdate() const;
    /// CanUpdate on an object, else CanInsert of a new one.
    virtual bool CanEdit();
    /// While editing: validates and tells whether the object may be posted; false otherwise.
    virtual bool IsValid();

    /// Loads the objects and stands on the first one.
    void Open();
    std::int32_t GetCount();
    FWObject* GetCurrentObject();
    const FWObject* GetCurrentObject() const;
    /// The current object as the application class T; FWEBadCast with T's name when it is none.
    template <typename T>
    T& GetCurrentObject();

    /// Checks that the cursor may move, posting or cancelling a pending edit as the options say.
    void Navigate();
    /// Moves after the last object and inserts `object` there (a new default one when null).
    virtual void Append(std::unique_ptr<FWObject> object);
    /// Inserts `object` (a new default one of the class when null) before the current object
    /// and begins editing it.
    virtual void Insert(std::unique_ptr<FWObject> object);
    /// Begins editing the current object; CancelUpdate restores the state it has now.
    virtual void Update();
    /// Update on an object, else Insert of a new default object.
    virtual void Edit();
    /// Edit unless already editing.
    void BeginEdit();
    /// Asks the current object for its problems; they are kept as the messages.
    void Validate();
    /// Saves the edit. Throws FWECantPost with the messages' texts joined by ", " when the object
    /// is invalid (the edit stays open), and the storage's failure when the save fails.
    void Post();
    void PostInsert();
    void PostUpdate();
    /// Undoes the edit: removes an inserted object, restores an updated one.
    void Cancel();
    void CancelInsert();
    void CancelUpdate();
    /// Deletes the current object; while inserting it only cancels the insert.
    virtual void Delete();
    /// For a subscriber that performs the operation on the cursor's behalf: denied when the
    /// cursor could do it itself, otherwise only published.
    virtual void RequestDelete();
    virtual void RequestInsert();
    virtual void RequestUpdate();

protected:
    virtual void StoreFirst() = 0;
    virtual void StoreRemove() = 0;
    virtual void StoreUpdateCancelled() = 0;
    virtual void StoreDelete() = 0;
    virtual void StoreEnd() = 0;
    virtual std::int32_t StoreCount() = 0;
    virtual FWObject* StoreCurrent() const = 0;
    /// Takes ownership of `object` and makes it current.
    virtual void StoreInsert(std::unique_ptr<FWObject> object) = 0;
    /// Returns the distance actually moved.
    virtual std::int32_t StoreMove(std::int32_t distance) = 0;
    virtual void StoreLoad() = 0;
    virtual void StoreSaveInsert() = 0;
    virtual void StoreSaveUpdate() = 0;
    virtual void StoreReplace(std::unique_ptr<FWObject> object) = 0;
    /// Returns the index reached.
    virtual std::int32_t StoreMoveTo(std::int32_t target) = 0;
    virtual void StoreUpdateBegun() = 0;

    /// Remembers the number of objects, as a concrete cursor learns it while loading.
    void SetCount(std::int32_t objectCount) {
        count = objectCount;
        countKnown = true;
    }

private:
    bool IsIdle();
    bool IsReadOnly() const { return context != nullptr && context->IsReadOnly(); }
    bool IsAfterLast() const { return countKnown && position == count; }
    void Announce(std::int32_t code) { Publish(FWNotification(code)); }
    [[noreturn]] void Deny(const char* sourceFile, int sourceLine, std::string_view operation) const;

    std::array<bool, 10> options;
    FWObjectIndex<unsigned int> index;
    const FWClass* objectClass = nullptr;
    std::unique_ptr<FWContext> context;
    std::int32_t count = 0;
    bool countKnown = false;
    std::int32_t position = 0;
    std::unique_ptr<FWObject> savedCopy;
    std::int32_t state = kStateClosed;
    std::vector<FWNotification> messages;
};

template <typename T>
T& FWObjectCursor::GetCurrentObject() {
    auto* typed = dynamic_cast<T*>(GetCurrentObject());
    if (typed == nullptr) FW_THROW(FWEBadCast, T::kClassName);
    return *typed;
}
