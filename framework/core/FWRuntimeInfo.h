#pragma once

#include "framework/core/FWDynamicInfo.h"

/// The application's variables: "LocalTime" (the current local time in the user's format)
/// and every variable of the process-wide FWVersion.
class FWRuntimeInfo : public FWDynamicInfo {
public:
    /// The process-wide instance, created on first use.
    static FWRuntimeInfo& Instance();

    std::pair<bool, std::string> Get(std::string_view name) const override;
};
