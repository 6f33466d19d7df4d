#pragma once

#include <atomic>
#include <cstddef>
#include <functional>

/// The number of threads a load uses for `requested` (ListLoadOptions::threads): 0 picks
/// the machine's core count, any other number is taken as it is.
unsigned LoadThreads(unsigned requested);

/// The fewest bytes of list text for which a load that may choose its threads uses more
/// than one.
constexpr std::size_t kParallelMinimumBytes = std::size_t{1} << 20;

/// The number of parts for work on `amount` units when the caller asked for `requested`
/// threads: those when given, else the machine's cores from `minimum` units on and one part
/// below it (starting threads would cost more than they save).
unsigned WorkParts(unsigned requested, std::size_t amount, std::size_t minimum);

/// Prepares the fresh memory [data, data + size), about to be filled, for `parts` threads:
/// asks for huge pages and, when there is more than one part, maps its pages in parallel.
/// The memory's contents do not matter and are lost.
void PrepareFreshMemory(void* data, std::size_t size, unsigned parts);

/// Runs `work(part)` for every part from 0 to `parts` - 1 at the same time: part 0 on the
/// calling thread, each other part on a thread of its own. Returns when all parts are done;
/// an exception thrown by a part is passed on to the caller once every part has ended (the
/// first one, when several parts throw).
void RunInParallel(unsigned parts, const std::function<void(unsigned part)>& work);

/// Deals the pieces 0 to `pieces` - 1 of some work out one at a time, each to the thread that
/// asks first: a thread slowed by other work on its core then holds the others up by one piece
/// at most, where a fixed share for each thread would make them all wait for the slowest.
class PieceDealer {
public:
    explicit PieceDealer(std::size_t pieces) : pieceCount(pieces) {}

    /// Takes the next piece into `piece`; false when every piece is taken.
    bool Next(std::size_t& piece) {
        piece = nextPiece.fetch_add(1, std::memory_order_relaxed);
        return piece < pieceCount;
    }

private:
    const std::size_t pieceCount;
    std::atomic<std::size_t> nextPiece{0};
};
