#include "framework/base/FWFieldScanner.h"

#include "framework/base/FWAscii.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char kQuote = '"';

/// The first `byte` in [from, to) of `data`, or `to`.
std::size_t Find(const char* data, std::size_t from, std::size_t to, char byte) {
    if (from >= to) return to;
    const void* hit = std::memchr(data + from, byte, to - from);
    return hit == nullptr ? to : static_cast<std::size_t>(static_cast<const char*>(hit) - data);
}

/// FieldEnd for records, which are long: hops from quote pair to quote pair with memchr. Every
/// byte is looked at by each of the three searches at most once, however the quotes fall.
std::size_t RecordEnd(const char* data, std::size_t size, std::size_t begin) {
    std::size_t index = begin;
    std::size_t lineFeed = Find(data, index, size, '\n');
    while (true) {
        const std::size_t open = Find(data, index, lineFeed, kQuote);
        if (open == lineFeed) return lineFeed;
        const std::size_t close = Find(data, open + 1, size, kQuote);
        // An odd number of quotes up to the end: no line feed ends the record.
        if (close == size) return size;
        index = close + 1;
        if (index > lineFeed) lineFeed = Find(data, index, size, '\n');
    }
}

}  // namespace

std::size_t FieldEnd(std::string_view text, std::size_t begin, char separator) {
    const char* const data = text.data();
    const std::size_t size = text.size();
    if (separator == '\n') return RecordEnd(data, size, begin);
    // Fields are short: a plain loop up to the first separator or quote.
    std::size_t index = begin;
    while (index < size && data[index] != separator && data[index] != kQuote) ++index;
    if (index == size || data[index] == separator) return index;
    bool odd = false;
    for (; index < size; ++index) {
        const char byte = data[index];
        if (byte == separator && !odd) return index;
        if (byte == kQuote) odd = !odd;
    }
    return size;
}

bool FWRecordScanner::Next(std::string_view& line) {
    if (done || text.empty()) return false;
    const std::size_t end = FieldEnd(text, position, '\n');
    line = text.substr(position, end - position);
    if (end == text.size()) {
        done = true;
    } else {
        // A separator that is the text's last byte is followed by one empty line.
        position = end + 1;
    }
    return true;
}

std::size_t CountRecords(std::string_view text) {
    FWRecordScanner scanner(text);
    std::string_view line;
    std::size_t count = 0;
    std::size_t lastFilled = 0;
    while (scanner.Next(line)) {
        ++count;
        if (!line.empty()) lastFilled = count;
    }
    return lastFilled;
}

void SplitRawFields(std::string_view record, char separator, std::vector<std::string_view>& fields) {
    fields.clear();
    if (record.empty()) return;
    std::size_t begin = 0;
    if (std::memchr(record.data(), kQuote, record.size()) == nullptr) {
        // Without quotes every separator ends a field.
        for (std::size_t end; (end = Find(record.data(), begin, record.size(), separator)) != record.size(); begin = end + 1)
            fields.push_back(record.substr(begin, end - begin));
        fields.push_back(record.substr(begin));
        return;
    }
    while (true) {
        const std::size_t end = FieldEnd(record, begin, separator);
        fields.push_back(record.substr(begin, end - begin));
        if (end == record.size()) return;
        begin = end + 1;
    }
}

std::size_t CountFields(std::string_view record, char separator) {
    if (record.empty()) return 0;
    // Without quotes every separator ends a field: a plain count, which vectorises.
    if (std::memchr(record.data(), kQuote, record.size()) == nullptr)
        return static_cast<std::size_t>(std::count(record.begin(), record.end(), separator)) + 1;
    std::size_t count = 1;
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = FieldEnd(record, begin, separator);
        if (end == record.size()) return count;
        ++count;
        begin = end + 1;
    }
}

std::string_view CookField(std::string_view raw, std::string& scratch) {
    std::string_view inner = raw;
    if (inner.size() >= 2 && inner.front() == kQuote && inner.back() == kQuote) inner = inner.substr(1, inner.size() - 2);
    std::size_t pair = inner.find("\"\"");
    if (pair == std::string_view::npos) return inner;
    scratch.assign(inner.substr(0, pair));
    for (std::size_t index = pair; index < inner.size(); ++index) {
        scratch.push_back(inner[index]);
        if (inner[index] == kQuote && index + 1 < inner.size() && inner[index + 1] == kQuote) ++index;
    }
    return scratch;
}

std::string_view TrimView(std::string_view text) {
    while (!text.empty() && IsAsciiSpace(text.back())) text.remove_suffix(1);
    while (!text.empty() && IsAsciiSpace(text.front())) text.remove_prefix(1);
    return text;
}

void AppendQuotedField(std::string& out, std::string_view field, char separator) {
    bool hasQuote = false;
    bool needsQuotes = false;
    for (const char byte : field) {
        const auto value = static_cast<unsigned char>(byte);
        if (byte == kQuote) hasQuote = true;
        if (byte == separator || value < 0x20U || value >= 0x7FU) needsQuotes = true;
    }
    if (!hasQuote && !needsQuotes) {
        out.append(field);
        return;
    }
    out.push_back(kQuote);
    if (hasQuote) {
        for (const char byte : field) {
            out.push_back(byte);
            if (byte == kQuote) out.push_back(kQuote);
        }
    } else {
        out.append(field);
    }
    out.push_back(kQuote);
}
