// Delimited fields, trimming and ASCII case mapping (declared in FWTextDecoding.h).

#include "framework/base/FWTextDecoding.h"

namespace {

constexpr char kQuote = '"';

/// Calls `emit(rawField, holdsQuote)` for each field of `text`: a separator ends a field
/// only while the field holds an even number of quote characters.
template <typename Emit>
void ScanFields(std::string_view text, char separator, Emit&& emit) {
    if (text.empty()) return;
    std::size_t start = 0;
    std::size_t quotes = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == separator && quotes % 2 == 0) {
            emit(text.substr(start, i - start), quotes != 0);
            start = i + 1;
            quotes = 0;
        } else if (c == kQuote) {
            ++quotes;
        }
    }
    emit(text.substr(start), quotes != 0);
}

std::string_view UnquoteView(std::string_view text) {
    if (text.size() >= 2 && text.front() == kQuote && text.back() == kQuote) {
        return text.substr(1, text.size() - 2);
    }
    return text;
}

/// Writes the value of a raw field into `out`: unquoted and with each doubled quote made
/// single, except for LF-separated records, which stay raw.
void CookField(std::string_view raw, bool holdsQuote, char separator, std::string& out) {
    if (separator == '\n' || !holdsQuote) {
        out.assign(raw);
        return;
    }
    const std::string_view inner = UnquoteView(raw);
    out.clear();
    for (std::size_t i = 0; i < inner.size(); ++i) {
        out.push_back(inner[i]);
        if (inner[i] == kQuote && i + 1 < inner.size() && inner[i + 1] == kQuote) ++i;
    }
}

bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool NeedsQuotes(unsigned char c, char separator) {
    return c == static_cast<unsigned char>(separator) || c < 0x20 || c >= 0x7F;
}

}  // namespace

std::vector<std::string> SplitFields(std::string_view text, char separator) {
    std::vector<std::string> fields;
    SplitFields(text, separator, fields);
    return fields;
}

void SplitFields(std::string_view text, char separator, std::vector<std::string>& fields) {
    std::size_t count = 0;
    ScanFields(text, separator, [&](std::string_view raw, bool holdsQuote) {
        if (count == fields.size()) fields.emplace_back();
        CookField(raw, holdsQuote, separator, fields[count++]);
    });
    fields.resize(count);
}

void SplitRecords(std::string_view text, std::vector<std::string_view>& records) {
    records.clear();
    ScanFields(text, '\n', [&records](std::string_view raw, bool) { records.push_back(raw); });
}

std::vector<std::string> SplitText(std::string_view text, std::string_view delimiter) {
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    if (delimiter.empty()) {
        pieces.emplace_back(text);
        return pieces;
    }
    std::size_t start = 0;
    for (std::size_t at = text.find(delimiter); at != std::string_view::npos; at = text.find(delimiter, start)) {
        pieces.emplace_back(text.substr(start, at - start));
        start = at + delimiter.size();
    }
    pieces.emplace_back(text.substr(start));
    return pieces;
}

std::string Unquote(std::string_view text) { return std::string(UnquoteView(text)); }

std::string Trim(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && IsWhiteSpace(text[end - 1])) --end;
    std::size_t begin = 0;
    while (begin < end && IsWhiteSpace(text[begin])) ++begin;
    return std::string(text.substr(begin, end - begin));
}

std::string QuoteField(std::string_view field, char separator) {
    std::size_t quotes = 0;
    bool enclose = false;
    for (const char c : field) {
        if (c == kQuote) {
            ++quotes;
        } else if (NeedsQuotes(static_cast<unsigned char>(c), separator)) {
            enclose = true;
        }
    }
    if (quotes == 0 && !enclose) return std::string(field);
    std::string out;
    out.reserve(field.size() + quotes + 2);
    out.push_back(kQuote);
    for (const char c : field) {
        out.push_back(c);
        if (c == kQuote) out.push_back(kQuote);
    }
    out.push_back(kQuote);
    return out;
}

std::string JoinFields(const std::vector<std::string>& fields, char separator) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i != 0) line.push_back(separator);
        if (separator == '\n') {
            line += fields[i];
        } else {
            line += QuoteField(fields[i], separator);
        }
    }
    return line;
}

std::string ToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string ToUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}
