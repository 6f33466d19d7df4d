#pragma once

#include "framework/core/FWVersion.h"

#include <string>

namespace corvanel::test {

/// Sets one variable of the process-wide version object for the scope ("UpdateURL" to a test
/// server, "FileVersion" to the version a server answers), then puts the old value back.
class ScopedVersionVariable {
public:
    ScopedVersionVariable(std::string variableName, std::string value) : name(std::move(variableName)) {
        saved = FWVersion::Instance().Get(name).second;
        FWVersion::Instance().Set(name, std::move(value));
    }
    ~ScopedVersionVariable() { FWVersion::Instance().Set(name, saved); }
    ScopedVersionVariable(const ScopedVersionVariable&) = delete;
    ScopedVersionVariable& operator=(const ScopedVersionVariable&) = delete;

private:
    std::string name;
    std::string saved;
};

}  // namespace corvanel::test
