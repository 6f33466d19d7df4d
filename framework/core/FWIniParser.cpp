/*
 * Turns lists of reflected objects into INI text and back. Write emits one section per object, and
 * WriteSection's recursion adds one per object held in a stored object member, with a header that
 * joins the parent section's name, the member name and the class name with backslashes. Read
 * resets the shared text and position, lets ReadVersion check the first significant line, then
 * calls ReadSectionGroup until it returns null. The read methods look at lines through PeekLine,
 * which never moves position. A line is consumed only when a caller sets position to the returned
 * next, so a header left unconsumed is read again by an enclosing level.
 */
#include "framework/core/FWIniParser.h"

#include "framework/base/FWException.h"
#include "framework/base/FWStringUtils.h"
#include "framework/core/FWClass.h"
#include "framework/core/FWClassRegistry.h"
#include "framework/core/FWLogStream.h"

#include <utility>

namespace {

constexpr std::string_view kVersionKey = "FileVersion=";
constexpr char kPathSeparator = '\\';

// Callers pass trimmed lines, so indented comments are skipped too.
bool IsSkipped(std::string_view line) { return line.empty() || line.front() == ';' || line.front() == '#'; }

[[noreturn]] void ThrowParseError(const char* file, int line, std::string_view reason) {
    throw FWEOperationFailed(file, line, "parse", reason);
}

#define FW_PARSE_ERROR(textLine) ThrowParseError(__FILE__, __LINE__, std::string("parse error: ").append(textLine))

// Member texts are written on one line: line breaks become blanks, runs of blanks one blank.
std::string OneLine(std::string_view text) {
    std::string line = ReplaceChars(text, "\r\n", "  ");
    // ReplaceAll does not rescan its own output, so the loop runs until it reports no replacement:
    // three blanks become two, then one.
    while (ReplaceAll(line, "  ", " ") > 0) {
    }
    return line;
}

const FWClass& ClassOf(const FWObject& object) {
    const FWClass* objectClass = object.GetClass();
    FW_CHECK(objectClass != nullptr);  // only registered classes can be written
    return *objectClass;
}

}  // namespace

std::string FWIniParser::Write(const FWObjectList& objects) {
    std::string out;
    // The version line is written only when one is expected; ReadVersion accepts a missing version
    // line only in that same case.
    if (!expectedVersion.empty()) out.append(kVersionKey).append(expectedVersion).append("\n");
    for (const auto& object : objects) {
        FW_CHECK(object != nullptr);
        WriteSection(out, *object, ClassOf(*object).GetName());
    }
    return out;
}

void FWIniParser::WriteSection(std::string& out, const FWObject& object, const std::string& sectionName) {
    const FWClass& objectClass = ClassOf(object);
    out.append("\n[").append(sectionName).append("]\n\n");
    WriteMembers(out, object, objectClass);
    for (const FWMemberObject* member : objectClass.GetObjectMembers()) {
        if (!member->IsStored()) continue;
        // The accessors only read; Begin and End take a non-const object because they can also
        // change the collection.
        auto& owner = const_cast<FWObject&>(object);
        const auto end = member->End(owner);
        // End is taken once, before the loop, and each step compares the moving accessor with it.
        for (auto at = member->Begin(owner); !at->IsEqual(*end); at->Increment()) {
            const FWObject* contained = at->Get();
            FW_CHECK(contained != nullptr);
            // For example, "Doc" with member "Pages" holding a "Page" gives the section
            // "Doc\Pages\Page".
            const std::string name =
                sectionName + kPathSeparator + member->GetName() + kPathSeparator + ClassOf(*contained).GetName();
            WriteSection(out, *contained, name);
        }
    }
}

void FWIniParser::WriteMembers(std::string& out, const FWObject& object, const FWClass& objectClass) {
    // A member whose one-line text equals that of a fresh instance of the same class is left out.
    const std::unique_ptr<FWObject> defaults = object.NewInstance();
    for (const FWMember* member : objectClass.GetMembers()) {
        if (!member->IsStored()) continue;
        const std::string value = OneLine(member->GetText(object, converter));
        if (value == member->GetText(*defaults, converter)) continue;
        out.append(member->GetName()).append("=\"").append(value).append("\"\n");
    }
}

void FWIniParser::Read(FWObjectList& objects, std::string_view input) {
    objects.clear();
    // Everything read earlier is discarded, and position must be zero before ReadVersion peeks at
    // the first line.
    text.assign(input).append("\n");
    position = 0;
    versionRead.clear();
    ReadVersion();
    while (auto object = ReadSectionGroup("")) objects.push_back(std::move(object));
}

