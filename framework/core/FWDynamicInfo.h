#pragma once

#include <string>
#include <string_view>
#include <utility>

/// A source of named text variables that user-visible texts refer to as "[Name]" placeholders.
/// Every source can expand texts; all lookups go through the virtual Get.
class FWDynamicInfo {
public:
    FWDynamicInfo() = default;
    FWDynamicInfo(const FWDynamicInfo&) = default;
    FWDynamicInfo& operator=(const FWDynamicInfo&) = default;
    virtual ~FWDynamicInfo() = default;

    /// The value of the variable `name` (exact, case-sensitive match): (true, value) when it
    /// exists, also with an empty value; (false, "") when it does not.
    virtual std::pair<bool, std::string> Get(std::string_view name) const = 0;

    /// `text` with every "[Name]" replaced by the variable's value and every "[Expand.expr]" by
    /// the value of the expression. An unknown name leaves its placeholder as it is; an unclosed
    /// "[" and everything after it are copied unchanged. Values are not expanded again.
    /// Throws only what the string operations of an expression throw (ReplaceAll with an empty
    /// search string: FWEValueRequired).
    std::string Expand(std::string_view text) const;

    /// The value of a prefix expression whose tokens each end with ";" (the last one may end
    /// with the text). Operators take the following expressions as operands; a missing operand
    /// reads as empty; "$Name" reads a variable (empty when unknown); any other token is itself
    /// the value. Throws as Expand does.
    std::string Evaluate(std::string_view expression) const;
};
