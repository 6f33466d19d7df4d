#pragma once

// Quote-aware splitting of delimited text into views, without allocation per record or per
// field. The rules: a separator ends a field only when the field so far holds an even number
// of double quotes; a field's value drops its enclosing quotes and makes doubled quotes
// single. SplitFields, QuoteField, Trim and the other text functions of FWTextDecoding.h
// are thin wrappers over these, so every caller splits by exactly the same rules.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// Walks the records (lines) of a text as SplitFields(text, LF) splits it: an LF inside an
/// open quote stays in the record; a trailing LF gives a trailing empty record; an empty
/// text has none. The records are views into the text.
class FWRecordScanner {
public:
    explicit FWRecordScanner(std::string_view recordText) : text(recordText) {}
    /// The next record, or false after the last one.
    bool Next(std::string_view& record);
    /// The offset in the text where the next record starts (the text's size after the last).
    std::size_t Position() const { return done ? text.size() : position; }

private:
    std::string_view text;
    std::size_t position = 0;
    bool done = false;
};

/// The number of records of `text` without its trailing empty ones.
std::size_t CountRecords(std::string_view text);

/// The end of the field of `text` that starts at `begin`: the first `separator` after an even
/// number of quotes, or the size of the text.
std::size_t FieldEnd(std::string_view text, std::size_t begin, char separator);

/// The raw (still quoted) fields of one record, replacing `fields`. An empty record has no
/// fields; a trailing separator gives a trailing empty field.
void SplitRawFields(std::string_view record, char separator, std::vector<std::string_view>& fields);

/// The number of fields SplitRawFields finds.
std::size_t CountFields(std::string_view record, char separator);

/// The value of a raw field: enclosing quotes dropped, doubled quotes made single. A view
/// into `raw` when nothing needed changing, else into `scratch`.
std::string_view CookField(std::string_view raw, std::string& scratch);

/// `text` without leading and trailing white space of the classic locale (space, TAB, LF,
/// VT, FF, CR).
std::string_view TrimView(std::string_view text);

/// Appends `field` as it is written in a delimited line: quotes doubled, and the whole
/// enclosed in quotes when it held a quote, the separator, a control character or a byte
/// 0x7F and above.
void AppendQuotedField(std::string& out, std::string_view field, char separator);
