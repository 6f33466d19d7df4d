/*
 * Writes an export's pieces in rounds of `parts` at a time, each part filling its own buffer in
 * parallel, then passes the buffers to the sink in piece order. The export's first line break is
 * dropped unless a header came before.
 */
#include "engine/OrderedPieces.h"

#include "engine/ParallelWork.h"

#include <vector>

bool WritePiecesInOrder(std::size_t pieces, unsigned parts, std::string_view lineBreak, bool wroteBefore,
                        const std::function<void(std::size_t piece, unsigned part, std::string& out)>& writePiece,
                        const std::function<bool(std::string_view piece)>& sink) {
    std::vector<std::string> buffers(parts);
    bool wroteAny = wroteBefore;
    for (std::size_t round = 0; round < pieces; round += parts) {
        RunInParallel(parts, [&](unsigned part) {
            std::string& buffer = buffers[part];
            // Cleared every round, so a part past the last piece leaves an empty buffer that is
            // skipped below.
            buffer.clear();
            if (round + part < pieces) writePiece(round + part, part, buffer);
        });
        for (const std::string& buffer : buffers) {
            if (buffer.empty()) continue;
            // Only the first non-empty buffer is trimmed, by the length of `lineBreak`.
            const std::string_view piece = wroteAny ? std::string_view(buffer) : std::string_view(buffer).substr(lineBreak.size());
            wroteAny = true;
            if (!piece.empty() && !sink(piece)) return false;
        }
    }
    return true;
}
