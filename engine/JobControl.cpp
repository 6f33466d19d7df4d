#include "engine/JobControl.h"

#include "engine/ListDecoding.h"
#include "engine/ListEncoding.h"
#include "engine/ListFileReading.h"
#include "engine/ListLines.h"
#include "engine/LoadProgress.h"
#include "engine/ParallelWork.h"
#include "framework/base/FWFieldScanner.h"
#include "framework/base/FWTextDecoding.h"
#include "framework/os/FWFileSystem.h"

#include <algorithm>
#include <atomic>

namespace {

std::string HeaderKey(std::string_view cell) {
    std::string key;
    for (const char byte : ToLower(cell))
        if (byte != ' ' && byte != '_') key.push_back(byte);
    if (key.starts_with("ship")) key.erase(0, 4);
    return key;
}

/// The field count that the non-empty records of `text` share with `separator`: 0 when there
/// are none. Sets `mixed` when two counts differ, and gives up when another part did.
std::size_t SharedFieldCount(std::string_view text, char separator, std::atomic<bool>& mixed) {
    // Empty lines take no part: one blank line must not hide the separator of a list.
    std::size_t fields = 0;
    ListLineWalker walker(text);
    std::string_view line;
    while (walker.Next(line) && !mixed.load(std::memory_order_relaxed)) {
        if (line.empty()) continue;
        const std::size_t count = CountFields(line, separator);
        if (fields == 0) {
            fields = count;
        } else if (count != fields) {
            mixed = true;
        }
    }
    return fields;
}

/// `text` cut at `cuts` (ascending offsets between records).
std::vector<std::string_view> CutAt(std::string_view text, std::span<const RecordCut> cuts) {
    std::vector<std::string_view> parts;
    std::size_t begin = 0;
    for (const RecordCut& cut : cuts) {
        parts.push_back(text.substr(begin, cut.offset - begin));
        begin = cut.offset;
    }
    parts.push_back(text.substr(begin));
    return parts;
}

}  // namespace

std::string JobControl::ReadFileBytes(const std::string& path, std::string* error) {
    std::string bytes;
    std::string reason;
    LoadProgress unobserved;
    ReadListFile(path, bytes, reason, unobserved);
    if (error != nullptr) *error = reason;
    return bytes;
}

void JobControl::DecodeAsControlled(std::string& text) {
    // A job control file may name a code page in its file type, and its line break.
    ListDecodingRequest request;
    request.codePage = CodePageOfFileType(fileType);
    request.lineBreak = lineBreak;
    const DecodedList decoded = DecodeList(text, request);
    byteCount = decoded.byteCount;
    lineBreak = decoded.lineBreak;
    charCount = decoded.survey.charCount;
    lineCount = decoded.survey.recordCount;
}

void JobControl::Detect(const std::string& path) {
    std::string bytes = ReadFileBytes(path);
    DetectBytes(bytes);
}

FWEncoding JobControl::DetectBytes(std::string& bytes, unsigned threads) {
    recordCuts.clear();
    if (!format.IsDefault()) return DetectWithFormat(bytes);
    ListDecodingRequest request;
    request.threads = threads;
    DecodedList decoded = DecodeList(bytes, request);
    byteCount = decoded.byteCount;
    lineBreak = decoded.lineBreak;
    charCount = decoded.survey.charCount;
    fileType = decoded.fileType;
    separator = 0;
    header = false;
    columns.assign(kAllRoleCount, -1);
    lineCount = 0;
    if (decoded.binary) return decoded.encoding.shape;
    lineCount = decoded.survey.recordCount;
    recordCuts = std::move(decoded.survey.cuts);
    DetectSeparator(bytes, recordCuts);
    DetectHeader(bytes);
    return decoded.encoding.shape;
}

void JobControl::DetectSeparator(std::string_view text, std::span<const RecordCut> cuts) {
    // Parts of the text start and end between records, so each splits its lines as the whole
    // text does.
    const std::vector<std::string_view> parts = CutAt(text, cuts);
    std::vector<std::size_t> partFields(parts.size());
    for (const char candidate : {',', ';', '\t'}) {
        std::atomic<bool> mixed = false;
        RunInParallel(static_cast<unsigned>(parts.size()), [&](unsigned part) {
            partFields[part] = SharedFieldCount(parts[part], candidate, mixed);
        });
        std::size_t fields = 0;
        bool same = !mixed;
        for (const std::size_t count : partFields) {
            if (count == 0) continue;
            if (fields == 0) fields = count;
            same = same && count == fields;
        }
        if (same && fields >= 3) {
            separator = candidate;
            const std::size_t plain = fileType.find("plain");
            if (plain != std::string::npos) fileType.replace(plain, 5, "csv");
            return;
        }
    }
}

void JobControl::DetectHeader(std::string_view text) {
    if (lineCount == 0 || separator == 0) return;
    const std::vector<std::string> cells = SplitFields(FirstLine(text), separator);
    for (std::size_t cell = 0; cell < cells.size(); ++cell) {
        const std::string key = HeaderKey(cells[cell]);
        for (std::size_t role = 0; role < kAllRoleCount; ++role) {
            const auto& keywords = kColumnRoles[role].headerKeywords;
            if (std::find(keywords.begin(), keywords.end(), key) != keywords.end()) {
                columns[role] = static_cast<std::int32_t>(std::min<std::size_t>(cell, INT32_MAX));
                header = true;
            }
        }
    }
}

void JobControl::Parse(const std::string& path, std::vector<ValidatorAddress>& addresses, std::string& text) {
    recordCuts.clear();
    text = ReadFileBytes(path);
    if (!format.IsDefault()) {
        // Lines above the list and stray quotes change the text: read it as detection did.
        DetectWithFormat(text);
        ParseText(text, addresses);
        return;
    }
    DecodeAsControlled(text);
    ParseText(text, addresses);
}

std::string JobControl::ToText() const {
    if (columns.empty()) return "no file loaded";
    std::string text;
    const auto setting = [&text](std::string_view key, std::string_view value) {
        text.append(key).append("=\"").append(value).append("\"\n");
    };
    if (!fileType.empty()) setting("FileType", fileType);
    if (charCount == 0 && byteCount != 0) setting("CharsetMessage", "file contains non-Unicode characters");
    setting("LineBreak", lineBreak == "\n" ? "Unix" : (lineBreak == "\r\n" ? "DOS" : "Mac"));
    setting("Header", header ? "true" : "false");
    setting("ByteCount", std::to_string(byteCount));
    setting("CharCount", std::to_string(charCount));
    setting("LineCount", std::to_string(lineCount));
    const auto optional = [&](std::string_view key, const std::string& value, std::string_view fallback) {
        if (value.empty()) {
            text.append("#");
            setting(key, fallback);
        } else {
            setting(key, value);
        }
    };
    optional("CountryCode", countryCode, "US");
    optional("Locale", locale, "en");
    optional("Mode", mode, "i");
    if (separator == 0) {
        text.append("#Separator=\",\"\n");
    } else {
        setting("Separator", separator == '\t' ? std::string("<TAB>") : std::string(1, separator));
    }
    // The house number is joined to the street before a list goes out: the service knows no such key.
    for (std::size_t role = 0; role < kServiceRoleCount; ++role) {
        const std::int64_t column = role < columns.size() ? columns[role] : -1;
        if (column < 0) {
            text.append("#");
            setting(kColumnRoles[role].settingKey, std::to_string(role + 1));
        } else {
            setting(kColumnRoles[role].settingKey, std::to_string(column + 1));
        }
    }
    return text;
}
