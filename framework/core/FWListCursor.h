#pragma once

#include "framework/core/FWObjectCursor.h"

#include <cstddef>

/// An object cursor over objects held in memory as a list, loaded from and saved to its
/// context (when it has one) as a whole. Owns the objects.
class FWListCursor : public FWObjectCursor {
public:
    FWListCursor() = default;

    const FWObjectList& GetObjects() const { return objects; }

protected:
    void StoreFirst() override { listPosition = 0; }
    void StoreRemove() override;
    void StoreUpdateCancelled() override {}
    void StoreDelete() override;
    void StoreEnd() override { listPosition = objects.size(); }
    std::int32_t StoreCount() override { return static_cast<std::int32_t>(objects.size()); }
    FWObject* StoreCurrent() const override;
    void StoreInsert(std::unique_ptr<FWObject> object) override;
    std::int32_t StoreMove(std::int32_t distance) override;
    /// Loads the context's objects, drops those not of the cursor's class, stands on the first.
    void StoreLoad() override;
    void StoreSaveInsert() override { Save(); }
    void StoreSaveUpdate() override { Save(); }
    void StoreReplace(std::unique_ptr<FWObject> object) override;
    std::int32_t StoreMoveTo(std::int32_t target) override;
    void StoreUpdateBegun() override {}

private:
    void Save();

    FWObjectList objects;
    std::size_t listPosition = 0;  // objects.size() stands after the last object
};
