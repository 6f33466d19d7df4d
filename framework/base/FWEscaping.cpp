/*
 * Escapes and unescapes text for URIs, JSON string literals and XML, one byte at a time with no
 * notion of UTF-8 characters, so a multi-byte character is copied or percent-encoded byte by byte.
 * DecodeURI keeps an escape it cannot read as it stands. DecodeXML instead gives an empty result
 * for the whole text at any entity outside its table.
 */
#include "framework/base/FWEscaping.h"

#include "framework/base/FWStringUtils.h"
#include "framework/base/FWTextDecoding.h"

#include <array>
#include <utility>

namespace {

constexpr char kLowerHex[] = "0123456789abcdef";

bool IsAsciiAlphanumeric(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The value of a hexadecimal digit, or -1.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The only entities DecodeXML accepts. They are the five that EncodeXML writes, so EncodeXML's
// output decodes back.
constexpr std::array<std::pair<std::string_view, char>, 5> kXmlEntities = {{
    {"&amp;", '&'},
    {"&apos;", '\''},
    {"&lt;", '<'},
    {"&gt;", '>'},
    {"&quot;", '"'},
}};

}  // namespace

std::string EncodeURI(std::string_view text, std::string_view unreserved) {
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        // Letters and digits are never escaped, and any other byte is kept only if it is listed in
        // unreserved. Example with empty unreserved: "a b" gives "a%20b", and "é" in UTF-8 (bytes
        // C3 A9) gives "%c3%a9".
        if (IsAsciiAlphanumeric(c) || unreserved.find(c) != std::string_view::npos) {
            result += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            result += '%';
            result += kLowerHex[byte >> 4];
            result += kLowerHex[byte & 0x0F];
        }
    }
    return result;
}

std::string DecodeURI(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A plus sign is read as a space, as in form encoding, so a literal plus must arrive as
        // %2b.
        if (c == '+') {
            result += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            result += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            result += c;
        }
    }
    return result;
}

std::string EncodeJSON(std::string_view text) {
    std::string result;
    result.reserve(text.size() + 2);
    for (const char c : text) {
        switch (c) {
            case '"': result += "\\\""; break;
            case '\\': result += "\\\\"; break;
            case '\b': result += "\\b"; break;
            case '\t': result += "\\t"; break;
            case '\n': result += "\\n"; break;
            case '\f': result += "\\f"; break;
            case '\r': result += "\\r"; break;
            // Control bytes with no short escape become '?'. Bytes 0x80 and above pass unchanged,
            // so UTF-8 text stays UTF-8.
            default: result += static_cast<unsigned char>(c) < 0x20 ? '?' : c; break;
        }
    }
    // The escaped text is wrapped by Quote only after every byte is escaped.
    return Quote(result);
}

std::string DecodeJSON(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            result += text[i];
            continue;
        }
        // A backslash at the very end of the text is dropped.
        if (++i == text.size()) break;
        switch (text[i]) {
            case '"': result += '"'; break;
            case '\\': result += '\\'; break;
            case 'b': result += '\b'; break;
            case 'f': result += '\f'; break;
            case 'n': result += '\n'; break;
            case 'r': result += '\r'; break;
            case 't': result += '\t'; break;
            case 'u': {
                unsigned value = 0;
                // Reads up to four hex digits after the u, stopping early at the first byte that
                // is not a hex digit.
                for (int digits = 0; digits < 4 && i + 1 < text.size() && HexValue(text[i + 1]) >= 0; ++digits) {
                    value = value * 16 + static_cast<unsigned>(HexValue(text[++i]));
                }
                result += static_cast<char>(value & 0xFF);
                break;
            }
            default: break;
        }
    }
    // Unquote runs on the decoded text, after all escapes are resolved.
    return Unquote(result);
}

std::string EncodeXML(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '&': result += "&amp;"; break;
            case '<': result += "&lt;"; break;
            case '>': result += "&gt;"; break;
            case '"': result += "&quot;"; break;
            case '\'': result += "&apos;"; break;
            case '\t':
            case '\n':
            // Tab, LF and CR are the only control bytes kept. Other bytes below 0x20 and DEL are
            // dropped, while bytes 0x80 and above pass unchanged.
            case '\r': result += c; break;
            default:
                if (byte >= 0x20 && byte != 0x7F) result += c;
                break;
        }
    }
    return result;
}

std::string DecodeXML(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '&') {
            result += text[i++];
            continue;
        }
        bool known = false;
        for (const auto& [entity, character] : kXmlEntities) {
            if (text.substr(i, entity.size()) == entity) {
                result += character;
                i += entity.size();
                known = true;
                break;
            }
        }
        // An ampersand that starts none of the five entities, a numeric reference included, makes
        // the whole result empty rather than partial: "a&b" gives "".
        if (!known) return std::string();
    }
    return result;
}
