#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

/// Writes the lines of an export in `pieces` pieces on `parts` threads: a round of `parts`
/// pieces at a time, each written by `writePiece(piece, part, out)` into a buffer of its own,
/// then the buffers passed to `sink` in piece order. Every line a piece writes starts with
/// `lineBreak`; the very first line break of the export is left out unless `wroteBefore` (a
/// header line was passed on already). False when the sink stopped it.
bool WritePiecesInOrder(std::size_t pieces, unsigned parts, std::string_view lineBreak, bool wroteBefore,
                        const std::function<void(std::size_t piece, unsigned part, std::string& out)>& writePiece,
                        const std::function<bool(std::string_view piece)>& sink);
