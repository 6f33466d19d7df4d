#pragma once

// View-based splitting of list texts with the rules of SplitFields (quote-aware, a field
// ends at a separator only after an even number of quote characters), for the hot paths of
// loading and exporting: no allocation per line or per field.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// Walks the records (lines) of a text as SplitFields(text, LF) splits it: an LF inside an
/// open quote stays in the line; a trailing LF gives a trailing empty line; an empty text
/// has no lines.
class ListLineScanner {
public:
    explicit ListLineScanner(std::string_view listText) : text(listText) {}
    /// The next line, or false after the last one.
    bool Next(std::string_view& line);

private:
    std::string_view text;
    std::size_t position = 0;
    bool done = false;
};

/// The number of lines of `text` without its trailing empty lines.
std::size_t CountListLines(std::string_view text);

/// The raw (still quoted) fields of one line, as SplitFields(line, separator) finds them,
/// replacing `fields`. An empty line has no fields.
void SplitRawFields(std::string_view line, char separator, std::vector<std::string_view>& fields);

/// The number of fields SplitFields(line, separator) gives.
std::size_t CountFields(std::string_view line, char separator);

/// The value of a raw field as SplitFields gives it: enclosing quotes dropped, doubled
/// quotes made single. A view into `raw` when nothing needed changing, else into `scratch`.
std::string_view CookField(std::string_view raw, std::string& scratch);

/// `text` without leading and trailing white space of the classic locale.
std::string_view TrimView(std::string_view text);

/// Appends `field` to `out` in the form QuoteField(field, separator) gives.
void AppendQuotedField(std::string& out, std::string_view field, char separator);
