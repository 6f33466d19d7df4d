#pragma once

#include "framework/core/FWDynamicInfo.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

/// A variable source backed by a map of names to values (UTF-8, compared byte-wise and
/// case-sensitively). Variables are set during start-up and only read afterwards, so reads
/// from several threads need no lock.
class FWDynamicVariables : public FWDynamicInfo {
public:
    std::pair<bool, std::string> Get(std::string_view name) const override;
    ~FWDynamicVariables() override = default;

    /// Stores `value` under `name`, inserting the name or replacing its old value.
    void Set(std::string_view name, std::string value);

private:
    std::map<std::string, std::string, std::less<>> variables;
};
