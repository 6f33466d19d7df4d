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
    const auto given = [&](const ColumnRoleEntry& role) { return keys.contains(std::string(role.settingKey)); };
    const bool anyServiceRole = std::any_of(kColumnRoles.begin(), kColumnRoles.begin() + kServiceRoleCount,
                                            given);
    for (std::size_t role = 0; role < kAllRoleCount; ++role) {
        if (given(kColumnRoles[role])) {
            format.columns[role] = job.columns[role];
        } else if (anyServiceRole && role < kServiceRoleCount) {
            format.columns[role] = -1;
        }
    }
    return true;
}
