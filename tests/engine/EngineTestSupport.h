#pragma once

#include "engine/JobControl.h"
#include "tests/support/TestSupport.h"

#include <string>
#include <vector>

namespace corvanel::test {

/// A list file written into a fresh folder, detected and parsed the way a load does.
struct LoadedList {
    TempDir dir;
    std::string path;
    JobControl jobControl;
    std::string text;
    std::vector<ValidatorAddress> addresses;

    explicit LoadedList(std::string_view bytes, std::string_view name = "list.csv") : path(dir.File(name)) {
        WriteBytes(path, bytes);
        jobControl.Detect(path);
        jobControl.Parse(path, addresses, text);
    }
};

}  // namespace corvanel::test
