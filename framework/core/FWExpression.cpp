// The prefix expression language of "[Expand.…]" placeholders: FWDynamicInfo::Evaluate.

#include "framework/base/FWStringUtils.h"
#include "framework/core/FWDynamicInfo.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

enum class Operator {
    Encode, EncodeURI, Decode, EncodeJSON, DecodeJSON, EncodeXML, DecodeXML,
    Add, Subtract, Multiply, Divide,
    Greater, Less, GreaterEqual, LessEqual, Equal, NotEqual,
    If, ReplaceAll,
};

struct OperatorDefinition {
    std::string_view token;
    Operator op;
    std::size_t operands;
};

constexpr std::array kOperators = {
    OperatorDefinition{"Encode", Operator::Encode, 1},
    OperatorDefinition{"EncodeURI", Operator::EncodeURI, 1},
    OperatorDefinition{"Decode", Operator::Decode, 1},
    OperatorDefinition{"EncodeJSON", Operator::EncodeJSON, 1},
    OperatorDefinition{"DecodeJSON", Operator::DecodeJSON, 1},
    OperatorDefinition{"EncodeXML", Operator::EncodeXML, 1},
    OperatorDefinition{"DecodeXML", Operator::DecodeXML, 1},
    OperatorDefinition{"+", Operator::Add, 2},
    OperatorDefinition{"-", Operator::Subtract, 2},
    OperatorDefinition{"*", Operator::Multiply, 2},
    OperatorDefinition{"/", Operator::Divide, 2},
    OperatorDefinition{"GT", Operator::Greater, 2},
    OperatorDefinition{"LT", Operator::Less, 2},
    OperatorDefinition{"GE", Operator::GreaterEqual, 2},
    OperatorDefinition{"LE", Operator::LessEqual, 2},
    OperatorDefinition{"EQ", Operator::Equal, 2},
    OperatorDefinition{"NE", Operator::NotEqual, 2},
    OperatorDefinition{"IF", Operator::If, 3},
    OperatorDefinition{"ReplaceAll", Operator::ReplaceAll, 3},
};

constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kIntMin = std::numeric_limits<std::int32_t>::min();
// What "/" gives for a zero divisor.
constexpr std::int64_t kDivisionByZero = kIntMax;

const OperatorDefinition* FindOperator(std::string_view token) {
    const auto found = std::find_if(kOperators.begin(), kOperators.end(),
                                    [token](const OperatorDefinition& definition) { return definition.token == token; });
    return found == kOperators.end() ? nullptr : &*found;
}

bool StartsWithDigit(std::string_view text) {
    return !text.empty() && text.front() >= '0' && text.front() <= '9';
}

// The number of the leading decimal digits; like a 32-bit strtol, a value beyond the range
// reads as the largest one. Operands reach here only when they begin with a digit, so they
// are never negative.
std::int64_t LeadingNumber(std::string_view text) {
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') break;
        value = std::min(value * 10 + (c - '0'), kIntMax);
    }
    return value;
}

// Results beyond the 32-bit range stay at its nearest end instead of wrapping round.
std::string NumberText(std::int64_t value) {
    return std::to_string(std::clamp(value, kIntMin, kIntMax));
}

std::string Arithmetic(Operator op, const std::string& a, const std::string& b) {
    if (!StartsWithDigit(a) || !StartsWithDigit(b)) return op == Operator::Add ? a + b : std::string();
    const std::int64_t x = LeadingNumber(a);
    const std::int64_t y = LeadingNumber(b);
    switch (op) {
        case Operator::Add: return NumberText(x + y);
        case Operator::Subtract: return NumberText(x - y);
        case Operator::Multiply: return NumberText(x * y);
        default: return NumberText(y == 0 ? kDivisionByZero : x / y);
    }
}

// Byte-wise comparison (std::string compares its bytes as unsigned), numbers included.
std::string Comparison(Operator op, const std::string& a, const std::string& b) {
    const int order = a.compare(b);
    bool result = false;
    switch (op) {
        case Operator::Greater: result = order > 0; break;
        case Operator::Less: result = order < 0; break;
        case Operator::GreaterEqual: result = order >= 0; break;
        case Operator::LessEqual: result = order <= 0; break;
        case Operator::Equal: result = order == 0; break;
        default: result = order != 0; break;
    }
    return result ? "1" : "0";
}

// True unless empty or a number whose leading digits read as 0.
bool IsTrue(std::string_view condition) {
    return !condition.empty() && !(StartsWithDigit(condition) && LeadingNumber(condition) == 0);
}

std::string Apply(Operator op, std::vector<std::string>& operands) {
    switch (op) {
        case Operator::Encode: return EncodeURI(operands[0], "");
        case Operator::EncodeURI: return EncodeURI(operands[0], ".-_~");
        case Operator::Decode: return DecodeURI(operands[0]);
        case Operator::EncodeJSON: return EncodeJSON(operands[0]);
        case Operator::DecodeJSON: return DecodeJSON(operands[0]);
        case Operator::EncodeXML: return EncodeXML(operands[0]);
        case Operator::DecodeXML: return DecodeXML(operands[0]);
        case Operator::Add:
        case Operator::Subtract:
        case Operator::Multiply:
        case Operator::Divide: return Arithmetic(op, operands[0], operands[1]);
        case Operator::If: return std::move(IsTrue(operands[0]) ? operands[1] : operands[2]);
        case Operator::ReplaceAll:
            ReplaceAll(operands[0], operands[1], operands[2]);
            return std::move(operands[0]);
        default: return Comparison(op, operands[0], operands[1]);
    }
}

// An operator waiting for its operands.
struct Pending {
    const OperatorDefinition* definition;
    std::vector<std::string> operands;
};

}  // namespace

// Evaluated with an explicit stack of pending operators rather than by recursion, so that a
// long chain of operators cannot exhaust the call stack.
std::string FWDynamicInfo::Evaluate(std::string_view expression) const {
    std::vector<Pending> pending;
    std::size_t position = 0;
    for (;;) {
        std::string_view token;
        bool terminated = false;
        if (const std::size_t end = expression.find(';', position); end != std::string_view::npos) {
            token = expression.substr(position, end - position);
            position = end + 1;
            terminated = true;
        } else {
            // The last token is a value even when it spells an operator; past the end every
            // further token reads as empty, which fills missing operands.
            token = expression.substr(position);
            position = expression.size();
        }

        const OperatorDefinition* definition = terminated ? FindOperator(token) : nullptr;
        if (definition != nullptr) {
            pending.push_back(Pending{definition, {}});
            pending.back().operands.reserve(definition->operands);
            continue;
        }

        std::string value;
        if (token.starts_with('$')) {
            if (auto [found, text] = Get(token.substr(1)); found) value = std::move(text);
        } else {
            value = std::string(token);
        }

        // Hand the value to the innermost pending operator; every operator that thereby gets
        // all its operands is applied and its result handed on in turn.
        while (!pending.empty()) {
            Pending& top = pending.back();
            top.operands.push_back(std::move(value));
            if (top.operands.size() < top.definition->operands) break;
            value = Apply(top.definition->op, top.operands);
            pending.pop_back();
        }
        if (pending.empty()) return value;
    }
}
