// Error texts come from strerror_r, the thread-safe form of the C library's message table.
#include "framework/os/FWFileSystem.h"

#include <cstring>

namespace {

// strerror_r has a GNU form (returns the text) and an XSI form (fills the buffer).
[[maybe_unused]] const char* PickText(const char* result, const char*) { return result; }
[[maybe_unused]] const char* PickText(int result, const char* buffer) { return result == 0 ? buffer : ""; }

std::string Trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(kSpace) - first + 1));
}

std::string MessageOf(int errorNumber) {
    char buffer[1000] = {};
    return Trimmed(PickText(::strerror_r(errorNumber, buffer, sizeof buffer), buffer));
}

}  // namespace

std::string SystemErrorText(int code) {
    std::string text = MessageOf(code);
    for (const std::string_view insert : {"%1", "%2", "%3"}) {
        for (std::size_t at = text.find(insert); at != std::string::npos; at = text.find(insert, at + 2))
            text.replace(at, insert.size(), "[]");
    }
    return text;
}

std::string CErrorText(int errorNumber) { return MessageOf(errorNumber); }
