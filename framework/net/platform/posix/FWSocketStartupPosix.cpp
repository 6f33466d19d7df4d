// No socket service needs starting; a write to a peer that has gone must fail, not raise SIGPIPE.
#include "framework/net/FWSocketLibrary.h"

#include <csignal>

void FWPlatformSocketStartup() {
    std::signal(SIGPIPE, SIG_IGN);
}
