#pragma once

#include "framework/base/FWStringConverter.h"
#include "framework/core/FWObject.h"
#include "framework/core/FWObjectListMember.h"

#include <memory>
#include <string>
#include <string_view>

/// Turns lists of reflected objects into text and back, through their class descriptors.
/// Texts carry a version; a parser accepts only texts of the version it expects.
class FWParser {
public:
    explicit FWParser(std::string_view expected) : expectedVersion(expected) {}
    FWParser(const FWParser&) = delete;
    FWParser& operator=(const FWParser&) = delete;
    virtual ~FWParser() = default;

    /// The text of all objects.
    virtual std::string Write(const FWObjectList& objects) = 0;
    /// Replaces the list's objects by the objects read from `text`. Throws
    /// FWEOperationFailed ("parse") on malformed text; objects read before the fault stay.
    virtual void Read(FWObjectList& objects, std::string_view text) = 0;

    /// Write of a list holding only `object`.
    std::string WriteObject(const FWObject& object);
    /// Gives `object` the state of the first object in `text`, or its defaults when the text
    /// holds none. Throws as Read, and FWEBadCast when the first object is of another class.
    void ReadObject(FWObject& object, std::string_view text);

    /// The version found in the last text read; empty when it named none.
    const std::string& GetVersionRead() const { return versionRead; }
    const std::string& GetExpectedVersion() const { return expectedVersion; }

protected:
    std::string versionRead;
    std::string expectedVersion;
    // Files read the same on every machine, whatever the user's locale.
    FWStringConverter converter{FWStringConverter::Mode::kPortable};
};
