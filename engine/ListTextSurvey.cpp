#include "engine/ListTextSurvey.h"

#include "engine/ParallelWork.h"
#include "framework/base/FWTextDecoding.h"

#include <algorithm>
#include <array>

namespace {

constexpr char kQuote = '"';
constexpr char kLineFeed = '\n';
constexpr std::size_t kNone = std::string_view::npos;

bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U; }

/// What one piece of the text holds. Its quote state at the start is not known yet, so the
/// line feeds are kept apart by the parity of the piece's own quotes before them: once the
/// pieces before it are counted, one of the two kinds ends records and the other does not.
struct PieceCounts {
    /// UTF-16 code units; 0 for a piece that is not valid UTF-8 (or is empty).
    std::size_t units = 0;
    bool oddQuotes = false;
    std::array<std::size_t, 2> lineFeeds{};
    /// Offset in the piece of the first line feed of each kind, kNone when there is none.
    std::array<std::size_t, 2> firstLineFeed{kNone, kNone};
};

PieceCounts CountPiece(std::string_view piece) {
    PieceCounts counts;
    counts.units = CountCharacters(piece);
    std::size_t from = 0;
    while (true) {
        const std::size_t quote = std::min(piece.find(kQuote, from), piece.size());
        const auto parity = static_cast<std::size_t>(counts.oddQuotes);
        if (counts.firstLineFeed[parity] == kNone) {
            const std::size_t lineFeed = piece.substr(0, quote).find(kLineFeed, from);
            if (lineFeed != kNone) counts.firstLineFeed[parity] = lineFeed;
        }
        counts.lineFeeds[parity] += static_cast<std::size_t>(
            std::count(piece.begin() + static_cast<std::ptrdiff_t>(from), piece.begin() + static_cast<std::ptrdiff_t>(quote),
                        kLineFeed));
        if (quote == piece.size()) return counts;
        counts.oddQuotes = !counts.oddQuotes;
        from = quote + 1;
    }
}

/// Piece k is [bounds[k], bounds[k + 1]): about the same size each, and never starting inside
/// a UTF-8 sequence, so each piece's characters count as they do in the whole text.
std::vector<std::size_t> PieceBounds(std::string_view text, unsigned parts) {
    std::vector<std::size_t> bounds(parts + 1, text.size());
    bounds[0] = 0;
    for (unsigned part = 1; part < parts; ++part) {
        std::size_t bound = std::max(text.size() * part / parts, bounds[part - 1]);
        while (bound < text.size() && IsContinuationByte(text[bound])) ++bound;
        bounds[part] = bound;
    }
    return bounds;
}

/// Records without the empty ones at the end of the text: the line feeds it ends with end
/// records when they are outside quotes, and each leaves an empty record behind it.
std::size_t FilledRecords(std::string_view text, std::size_t records, bool oddQuotes) {
    const std::size_t lastByte = text.find_last_not_of(kLineFeed);
    if (lastByte == kNone) return 0;
    return oddQuotes ? records : records - (text.size() - lastByte - 1);
}

}  // namespace

ListTextSurvey SurveyListText(std::string_view text, unsigned parts) {
    parts = std::max(parts, 1U);
    const std::vector<std::size_t> bounds = PieceBounds(text, parts);
    std::vector<PieceCounts> pieces(parts);
    RunInParallel(parts, [&](unsigned part) {
        pieces[part] = CountPiece(text.substr(bounds[part], bounds[part + 1] - bounds[part]));
    });

    ListTextSurvey survey;
    bool valid = true;
    bool oddQuotes = false;
    std::size_t recordEnds = 0;
    for (unsigned part = 0; part < parts; ++part) {
        const PieceCounts& piece = pieces[part];
        const auto parity = static_cast<std::size_t>(oddQuotes);
        // The piece's line feeds outside quotes are those after as many of its own quotes as
        // makes the count from the start of the text even.
        const std::size_t firstEnd = piece.firstLineFeed[parity];
        if (part > 0 && firstEnd != kNone && bounds[part] + firstEnd + 1 < text.size())
            survey.cuts.push_back({recordEnds + 1, bounds[part] + firstEnd + 1});
        recordEnds += piece.lineFeeds[parity];
        oddQuotes = oddQuotes != piece.oddQuotes;
        valid = valid && (piece.units != 0 || bounds[part] == bounds[part + 1]);
        survey.charCount += piece.units;
    }
    if (!valid) survey.charCount = 0;
    survey.recordCount = text.empty() ? 0 : FilledRecords(text, recordEnds + 1, oddQuotes);
    return survey;
}
