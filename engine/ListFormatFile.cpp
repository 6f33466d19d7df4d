#include "engine/ListFormatFile.h"

#include "engine/JobControl.h"
#include "engine/ListEncoding.h"

#include <algorithm>
#include <set>

namespace {

/// The keys of the setting lines of a job control text (comment lines left out).
std::set<std::string> SettingKeys(const std::string& content) {
    std::set<std::string> keys;
    for (const std::string& line : SplitText(content, "\n"))
        if (!line.empty() && line.front() != '#') keys.insert(line.substr(0, line.find('=')));
    return keys;
}

}  // namespace

bool ReadFormatFile(const std::string& path, ListFormat& format) {
    JobControl job;
    if (!job.ReadControlFile(path)) return false;
    const std::set<std::string> keys = SettingKeys(JobControl::ReadFileBytes(path));
    const std::size_t charset = job.fileType.find("charset=");
    if (keys.contains("FileType") && charset != std::string::npos) {
        std::string name = job.fileType.substr(charset + 8);
        format.encoding = name.substr(0, name.find_first_of("; "));
    }
    if (keys.contains("Separator")) format.separator = job.separator;
    if (keys.contains("Header") || job.header) format.header = job.header;
    // A file written before the house number was known names no such column.
    const auto given = [&](const ColumnRoleEntry& role) { return keys.contains(std::string(role.settingKey)); };
    if (std::any_of(kColumnRoles.begin(), kColumnRoles.end(), given))
        for (std::size_t role = 0; role < kAllRoleCount; ++role)
            format.columns[role] = given(kColumnRoles[role]) ? job.columns[role] : -1;
    return true;
}
