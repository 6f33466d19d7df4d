/*
 * Replaces bracketed names in a text: "[Expand.x]" by Evaluate("x"), "[name]" by the value Get
 * finds, while an unknown name stays with its brackets.
 */
#include "framework/core/FWDynamicInfo.h"

namespace {

constexpr std::string_view kExpandPrefix = "Expand.";

}  // namespace

std::string FWDynamicInfo::Expand(std::string_view text) const {
    std::string result;
    result.reserve(text.size());
    std::size_t copyFrom = 0;
    std::size_t open = text.find('[');
    while (open != std::string_view::npos) {
        const std::size_t close = text.find(']', open);
        // An unclosed "[" ends the scan and the rest is copied unchanged; the inner text runs to
        // the first "]", so "[a[b]" looks up "a[b".
        if (close == std::string_view::npos) break;
        result.append(text.substr(copyFrom, open - copyFrom));
        const std::string_view inner = text.substr(open + 1, close - open - 1);
        if (inner.starts_with(kExpandPrefix)) {
            result += Evaluate(inner.substr(kExpandPrefix.size()));
        } else if (auto [found, value] = Get(inner); found) {
            result += value;
        } else {
            result.append(text.substr(open, close - open + 1));
        }
        copyFrom = close + 1;
        open = text.find('[', copyFrom);
    }
    result.append(text.substr(copyFrom));
    return result;
}
