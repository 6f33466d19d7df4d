#include "framework/base/FWException.h"
#include "framework/core/FWDynamicVariables.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// Each nested ReplaceAll or Encode… multiplies the length of its operand, so a deep enough
// expression legitimately outgrows memory. Texts with few of them still reach every operator.
bool GrowsTooMuch(std::string_view text) {
    int growing = 0;
    for (const std::string_view name : {"Encode", "ReplaceAll"}) {
        for (std::size_t at = text.find(name); at != std::string_view::npos; at = text.find(name, at + 1))
            ++growing;
    }
    return text.size() > 1024 || growing > 3;
}

const FWDynamicVariables& Variables() {
    static const FWDynamicVariables variables = [] {
        FWDynamicVariables v;
        v.Set("FileName", "Corvanel");
        v.Set("Count", "12");
        v.Set("Empty", "");
        v.Set("Brackets", "[FileName];+;1");
        return v;
    }();
    return variables;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (GrowsTooMuch(text)) return 0;
    try {
        static_cast<void>(Variables().Expand(text));
        static_cast<void>(Variables().Evaluate(text));
    } catch (const FWException&) {
        // ReplaceAll with an empty search string is refused; that is expected.
    }
    return 0;
}
