#include "framework/core/FWRuntimeInfo.h"

#include "framework/base/FWStringConverter.h"
#include "framework/base/FWTime.h"
#include "framework/core/FWVersion.h"

namespace {

// The converter for texts the user reads, created on first use and only read afterwards.
const FWStringConverter& UserConverter() {
    static const FWStringConverter converter(FWStringConverter::Mode::kUser);
    return converter;
}

}  // namespace

FWRuntimeInfo& FWRuntimeInfo::Instance() {
    static FWRuntimeInfo info;
    return info;
}

std::pair<bool, std::string> FWRuntimeInfo::Get(std::string_view name) const {
    if (name == "LocalTime") return {true, UserConverter().FormatTime(CurrentTimeMillis() / 1000)};
    return FWVersion::Instance().Get(name);
}
