#include "app/cli/FormatOptions.h"

#include "engine/ColumnRoles.h"
#include "engine/JobControl.h"
#include "engine/ListEncoding.h"
#include "engine/ListFormatFile.h"

#include <array>
#include <charconv>
#include <climits>

namespace {

std::string RoleList() {
    std::string list;
    for (const ColumnRoleEntry& role : kColumnRoles) list.append(list.empty() ? "" : " ").append(role.userName);
    return list;
}

char ParseSeparator(const std::string& value) {
    if (value == "tab") return '\t';
    if (value == "none") return '\0';
    if (value.size() != 1 || value == "\"" || value == "\n" || value == "\r")
        throw CLI::ValidationError("--separator", "not one character, 'tab' or 'none': " + value);
    return value.front();
}

void ParseColumn(const std::string& assignment, ListFormat& format) {
    const std::size_t equals = assignment.find('=');
    const std::string role = assignment.substr(0, equals);
    const std::optional<std::size_t> found = RoleOfUserName(role);
    if (!found)
        throw CLI::ValidationError("--column", "unknown role: " + role + " (roles: " + RoleList() + ")");
    const std::string number = equals == std::string::npos ? std::string() : assignment.substr(equals + 1);
    std::int32_t column = -1;
    if (number != "none") {
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        if (error != std::errc() || end != number.data() + number.size() || value < 1 || value > INT32_MAX)
            throw CLI::ValidationError("--column", "bad column number (1 or more, or 'none'): " + assignment);
        column = static_cast<std::int32_t>(value - 1);
    }
    format.columns[*found] = column;
}

void CheckEncoding(const std::string& name, const std::string& source) {
    if (!ListEncodingNamed(name, {})) throw CLI::ValidationError(source, "unknown encoding: " + name);
}

}  // namespace

bool FormatOptions::AnyGiven() const {
    return !format.empty() || !encoding.empty() || !separator.empty() || header || noHeader || !columns.empty() ||
           !control.empty();
}

CLI::Validator NotEmptyValue() {
    return CLI::Validator(
        [](const std::string& value) { return value.empty() ? std::string("an empty value names nothing") : std::string(); },
        "", "not empty");
}

void AddFormatOptions(CLI::App& app, FormatOptions& options, CLI::Option* output) {
    const CLI::Validator notEmpty = NotEmptyValue();
    app.add_option("--format", options.format,
                   "'auto': extended detection of what is not given (more encodings, separators and header names, "
                   "title lines, column roles from values)")
        ->check(CLI::IsMember({"auto"}));
    app.add_option("--encoding", options.encoding,
                   "read the list in this encoding (utf-8, utf-16le, windows-1252, iso-8859-15, shift_jis, ...)")
        ->type_name("NAME")
        ->check(notEmpty);
    app.add_option("--separator", options.separator, "the field separator: one character, 'tab' or 'none'")
        ->type_name("C")
        ->check(notEmpty);
    auto* header = app.add_flag("--header", options.header, "the first line is a header row");
    auto* noHeader = app.add_flag("--no-header", options.noHeader, "the first line is an address");
    header->excludes(noHeader);
    app.add_option("--column", options.columns,
                   "the 1-based column of a role ('none': the list has no such column); roles: " + RoleList() +
                       "; repeatable")
        ->type_name("ROLE=N")
        ->allow_extra_args(false);
    app.add_option("--control", options.control,
                   "read the format from this job control file (FileType charset, Separator, Header, column keys); "
                   "the options above win over it")
        ->type_name("FILE")
        ->check(notEmpty);
    app.add_flag("--bom", options.bom, "start the export with a UTF-8 byte-order mark (for Excel)")->needs(output);
}

ListFormat BuildListFormat(const FormatOptions& options) {
    ListFormat format;
    if (!options.control.empty()) {
        if (!ReadFormatFile(options.control, format))
            throw CLI::FileError("--control: cannot read the job control file " + options.control);
        if (format.encoding) CheckEncoding(*format.encoding, "--control " + options.control);
    }
    format.extendedDetection = options.format == "auto";
    if (!options.encoding.empty()) {
        CheckEncoding(options.encoding, "--encoding");
        format.encoding = options.encoding;
    }
    if (!options.separator.empty()) format.separator = ParseSeparator(options.separator);
    if (options.header || options.noHeader) format.header = options.header;
    for (const std::string& column : options.columns) ParseColumn(column, format);
    return format;
}
