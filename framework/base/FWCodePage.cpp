/*
 * Converts byte strings in numbered code pages or named character sets to UTF-16, and UTF-16 to
 * UTF-8, through ICU. OpenCodePage turns a code page number into an ICU converter name. Every
 * converter is opened strict, so one invalid byte sequence fails the whole conversion. Each
 * conversion reports failure as an empty string, so the result cannot tell empty input from
 * invalid input. CharsetToUtf8 chains the two halves: bytes to UTF-16, then UTF-16 to UTF-8.
 */
#include "framework/base/FWCodePage.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/ustring.h>

#include <climits>
#include <memory>

namespace {

constexpr std::uint32_t kCodePageUsAscii = 20127;
// 28591 to 28599 map in order onto ISO-8859-1 to -9. Example: 28595 gives "ISO-8859-" plus 28595 -
// 28591 + 1, that is ISO-8859-5.
constexpr std::uint32_t kCodePageLatinFirst = 28591;
constexpr std::uint32_t kCodePageLatinLast = 28599;

bool FitsIcu(std::size_t size) {
    return size <= static_cast<std::size_t>(INT32_MAX);
}

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using ConverterHandle = std::unique_ptr<UConverter, ConverterCloser>;

// A converter that stops at the first byte sequence that is not valid, rather than
// substituting a replacement character.
ConverterHandle OpenStrictConverter(const char* name) {
    UErrorCode status = U_ZERO_ERROR;
    ConverterHandle converter(ucnv_open(name, &status));
    if (U_FAILURE(status)) return nullptr;
    // The STOP callback makes ucnv_toUChars fail at the first invalid or unmapped byte sequence
    // instead of writing U+FFFD.
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    return U_SUCCESS(status) ? std::move(converter) : nullptr;
}

std::u16string ConvertToWide(std::string_view text, UConverter* converter) {
    if (text.empty() || !FitsIcu(text.size())) return std::u16string();
    // A byte never gives more than two UTF-16 code units.
    std::u16string wide(text.size() * 2, u'\0');
    // The doubled size must still fit ICU's 32-bit length, so input above about 1 GiB gives an
    // empty result here.
    if (!FitsIcu(wide.size())) return std::u16string();
    UErrorCode status = U_ZERO_ERROR;
    const std::int32_t length = ucnv_toUChars(converter, wide.data(), static_cast<std::int32_t>(wide.size()),
                                              text.data(), static_cast<std::int32_t>(text.size()), &status);
    if (U_FAILURE(status)) return std::u16string();
    wide.resize(static_cast<std::size_t>(length));
    return wide;
}

// ICU's converter for a numbered code page, or none.
ConverterHandle OpenCodePage(std::uint32_t codePage) {
    if (codePage == kCodePageUsAscii) return OpenStrictConverter("US-ASCII");
    if (codePage >= kCodePageLatinFirst && codePage <= kCodePageLatinLast) {
        const std::string name = "ISO-8859-" + std::to_string(codePage - kCodePageLatinFirst + 1);
        return OpenStrictConverter(name.c_str());
    }
    // Names are tried as "windows-1252", then "cp1252"; the first one ICU opens is used.
    for (const char* prefix : {"windows-", "cp"}) {
        const std::string name = prefix + std::to_string(codePage);
        if (ConverterHandle converter = OpenStrictConverter(name.c_str())) return converter;
    }
    return nullptr;
}

}  // namespace

std::u16string CodePageToWide(std::string_view text, std::uint32_t codePage) {
    // The ANSI code page is UTF-8 here, so both numbers take the UTF-8 path and never open a
    // converter.
    if (codePage == kCodePageAnsi || codePage == kCodePageUtf8) return Utf8ToWide(text);
    if (ConverterHandle converter = OpenCodePage(codePage)) return ConvertToWide(text, converter.get());
    return std::u16string();
}

std::u16string Utf8ToWide(std::string_view text) {
    if (text.empty() || !FitsIcu(text.size())) return std::u16string();
    std::int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    // The first call only measures: with no buffer, ICU reports the needed length together with
    // U_BUFFER_OVERFLOW_ERROR, which is expected. Any other failure, such as invalid UTF-8, ends
    // here with an empty result.
    u_strFromUTF8(nullptr, 0, &length, text.data(), static_cast<std::int32_t>(text.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::u16string();
    std::u16string wide(static_cast<std::size_t>(length), u'\0');
    status = U_ZERO_ERROR;
    u_strFromUTF8(wide.data(), length, &length, text.data(), static_cast<std::int32_t>(text.size()), &status);
    return U_SUCCESS(status) ? wide : std::u16string();
}

std::string WideToUtf8(std::u16string_view wide) {
    if (wide.empty() || !FitsIcu(wide.size())) return std::string();
    std::int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8(nullptr, 0, &length, wide.data(), static_cast<std::int32_t>(wide.size()), &status);
    // The same measure-then-fill pattern as Utf8ToWide. An unpaired surrogate fails here and gives
    // an empty string.
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::string();
    std::string text(static_cast<std::size_t>(length), '\0');
    status = U_ZERO_ERROR;
    u_strToUTF8(text.data(), length, &length, wide.data(), static_cast<std::int32_t>(wide.size()), &status);
    return U_SUCCESS(status) ? text : std::string();
}

std::string CharsetToUtf8(std::string_view text, const char* charsetName) {
    const ConverterHandle converter = OpenStrictConverter(charsetName);
    // An unknown name, or text that is invalid in the set, gives an empty UTF-16 string, which
    // WideToUtf8 turns into an empty result.
    return converter ? WideToUtf8(ConvertToWide(text, converter.get())) : std::string();
}
