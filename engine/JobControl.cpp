#include "engine/JobControl.h"

#include "engine/ListDecoding.h"
#include "engine/ListEncoding.h"
#include "engine/ListFileReading.h"
#include "engine/ListFormatDetection.h"
#include "engine/ListRecordParse.h"
#include "engine/LoadProgress.h"
#include "framework/base/FWFieldScanner.h"
#include "framework/os/FWFileSystem.h"

#include <algorithm>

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
    // A given format or extended detection reads on one thread and may change the text after
    // the survey: its cuts are of no use then.
    const bool standard = format.IsDefault();
    ListDecodingRequest request;
    request.encoding = format.encoding;
    request.guessCharset = format.extendedDetection;
    request.threads = standard ? threads : 1;
    DecodedList decoded = DecodeList(bytes, request);
    byteCount = decoded.byteCount;
    lineBreak = decoded.lineBreak;
    charCount = decoded.survey.charCount;
    DetectedFormat found = decoded.binary ? GivenFormatOnly(format, std::move(decoded.fileType))
                                          : DetectListFormat(bytes, decoded.survey, format, std::move(decoded.fileType));
    if (!standard) found.report.findings.insert(found.report.findings.begin(), decoded.finding);
    recordCuts.clear();
    if (!decoded.binary && !found.textChanged) recordCuts = std::move(decoded.survey.cuts);
    UseDetected(std::move(found));
    return decoded.encoding.shape;
}

void JobControl::UseDetected(DetectedFormat&& found) {
    separator = found.separator;
    header = found.header;
    columns = std::move(found.columns);
    lineCount = found.lineCount;
    fileType = std::move(found.fileType);
    listLanguage = std::move(found.listLanguage);
    formatReport = std::move(found.report);
}

void JobControl::Parse(const std::string& path, std::vector<ValidatorAddress>& addresses, std::string& text) {
    recordCuts.clear();
    text = ReadFileBytes(path);
    if (!format.IsDefault()) {
        // Lines above the list and stray quotes change the text: read it as detection did.
        DetectBytes(text);
        recordCuts.clear();
    } else {
        DecodeAsControlled(text);
    }
    ParseText(text, addresses);
}

bool JobControl::ParseText(std::string_view text, std::vector<ValidatorAddress>& addresses, LoadProgress* progress,
                           unsigned threads, std::span<const RecordCut> cuts) {
    // Detection gives a file it takes for binary no lines; reading counts them all the same.
    if (fileType == OctetStreamType()) lineCount = CountRecords(text);
    if (columns.size() != kAllRoleCount) columns.resize(kAllRoleCount, -1);
    RecordLayout layout;
    layout.separator = separator;
    layout.header = header;
    std::copy(columns.begin(), columns.end(), layout.columns.begin());
    layout.lineCount = charCount == 0 ? 0 : static_cast<std::size_t>(lineCount);
    layout.mode = mode;
    layout.countryCode = countryCode;
    layout.locale = locale;
    layout.listLanguage = listLanguage;
    return ParseListRecords(text, layout, addresses, blockStarts, progress, threads, cuts);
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
