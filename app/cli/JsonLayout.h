#pragma once

#include <nlohmann/json.hpp>

#include <string>

/// Writes a JSON value in the checker's summary layout: an object or array that holds only
/// strings, numbers, booleans and nulls stays on one line (`{"a": 1, "b": null}`), any other
/// puts each member on a line of its own, indented by two spaces a level. Ends without a line
/// break. Text that is not UTF-8 is written as U+FFFD.
std::string LaidOutJson(const nlohmann::ordered_json& value);
