// Delimited fields, trimming and ASCII case mapping (declared in FWTextDecoding.h).

#include "framework/base/FWTextDecoding.h"

#include "framework/base/FWFieldScanner.h"

namespace {

std::string_view UnquoteView(std::string_view text) {
    // At least two bytes are required, so a lone quote is not taken as a pair and comes back
    // unchanged.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
    return text;
}

}  // namespace

std::vector<std::string> SplitFields(std::string_view text, char separator) {
    std::vector<std::string> fields;
    SplitFields(text, separator, fields);
    return fields;
}

void SplitFields(std::string_view text, char separator, std::vector<std::string>& fields) {
    std::size_t count = 0;
    // Writing into existing slots with assign reuses their storage; a slot is added only when
    // count reaches the vector's size.
    const auto emit = [&](std::string_view value) {
        if (count == fields.size()) fields.emplace_back();
        fields[count++].assign(value);
    };
    if (separator == '\n') {
        // Records stay raw: they keep their quotes.
        FWRecordScanner scanner(text);
        for (std::string_view record; scanner.Next(record);) emit(record);
    } else if (!text.empty()) {
        // Lives across all fields of the line and is handed to each CookField call.
        std::string scratch;
        for (std::size_t begin = 0;;) {
            const std::size_t end = FieldEnd(text, begin, separator);
            emit(CookField(text.substr(begin, end - begin), scratch));
            // The loop ends only when a field reaches the end of the text, so a separator as last
            // byte leads to one more field starting at text.size().
            if (end == text.size()) break;
            begin = end + 1;
        }
    }
    // Drops slots left over from a longer earlier split.
    fields.resize(count);
}

void SplitRecords(std::string_view text, std::vector<std::string_view>& records) {
    records.clear();
    FWRecordScanner scanner(text);
    for (std::string_view record; scanner.Next(record);) records.push_back(record);
}

std::vector<std::string> SplitText(std::string_view text, std::string_view delimiter) {
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    // Without this guard, find would keep returning start and the loop would never advance.
    if (delimiter.empty()) {
        pieces.emplace_back(text);
        return pieces;
    }
    std::size_t start = 0;
    // Example: "a,,b" with "," gives "a", "" and "b"; "a," gives "a" and "".
    for (std::size_t at = text.find(delimiter); at != std::string_view::npos; at = text.find(delimiter, start)) {
        pieces.emplace_back(text.substr(start, at - start));
        start = at + delimiter.size();
    }
    pieces.emplace_back(text.substr(start));
    return pieces;
}

std::string Unquote(std::string_view text) { return std::string(UnquoteView(text)); }

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

std::string QuoteField(std::string_view field, char separator) {
    std::string out;
    AppendQuotedField(out, field, separator);
    return out;
}

std::string JoinFields(const std::vector<std::string>& fields, char separator) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i != 0) line.push_back(separator);
        // LF-joined records are written raw, matching SplitFields, which keeps their quotes.
        if (separator == '\n') {
            line += fields[i];
        } else {
            AppendQuotedField(line, fields[i], separator);
        }
    }
    return line;
}

std::string ToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // Only A-Z changes; bytes 0x80 and above fall outside the range whether char is signed or
        // not.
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
