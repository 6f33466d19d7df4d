// Arbitrary bytes as a list text, surveyed in one part and in several (the first byte gives
// their number): the counts must not depend on the parts, and every cut must be where the
// line walker finds the start of its record.

#include "engine/ListLines.h"
#include "engine/ListTextSurvey.h"
#include "framework/base/FWFieldScanner.h"
#include "framework/base/FWTextDecoding.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const unsigned parts = 1 + data[0] % 8U;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    const ListTextSurvey whole = SurveyListText(text, 1);
    const ListTextSurvey cut = SurveyListText(text, parts);
    if (whole.charCount != cut.charCount || whole.recordCount != cut.recordCount) std::abort();
    if (whole.charCount != CountCharacters(text) || whole.recordCount != CountRecords(text)) std::abort();
    std::size_t previous = 0;
    for (const RecordCut& record : cut.cuts) {
        if (record.offset <= previous || record.offset > text.size()) std::abort();
        if (OffsetAfterLines(text, record.record) != record.offset) std::abort();
        previous = record.offset;
    }
    return 0;
}
