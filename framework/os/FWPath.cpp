/*
 * Splits paths on the given separator into folder, base name, extension and stem by searching for
 * the last separator or dot, and builds parent and trailing-separator forms from those.
 * StripSeparator and GetParent check GetRoot so that a root is never shortened. ToWide and
 * ToNarrow convert between UTF-8 and UTF-16 through ICU, putting U+FFFD in place of bad input and
 * returning empty on failure.
 */
#include "framework/os/FWPath.h"

#include <unicode/ustring.h>
#include <unicode/utypes.h>

#include <algorithm>
#include <climits>

std::string DirName(std::string_view path, char sep) {
    const std::size_t last = path.rfind(sep);
    return last == std::string_view::npos ? std::string() : std::string(path.substr(0, last + 1));
}

std::string BaseName(std::string_view path, char sep) {
    const std::size_t last = path.rfind(sep);
    return std::string(last == std::string_view::npos ? path : path.substr(last + 1));
}

std::string Extension(std::string_view path, char sep) {
    const std::string base = BaseName(path, sep);
    const std::size_t dot = base.rfind('.');
    // The dot may lead the base name: ".bashrc" is all extension, which leaves its stem empty.
    return dot == std::string::npos ? std::string() : base.substr(dot);
}

std::string StemName(std::string_view path, char sep) {
    const std::string base = BaseName(path, sep);
    // For "dir/a.tar.gz" the base is "a.tar.gz" and the extension ".gz", so the stem is "a.tar".
    return base.substr(0, base.size() - Extension(base, sep).size());
}

std::string AppendSeparator(std::string_view path, char sep) {
    std::string result(path);
    if (!result.empty() && result.back() != sep) result += sep;
    return result;
}

std::string StripSeparator(std::string_view path, char sep) {
    if (path.empty() || path.back() != sep || path == GetRoot(path)) return std::string(path);
    return std::string(path.substr(0, path.size() - 1));
}

std::string GetParent(std::string_view path, char sep) {
    if (path == GetRoot(path)) return {};
    // For "/a/b/" the trailing separator goes first, giving "/a/b", whose DirName is "/a/".
    return DirName(StripSeparator(path, sep), sep);
}

std::u16string ToWide(std::string_view text) {
    // An empty result thus means empty input, oversized input or a failed conversion alike.
    if (text.empty() || text.size() > INT32_MAX) return {};
    // A UTF-8 text never has fewer bytes than its UTF-16 form has units.
    std::u16string result(std::min(text.size(), kMaxConvertedLength), u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(result.data(), static_cast<int32_t>(result.size()), &length, text.data(),
                         static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
    // A result that does not fit the buffer makes ICU report a buffer overflow, which counts as
    // failure, so an overlong text comes back empty.
    if (U_FAILURE(status) || length < 0 || static_cast<std::size_t>(length) > kMaxConvertedLength) return {};
    result.resize(static_cast<std::size_t>(length));
    return result;
}

std::string ToNarrow(std::u16string_view text) {
    if (text.empty() || text.size() > kMaxConvertedLength) return {};
    // Each UTF-16 unit becomes at most three UTF-8 bytes.
    std::string result(text.size() * 3, '\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(result.data(), static_cast<int32_t>(result.size()), &length, text.data(),
                       static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
    // A surrogate pair takes two units and four bytes, so the three-bytes-per-unit buffer also
    // holds it.
    if (U_FAILURE(status) || length < 0) return {};
    result.resize(static_cast<std::size_t>(length));
    return result;
}
