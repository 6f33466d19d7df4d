#pragma once

#include "framework/core/FWParser.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class FWClass;

/// Reflected objects as INI text (UTF-8, lines ending in "\n"):
///
///     FileVersion=3.0
///
///     [ClassName]
///
///     Member="text"
///
///     [ClassName\ObjectMember\ContainedClassName]
///     ...
///
/// Only stored members whose text differs from a default instance's are written. Reading
/// matches keys ignoring case, logs keys that no stored member takes, and creates each section's
/// object from the class registry. A repeated header starts the next object; a header with an
/// empty name ends the reading.
///
/// Two lenient readings: a key line before any header has no object to take it and is logged
/// like a key no member takes; header names are compared trimmed, so "[ A ]" and "[A]" name the
/// same section, and either form repeated starts a new object.
class FWIniParser : public FWParser {
public:
    explicit FWIniParser(std::string_view expected) : FWParser(expected) {}

    std::string Write(const FWObjectList& objects) override;
    /// Throws FWEOperationFailed ("parse") with the reason "version not supported" when the
    /// text's version differs from the expected one, or "parse error: " and the offending line.
    void Read(FWObjectList& objects, std::string_view input) override;

private:
    void WriteSection(std::string& out, const FWObject& object, const std::string& sectionName);
    void WriteMembers(std::string& out, const FWObject& object, const FWClass& objectClass);

    void ReadVersion();
    /// Reads one section and the sections it contains; null when the text at the position
    /// starts no section of this level.
    std::unique_ptr<FWObject> ReadSectionGroup(const std::string& enclosingPath);
    /// The next line from the position, trimmed, and the position after it; false at the end.
    bool PeekLine(std::string_view& line, std::size_t& next) const;

    std::string text;  // the input being read, with one "\n" appended
    std::size_t position = 0;
};
