#include "app/gui/RememberedFormats.h"

#include "app/gui/PreferencesStore.h"
#include "engine/ContentDigest.h"
#include "engine/JobControl.h"
#include "engine/ListFormatFile.h"
#include "framework/base/FWNotification.h"
#include "framework/os/FWFileSystem.h"

#include <exception>
#include <type_traits>

namespace {

constexpr std::string_view kListComment = "# List: ";
/// Read by this class only: ReadControlFile passes over keys it does not know.
constexpr std::string_view kExtendedDetectionLine = "ExtendedDetection=\"true\"\n";

/// The list's path on one comment line: backslashes and line breaks escaped.
std::string CommentPath(const std::string& path) {
    std::string escaped;
    for (const char c : path) {
        if (c == '\\') escaped += "\\\\";
        else if (c == '\n') escaped += "\\n";
        else if (c == '\r') escaped += "\\r";
        else escaped += c;
    }
    return std::string(kListComment) + escaped + "\n";
}

void AppendSetting(std::string& text, std::string_view key, std::string_view value) {
    text.append(key).append("=\"").append(value).append("\"\n");
}

/// What `work` gives, or its empty result (false, nothing) when it throws: a remembered
/// format is a convenience whose failure never ends the program. The exception's text goes
/// to `error` when one is given.
template <typename Work>
std::invoke_result_t<Work> UnlessThrown(Work&& work, std::string* error = nullptr) {
    try {
        return work();
    } catch (const std::exception& exception) {
        if (error != nullptr) *error = exception.what();
        return {};
    }
}

/// `done`, with the notification's text in `error` when not.
bool Reported(bool done, const FWNotification& notification, std::string& error) {
    if (!done) error = notification.GetText();
    return done;
}

}  // namespace

RememberedFormats::RememberedFormats(std::string formatsFolder) : folder(std::move(formatsFolder)) {}

std::string RememberedFormats::DefaultFolder() { return GetDataFolder() + "formats/"; }

std::string RememberedFormats::FileOf(const std::string& listPath) const {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string name;
    for (const std::uint8_t byte : Sha1Digest(listPath)) {
        name += kHex[byte >> 4];
        name += kHex[byte & 0x0F];
    }
    return folder + name + ".jcf";
}

std::string RememberedFormats::FormatText(const std::string& listPath, const ListFormat& format) {
    std::string text = CommentPath(listPath);
    if (format.encoding) AppendSetting(text, "FileType", "text/csv; charset=" + *format.encoding);
    if (format.header) AppendSetting(text, "Header", *format.header ? "true" : "false");
    if (format.separator) {
        const char separator = *format.separator;
        AppendSetting(text, "Separator",
                      separator == '\t' ? std::string("<TAB>") : (separator == 0 ? std::string() : std::string(1, separator)));
    }
    // Columns count from 1, as in every job control file written today. A role the service
    // does not know is written only when given, so files stay as they were without it.
    for (std::size_t role = 0; role < kAllRoleCount; ++role) {
        const std::optional<int>& column = format.columns[role];
        if (column && *column >= 0) {
            AppendSetting(text, kColumnRoles[role].settingKey, std::to_string(*column + 1));
        } else if (role < kServiceRoleCount) {
            text += "#";
            AppendSetting(text, kColumnRoles[role].settingKey, "0");
        }
    }
    if (format.extendedDetection) text += kExtendedDetectionLine;
    return text;
}

bool RememberedFormats::Remember(const std::string& listPath, const ListFormat& format, std::string& error) const {
    return UnlessThrown(
        [&] {
            FWNotification notification;
            return Reported(MakeDirectory(folder, true, notification) &&
                                WriteFileAtomically(FileOf(listPath), FormatText(listPath, format), notification),
                            notification, error);
        },
        &error);
}

std::optional<ListFormat> RememberedFormats::Recall(const std::string& listPath) const {
    return UnlessThrown([&]() -> std::optional<ListFormat> {
        const std::string file = FileOf(listPath);
        const std::string content = JobControl::ReadFileBytes(file);
        // Another list's format under the same name (a digest collision) is no format for this one.
        if (!content.starts_with(CommentPath(listPath))) return std::nullopt;
        ListFormat format;
        if (!ReadFormatFile(file, format)) return std::nullopt;
        format.extendedDetection = content.find(std::string("\n") + std::string(kExtendedDetectionLine)) != std::string::npos;
        return format;
    });
}

bool RememberedFormats::Forget(const std::string& listPath, std::string& error) const {
    if (!Recall(listPath)) return false;
    return UnlessThrown(
        [&] {
            FWNotification notification;
            return Reported(Delete(FileOf(listPath), true, notification), notification, error);
        },
        &error);
}
