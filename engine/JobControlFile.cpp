#include "engine/JobControl.h"

#include "framework/base/FWNumberParsing.h"
#include "framework/base/FWTextDecoding.h"
#include "framework/os/FWFileSystem.h"

#include <algorithm>
#include <ctime>

namespace {

/// Files written after this moment (local time) number their columns from 1, older ones
/// from 0.
std::int64_t OneBasedColumnsSince() {
    std::tm moment{};
    moment.tm_year = 2015 - 1900;
    moment.tm_mon = 6;
    moment.tm_mday = 30;
    moment.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&moment));
}

bool HoldsOneBasedColumns(const std::string& path) {
    FWFileStat stat;
    FWNotification error;
    if (!Stat(path, stat, kTimeKindChoose, error)) return false;
    return stat.modificationTime > OneBasedColumnsSince();
}

std::int32_t ParseColumn(const std::string& value) {
    // strtoul rules: leading blanks and a sign are taken, reading stops at the first
    // non-digit; the result keeps its low 32 bits as a signed value.
    const std::uint64_t number = ParseUnsignedLong(value);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(number & 0xFFFFFFFFU));
}

}  // namespace

bool JobControl::ReadControlFile(const std::string& path) {
    const std::string content = ReadFileBytes(path);
    if (content.empty()) return false;
    const bool oneBased = HoldsOneBasedColumns(path);
    columns.assign(kAllRoleCount, -1);

    for (const std::string& line : SplitText(content, "\n")) {
        if (line.empty() || line.front() == '#') continue;
        const std::size_t equals = line.find('=');
        const std::string key = equals == std::string::npos ? line : line.substr(0, equals);
        const std::string value = Unquote(Trim(equals == std::string::npos ? line : line.substr(equals + 1)));

        if (key == "CountryCode") {
            countryCode = value;
        } else if (key == "FileType") {
            fileType = value;
            if (value.find("with header row") != std::string::npos) header = true;
        } else if (key == "Header") {
            header = value == "true" || value == "1";
        } else if (key == "LineBreak") {
            lineBreak = value == "DOS" ? "\r\n" : (value == "Mac" ? "\r" : "\n");
        } else if (key == "Locale") {
            locale = value;
        } else if (key == "Mode") {
            mode = value;
        } else if (key == "Separator") {
            separator = value == "<TAB>" ? '\t' : (value.empty() ? '\0' : value.front());
        } else {
            // A stored format file may also give the roles the service does not know.
            if (const auto role = RoleOfSettingKey(key)) columns[*role] = ParseColumn(value);
        }
    }
    if (oneBased)
        for (std::int32_t& column : columns)
            if (column > 0) --column;
    return true;
}
