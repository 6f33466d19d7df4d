/*
 * Builds the word tables of address matching from "kind,form,word" text and answers look-ups for
 * street types, joined type endings, titles, designators, directionals and number signs. The
 * constructor reads each table once through ReadRows, which folds every form and word with Key, so
 * callers must look words up in that same folded spelling. Most maps sit behind a WordFilter that
 * rejects most words with two bit tests before any hashing. Endings are sorted longest first and
 * indexed by last byte; SplitTypeEnding tries exact endings through that index, then long endings
 * with one typing error.
 */
#include "engine/AddressWords.h"

#include "engine/AddressSimilarity.h"
#include "engine/AddressText.h"
#include "framework/base/FWStringUtils.h"
#include "framework/base/FWTextDecoding.h"

#include <algorithm>

namespace corvanel::resources {
extern const std::string_view kStreetTypesCsv;
extern const std::string_view kUnitDesignatorsCsv;
}  // namespace corvanel::resources

namespace {

// The name before a joined ending keeps at least this many bytes: a 10-byte word with a 7-byte
// ending passes (10 ≥ 7 + 3), a 9-byte word does not.
constexpr std::size_t kShortestNameBeforeEnding = 3;
// Endings this long are also found with one typing error.
constexpr std::size_t kShortestMistypedEnding = 6;
// A mistyped ending is looked for where its first this many letters stand unchanged.
constexpr std::size_t kMistypedEndingStart = 3;

/// The bytes of `text` as a set of 32 bits, a byte on the bit of its low five bits: two texts
/// with one byte in common share a bit.
std::uint32_t ByteSet(std::string_view text) {
    std::uint32_t bits = 0;
    // Only the low five bits count, so 'a' (0x61) and 'A' (0x41) share bit 1; different bytes can
    // collide but a shared byte is never missed, which is enough for a filter.
    for (const char byte : text) bits |= 1U << (static_cast<unsigned char>(byte) & 31U);
    return bits;
}

struct TableRow {
    std::string kind;
    std::string form;
    std::string word;
};

/// The "kind,form,word" rows of a table, without comments and malformed lines.
std::vector<TableRow> ReadRows(std::string_view table) {
    std::vector<TableRow> rows;
    for (const std::string& line : SplitText(NormalizeLineBreaks(table), "\n")) {
        // Leading spaces are not trimmed, so only a '#' in the first column marks a comment.
        if (line.empty() || line.front() == '#') continue;
        const std::vector<std::string> fields = SplitText(line, ",");
        if (fields.size() != 3) continue;
        // Only the kind is trimmed, not folded, so it must be written in lower case as the
        // constructor compares it.
        TableRow row{Trim(fields[0]), AddressWords::Key(fields[1]), AddressWords::Key(fields[2])};
        // Dropping rows that fold to nothing also keeps row.word.front() in the constructor valid.
        if (!row.form.empty() && !row.word.empty()) rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

AddressWords::AddressWords(std::string_view streetTypeTable, std::string_view designatorTable) {
    for (TableRow& row : ReadRows(streetTypeTable)) {
        // An ending row also becomes a whole street-type word.
        if (row.kind == "ending") endings.push_back({row.word, row.form});
        if (row.kind == "ending" || row.kind == "word") {
            streetTypeFilter.Add(row.word);
            // A repeated word keeps the form of its last row.
            streetTypes[row.word] = row.form;
        }
        if (row.kind == "directional") {
            directionalFilter.Add(row.word);
            directionals[row.word] = row.form;
        }
        if (row.kind == "number") {
            numberSignFilter.Add(row.word);
            numberSigns[row.word] = true;
        }
        if (row.kind == "title") {
            titles[row.word] = row.form;
            longestTitle = std::max(longestTitle, row.word.size());
            titleInitials |= InitialBit(row.word.front());
        }
    }
    // Stable, so of endings of equal length the earlier row is tried first.
    std::stable_sort(endings.begin(), endings.end(),
                     [](const Ending& a, const Ending& b) { return a.ending.size() > b.ending.size(); });
    for (std::size_t place = 0; place < endings.size(); ++place) {
        // Places are pushed in sorted order, so each byte's list stays longest first.
        endingsByLastByte[static_cast<unsigned char>(endings[place].ending.back())].push_back(place);
        if (endings[place].ending.size() < kShortestMistypedEnding) continue;
        mistypableEndings.push_back(place);
        mistypableEndingStarts.push_back(ByteSet(std::string_view(endings[place].ending).substr(0, kMistypedEndingStart)));
    }
    std::vector<TableRow> designatorRows = ReadRows(designatorTable);
    designatorForms.reserve(designatorRows.size());
    for (TableRow& row : designatorRows) {
        const DesignatorKind kind = row.kind == "unit"    ? DesignatorKind::Unit
                                    : row.kind == "floor" ? DesignatorKind::Floor
                                                          : DesignatorKind::None;
        if (kind == DesignatorKind::None) continue;
        // The reserve keeps push_back from reallocating, which would leave the string_views stored
        // in designators dangling.
        designatorForms.push_back(std::move(row.form));  // reserved above: views stay valid
        designatorFilter.Add(row.word);
        designators[row.word] = {kind, designatorForms.back()};
    }
}

const AddressWords& AddressWords::Load() {
    // A function-local static: built once, with initialization that C++ makes thread-safe.
    static const AddressWords words(corvanel::resources::kStreetTypesCsv, corvanel::resources::kUnitDesignatorsCsv);
    return words;
}

// "St." folds to "st" and "Nord-Ost" to "nord ost", which becomes "nordost" here.
std::string AddressWords::Key(std::string_view word) {
    std::string key;
    for (const char byte : FoldAddressText(word))
        if (byte != ' ') key.push_back(byte);
    return key;
}

std::uint32_t AddressWords::WordFilter::Mix(std::string_view word) {
    const auto byte = [word](std::size_t index) { return std::uint32_t{static_cast<unsigned char>(word[index])}; };
    // A one-byte word gets 0 for its second byte, and its first byte stands again as its last.
    const std::uint32_t second = word.size() > 1 ? byte(1) : 0;
    const std::uint32_t shape = byte(0) | (second << 8) | (byte(word.size() - 1) << 16) |
                                (static_cast<std::uint32_t>(std::min<std::size_t>(word.size(), 255)) << 24);
    // A multiplicative hash spreads the packed shape over the high bits used as bit places.
    return shape * 0x9E3779B1U;
}

void AddressWords::WordFilter::Add(std::string_view word) {
    if (word.empty()) return;
    const std::uint32_t mixed = Mix(word);
    // Both places fall below 4096: the top 12 bits, and bits 8 to 19.
    for (const std::uint32_t bit : {mixed >> 20, (mixed >> 8) & (kBits - 1)}) bits[bit / 64] |= std::uint64_t{1} << (bit % 64);
}

bool AddressWords::WordFilter::MayHold(std::string_view word) const {
    if (word.empty()) return false;
    const std::uint32_t mixed = Mix(word);
    const std::uint32_t first = mixed >> 20;
    const std::uint32_t second = (mixed >> 8) & (kBits - 1);
    // Both bits set means a possible member; the caller's map look-up settles it.
    return ((bits[first / 64] >> (first % 64)) & (bits[second / 64] >> (second % 64)) & 1U) != 0;
}

std::string_view AddressWords::StreetType(std::string_view word) const {
    if (!streetTypeFilter.MayHold(word)) return {};
    const auto found = streetTypes.find(word);
    return found == streetTypes.end() ? std::string_view() : std::string_view(found->second);
}

AddressWords::TypeEnding AddressWords::SplitTypeEnding(std::string_view word) const {
    if (word.empty()) return {};
    for (const std::size_t place : endingsByLastByte[static_cast<unsigned char>(word.back())]) {
        const Ending& ending = endings[place];
        // With an ending "strasse", "hauptstrasse" (12 bytes, 12 ≥ 7 + 3) gives "haupt".
        if (word.size() < ending.ending.size() + kShortestNameBeforeEnding || !word.ends_with(ending.ending)) continue;
        return {word.substr(0, word.size() - ending.ending.size()), ending.form};
    }
    // A long ending with one typing error ("Bahnhofstrase"): where its first three letters
    // start, the rest of the word is one edit away from it (so it is one byte shorter at least).
    // The letters of the ending's start must all be in the word after a name's shortest
    // length: a test of a few instructions that rules out most endings for most words.
    const std::uint32_t bytesAfterName =
        word.size() > kShortestNameBeforeEnding ? ByteSet(word.substr(kShortestNameBeforeEnding)) : 0;
    for (std::size_t mistypable = 0; mistypable < mistypableEndings.size(); ++mistypable) {
        // Skips the ending when any bit of its first three letters is missing past the name's
        // shortest length.
        if ((mistypableEndingStarts[mistypable] & ~bytesAfterName) != 0) continue;
        const Ending& ending = endings[mistypableEndings[mistypable]];
        // The word may be one byte shorter than name plus ending, as a dropped letter makes it.
        if (word.size() + 1 < kShortestNameBeforeEnding + ending.ending.size()) continue;
        // The last occurrence keeps the name as long as possible: "bahnhofstrase" finds "str" at
        // 7, and "strase" against "strasse" is one edit, giving "bahnhof".
        const std::size_t start = word.rfind(std::string_view(ending.ending).substr(0, kMistypedEndingStart));
        if (start == std::string_view::npos || start < kShortestNameBeforeEnding) continue;
        if (BoundedEditDistance(word.substr(start), ending.ending, 1) <= 1) return {word.substr(0, start), ending.form};
    }
    return {};
}

std::string_view AddressWords::FindTitle(std::string_view word) const {
    // No filter here; Title rejects most words by length and first letter first.
    const auto found = titles.find(word);
    return found == titles.end() ? std::string_view() : std::string_view(found->second);
}

AddressWords::Designator AddressWords::FindDesignator(std::string_view word) const {
    if (!designatorFilter.MayHold(word)) return {};
    const auto found = designators.find(word);
    // A word not found gives kind None with an empty form.
    return found == designators.end() ? Designator() : found->second;
}

std::string_view AddressWords::Directional(std::string_view word) const {
    if (!directionalFilter.MayHold(word)) return {};
    const auto found = directionals.find(word);
    return found == directionals.end() ? std::string_view() : std::string_view(found->second);
}

bool AddressWords::IsNumberSign(std::string_view word) const {
    return numberSignFilter.MayHold(word) && numberSigns.contains(word);
}
