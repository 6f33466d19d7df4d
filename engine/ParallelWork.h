#pragma once

#include <functional>

/// The number of threads a load uses for `requested` (ListLoadOptions::threads): 0 picks
/// the machine's core count, any other number is taken as it is.
unsigned LoadThreads(unsigned requested);

/// Runs `work(part)` for every part from 0 to `parts` - 1 at the same time: part 0 on the
/// calling thread, each other part on a thread of its own. Returns when all parts are done;
/// an exception thrown by a part is passed on to the caller once every part has ended (the
/// first one, when several parts throw).
void RunInParallel(unsigned parts, const std::function<void(unsigned part)>& work);
