#pragma once

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestSupport.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace corvanel::test {

/// An `xdg-open` first on PATH for the object's lifetime that only records its argument, so a
/// test sees what the program handed to the system's "open" action.
class FakeOpener {
public:
    FakeOpener();

    /// The arguments recorded so far, after waiting up to `wait` for at least `count` of them.
    std::vector<std::string> Opened(std::size_t count, std::chrono::milliseconds wait) const;

private:
    TempDir folder;
    std::unique_ptr<ScopedEnvironment> path;
};

}  // namespace corvanel::test