bool FWIniParser::PeekLine(std::string_view& line, std::size_t& next) const {
    if (position >= text.size()) return false;
    std::size_t end = text.find('\n', position);
    if (end == std::string::npos) end = text.size();
    line = std::string_view(text).substr(position, end - position);
    next = end + 1;
    return true;
}

void FWIniParser::ReadVersion() {
    std::string_view raw;
    std::size_t next = 0;
    while (PeekLine(raw, next)) {
        const std::string line = Trim(raw);
        if (IsSkipped(line)) {
            position = next;
            continue;
        }
        if (line.find(kVersionKey) != std::string::npos) {
            versionRead = Unquote(Trim(std::string_view(line).substr(line.find('=') + 1)));
            position = next;
        }
        // If the first significant line is not a version line, versionRead stays empty and
        // position stays on that line for the section reading, so the text passes only when no
        // version is expected.
        if (versionRead != expectedVersion) ThrowParseError(__FILE__, __LINE__, "version not supported");
        return;
    }
}

std::unique_ptr<FWObject> FWIniParser::ReadSectionGroup(const std::string& enclosingPath) {
    std::unique_ptr<FWObject> object;
    std::string path = enclosingPath;
    std::string ownName;  // this level's own section, empty until its header is read
    std::string_view raw;
    std::size_t next = 0;
    while (PeekLine(raw, next)) {
        const std::string line = Trim(raw);
        if (IsSkipped(line)) {
            position = next;
            continue;
        }
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            if (close == std::string::npos) FW_PARSE_ERROR(line);
            const std::string name = Trim(std::string_view(line).substr(1, close - 1));
            // A repeated header starts the next object of the enclosing level; a header that
            // does not lie under this level's path belongs to an enclosing level.
            if (name == ownName) break;
            // The header is not consumed, so the enclosing level reads it again.
            if (!path.empty() && name.find(path) == std::string::npos) break;
            // At the top level any header starts an object; in a nested call only the header equal
            // to its own path does. The class is the last path segment: "Doc\Pages\Page" gives
            // "Page".
            if (path.empty() || name == path) {
                const std::size_t lastSeparator = name.rfind(kPathSeparator);
                const std::string className =
                    lastSeparator == std::string::npos ? name : name.substr(lastSeparator + 1);
                const FWClass* objectClass = FWClassRegistry::Instance().Find(className);
                if (objectClass == nullptr) FW_PARSE_ERROR(line);
                object = objectClass->NewObject();
                if (object == nullptr) FW_PARSE_ERROR(line);
                object->Reset();
                position = next;
                path = name;
                ownName = name;
                continue;
            }
            // A contained object: "<path>\<object member>\<class>".
            const std::size_t last = name.rfind(kPathSeparator);
            // In "Doc\Pages\Page", last is the separator before "Page" and before is the one
            // before "Pages", which names the object member.
            const std::size_t before = last == std::string::npos || last == 0
                                           ? std::string::npos
                                           : name.rfind(kPathSeparator, last - 1);
            if (before == std::string::npos || object == nullptr) FW_PARSE_ERROR(line);
            const FWMemberObject* member =
                ClassOf(*object).FindObjectMember(std::string_view(name).substr(before + 1, last - before - 1));
            if (member == nullptr || !member->IsStored()) FW_PARSE_ERROR(line);
            // The nested call consumes this header itself, because the header equals its path; a
            // non-null result is inserted at the member's end.
            if (auto contained = ReadSectionGroup(name)) {
                auto at = member->End(*object);
                at->Insert(std::move(contained));
                at->Increment();
            }
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) FW_PARSE_ERROR(line);
        // The key line is consumed even when no member takes it, so an unknown key is logged once
        // and does not stop the reading.
        position = next;
        const std::string key = Trim(std::string_view(line).substr(0, equals));
        const std::string value = Unquote(Trim(std::string_view(line).substr(equals + 1)));
        const FWMember* member = object != nullptr ? ClassOf(*object).FindMember(key) : nullptr;
        if (member != nullptr && member->IsStored()) {
            member->SetText(*object, value, converter);
        } else {
            // Also a key before any section: there is no object to take it.
            FWLogStream::Instance().Log("ERROR: Invalid configuration option (" + key + ")");
        }
    }
    // Null when no header of this level came before the end of the text or a header for an
    // enclosing level.
    return object;
}
