#pragma once

#include "framework/core/FWClass.h"
#include "framework/core/FWMember.h"
#include "framework/core/FWObject.h"
#include "framework/core/FWParser.h"
#include "framework/core/FWString.h"
#include "framework/core/FWVariable.h"

#include <string>
#include <string_view>
#include <vector>

namespace corvanel::test {

/// A reflected record like the preferences: two texts and a number with a non-null default.
/// `problems` are reported by Validate, one message each; it is not stored.
class StoredRecord : public FWTypedObject<StoredRecord> {
public:
    static constexpr std::string_view kClassName = "StoredRecord";

    FWString filePath;
    FWVariable<int> mainFormHeight{480};
    FWString title;
    std::vector<std::string> problems;

    bool operator==(const StoredRecord& other) const {
        return filePath == other.filePath && mainFormHeight == other.mainFormHeight && title == other.title;
    }
    void Validate(std::vector<FWNotification>& messages) const override;
};

/// A record with a collection of contained objects (object member "Items").
class StoredFolder : public FWTypedObject<StoredFolder> {
public:
    static constexpr std::string_view kClassName = "StoredFolder";

    FWString name;
    FWObjectList items;

    bool operator==(const StoredFolder& other) const = default;
};

/// A registered class unrelated to the others.
class StoredOther : public FWTypedObject<StoredOther> {
public:
    static constexpr std::string_view kClassName = "StoredOther";
    FWString note;
    bool operator==(const StoredOther& other) const { return note == other.note; }
};

/// Registers the classes above once per process, as an application does at start-up.
void RegisterStoredTestClasses();

}  // namespace corvanel::test
