#include "framework/base/FWTextDecoding.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

void CheckDecoding(std::string_view bytes) {
    const FWEncoding encoding = DetectEncoding(bytes);
    const std::string text = DecodeText(bytes);
    std::string inPlace(bytes);
    DecodeTextInPlace(inPlace);
    Check(inPlace == text);
    if (encoding.width != 1) {
        // Every UTF-16 unit (a pair counting as two) or UTF-32 unit outside the BMP comes out
        // as valid UTF-8; with UTF-16 the unit count survives exactly, bad surrogates included.
        const std::size_t units = (bytes.size() - (encoding.hasBom ? 2 : 0)) / 2;
        Check(text.empty() || CountCharacters(text) > 0);
        if (encoding.width == 2) Check(CountCharacters(text) == units);
    }
}

void CheckLineBreaks(std::string_view text) {
    const std::string normalized = NormalizeLineBreaks(text);
    Check(normalized.size() <= text.size());
    Check(normalized.find('\r') == std::string::npos);
    std::string inPlace(text);
    NormalizeLineBreaksInPlace(inPlace);
    Check(inPlace == normalized);
    static_cast<void>(DetectLineBreak(text, "\n"));
}

void CheckFields(std::string_view text) {
    const std::vector<std::string> records = SplitFields(text, '\n');
    // Records are raw: joined again they give the text back.
    Check(text.empty() ? records.empty() : JoinFields(records, '\n') == text);
    std::vector<std::string_view> views;
    SplitRecords(text, views);
    Check(views.size() == records.size());
    for (std::size_t i = 0; i < views.size(); ++i) Check(views[i] == records[i]);

    for (const char separator : {',', ';', '\t', '\0'}) {
        const std::vector<std::string> fields = SplitFields(text, separator);
        const std::string line = JoinFields(fields, separator);
        static_cast<void>(CountCharacters(line));
        // What JoinFields writes, SplitFields reads back (a lone empty field joins to "").
        if (!(fields.size() == 1 && fields[0].empty())) Check(SplitFields(line, separator) == fields);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckDecoding(bytes);
    const std::string text = DecodeText(bytes);
    CheckLineBreaks(text);
    CheckFields(text);
    CheckFields(bytes);
    return 0;
}
