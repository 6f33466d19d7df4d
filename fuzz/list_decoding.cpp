// Arbitrary bytes decoded as a list text. The first byte chooses the request: an encoding by
// name (or none), ICU's guess, two survey threads. The survey's counts must be those of the
// text, no CR may remain when the breaks were unified, and a code page must decode the same
// in small pieces as whole.

#include "engine/ListDecoding.h"
#include "framework/base/FWCharsetDecoding.h"
#include "framework/base/FWFieldScanner.h"
#include "framework/base/FWTextDecoding.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

const std::array<const char*, 9> kEncodings = {nullptr,        "utf-8",     "utf-16le", "utf-16be",   "utf-32",
                                               "windows-1252", "shift_jis", "gb18030",  "iso-2022-jp"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t options = data[0];
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    ListDecodingRequest request;
    if (const char* name = kEncodings[options % kEncodings.size()]; name != nullptr) request.encoding = name;
    request.guessCharset = (options & 0x80U) != 0;
    request.threads = (options & 0x40U) != 0 ? 2 : 1;

    std::string text = bytes;
    const DecodedList decoded = DecodeList(text, request);
    if (decoded.byteCount != bytes.size()) std::abort();
    if (decoded.survey.charCount != CountCharacters(text) || decoded.survey.recordCount != CountRecords(text))
        std::abort();
    if (decoded.lineBreak != "\n" && text.find('\r') != std::string::npos) std::abort();

    const std::string& charset = decoded.encoding.charset;
    if (!charset.empty()) {
        std::string whole = bytes;
        std::string pieces = bytes;
        const bool wholeDecoded = DecodeCharsetInPlace(whole, charset);
        const bool piecesDecoded = DecodeCharsetInPlace(pieces, charset, 1 + options % 7U);
        if (wholeDecoded != piecesDecoded || whole != pieces) std::abort();
    }
    return 0;
}
