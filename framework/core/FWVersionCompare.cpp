#include "framework/core/FWVersion.h"

#include <algorithm>

namespace {

// Walks the dot-separated components of a version; past the last one, and for an empty one,
// it yields "0".
class Components {
public:
    explicit Components(std::string_view text) : rest(text), done(false) {}

    bool AtEnd() const { return done; }

    std::string_view Next() {
        if (done) return "0";
        const std::size_t dot = rest.find('.');
        std::string_view component = rest.substr(0, dot);
        if (dot == std::string_view::npos) {
            done = true;
        } else {
            rest.remove_prefix(dot + 1);
        }
        return component.empty() ? "0" : component;
    }

private:
    std::string_view rest;
    bool done;
};

bool IsNumber(std::string_view component) {
    return std::all_of(component.begin(), component.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int Sign(int value) {
    return (value > 0) - (value < 0);
}

// Numbers of any length: without leading zeros, the longer one is larger, equal lengths
// compare digit by digit.
int CompareNumbers(std::string_view a, std::string_view b) {
    a.remove_prefix(std::min(a.find_first_not_of('0'), a.size()));
    b.remove_prefix(std::min(b.find_first_not_of('0'), b.size()));
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return Sign(a.compare(b));
}

}  // namespace

int CompareVersions(std::string_view a, std::string_view b) {
    Components left(a);
    Components right(b);
    while (!left.AtEnd() || !right.AtEnd()) {
        const std::string_view x = left.Next();
        const std::string_view y = right.Next();
        const bool xNumber = IsNumber(x);
        const bool yNumber = IsNumber(y);
        int order = 0;
        if (xNumber && yNumber) {
            order = CompareNumbers(x, y);
        } else if (xNumber != yNumber) {
            order = xNumber ? -1 : 1;
        } else {
            order = Sign(x.compare(y));
        }
        if (order != 0) return order;
    }
    return 0;
}
