#include "framework/base/FWCharsetDecoding.h"

#include <unicode/ucnv.h>
#include <unicode/ucsdet.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

namespace {

/// The most bytes the detector sees: enough for a confident guess, little time on big lists.
constexpr std::size_t kGuessSample = 64 * 1024;

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
struct DetectorCloser {
    void operator()(UCharsetDetector* detector) const { ucsdet_close(detector); }
};

std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char& byte : lower)
        if (byte >= 'A' && byte <= 'Z') byte = static_cast<char>(byte - 'A' + 'a');
    return lower;
}

/// The lines of `bytes` that hold a byte of 0x80 or above, joined by LF, up to the sample size.
std::string NonAsciiLines(std::string_view bytes) {
    std::string sample;
    std::size_t start = 0;
    while (start < bytes.size() && sample.size() < kGuessSample) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view line = bytes.substr(start, end - start);
        if (std::any_of(line.begin(), line.end(), [](char byte) { return static_cast<unsigned char>(byte) >= 0x80U; }))
            sample.append(line.substr(0, kGuessSample - sample.size())).push_back('\n');
        start = end + 1;
    }
    return sample;
}

}  // namespace

std::string CharsetCanonicalName(std::string_view name) {
    if (name.empty()) return {};
    const std::string terminated(name);
    UErrorCode status = U_ZERO_ERROR;
    const char* icuName = ucnv_getAlias(terminated.c_str(), 0, &status);
    if (U_FAILURE(status) || icuName == nullptr) return {};
    for (const char* standard : {"MIME", "IANA"}) {
        status = U_ZERO_ERROR;
        const char* named = ucnv_getStandardName(icuName, standard, &status);
        if (U_SUCCESS(status) && named != nullptr) return AsciiLower(named);
    }
    return AsciiLower(icuName);
}

bool DecodeCharsetInPlace(std::string& bytes, std::string_view charset) {
    const std::string name(charset);
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UConverter, ConverterCloser> converter(ucnv_open(name.c_str(), &status));
    if (U_FAILURE(status)) return false;
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    // One source byte never gives more than three UTF-8 bytes in any set ICU converts (a
    // four-byte UTF-8 character comes from two source bytes at least).
    const std::size_t capacity = bytes.size() * 3 + 4;
    if (U_FAILURE(status) || capacity > static_cast<std::size_t>(INT32_MAX)) {
        bytes.clear();
        return false;
    }
    std::string text(capacity, '\0');
    const std::int32_t length =
        ucnv_toAlgorithmic(UCNV_UTF8, converter.get(), text.data(), static_cast<std::int32_t>(text.size()),
                           bytes.data(), static_cast<std::int32_t>(bytes.size()), &status);
    if (U_FAILURE(status)) {
        bytes.clear();
        return false;
    }
    text.resize(static_cast<std::size_t>(length));
    bytes.swap(text);
    return true;
}

FWCharsetGuess GuessCharset(std::string_view bytes) {
    const std::string sample = NonAsciiLines(bytes);
    if (sample.empty()) return {};
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UCharsetDetector, DetectorCloser> detector(ucsdet_open(&status));
    if (U_FAILURE(status)) return {};
    ucsdet_setText(detector.get(), sample.data(), static_cast<std::int32_t>(sample.size()), &status);
    const UCharsetMatch* match = ucsdet_detect(detector.get(), &status);
    if (U_FAILURE(status) || match == nullptr) return {};
    FWCharsetGuess guess;
    const char* name = ucsdet_getName(match, &status);
    guess.confidence = ucsdet_getConfidence(match, &status);
    if (U_FAILURE(status) || name == nullptr) return {};
    guess.name = name;
    for (const char byte : sample) guess.nonAsciiBytes += static_cast<unsigned char>(byte) >= 0x80U ? 1U : 0U;
    return guess;
}
