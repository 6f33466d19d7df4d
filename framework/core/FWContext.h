#pragma once

#include "framework/core/FWParser.h"

/// Storage for reflected objects, as used by object cursors.
class FWContext {
public:
    FWContext() = default;
    FWContext(const FWContext&) = delete;
    FWContext& operator=(const FWContext&) = delete;
    virtual ~FWContext() = default;

    /// Whether the storage refuses changes (cursors then deny inserts, updates and deletes).
    virtual bool IsReadOnly() const = 0;
    /// Replaces the list's objects by the stored ones.
    virtual void Load(FWObjectList& objects) = 0;
    /// Stores the list's objects, replacing what was stored.
    virtual void Save(const FWObjectList& objects) = 0;
    /// Gives `object` the state of the first stored object (its defaults when there is none).
    virtual void Load(FWObject& object) = 0;
    /// Stores one object, replacing what was stored.
    virtual void Save(const FWObject& object) = 0;
};
