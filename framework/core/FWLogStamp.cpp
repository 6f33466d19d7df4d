#include "framework/core/FWLogStamp.h"

#include "framework/base/FWStringConverter.h"
#include "framework/base/FWTime.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
// How many bytes of a stamp the plain reading looks at.
constexpr std::size_t kPlainStampBytes = 22;
// The samples are the 23rd of every month of 2029 at 13:47:58: year, month, day, hour (also
// "01" on a 12-hour clock), minute and second then differ in every layout, also as two digits.
constexpr int kSampleYear = 2029;
constexpr int kSampleDay = 23;
constexpr int kMonths = 12;
// Two-digit years below this belong to the 2000s, as ParseTime reads them.
constexpr int kTwoDigitYearPivot = 38;

std::int64_t DayOf(std::int64_t time) { return TruncateTime(time, kSecondsPerDay, false); }

std::int64_t PlainReading(std::string_view text, const FWStringConverter& converter, std::string_view order) {
    return DayOf(converter.ParseTime(text.substr(0, kPlainStampBytes), order, false));
}

enum class RunKind { kDigits, kLetters };

struct Run {
    RunKind kind;
    std::string_view text;
};

// Digits, and letters (ASCII letters and the bytes of other characters); the rest separates.
std::optional<RunKind> KindOf(char c) {
    if (c >= '0' && c <= '9') return RunKind::kDigits;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80) {
        return RunKind::kLetters;
    }
    return std::nullopt;
}

// The runs of digits and of letters in the first line of `text`.
std::vector<Run> RunsOf(std::string_view text) {
    text = text.substr(0, text.find('\n'));
    std::vector<Run> runs;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::optional<RunKind> kind = KindOf(text[start]);
        if (!kind) {
            ++start;
            continue;
        }
        std::size_t end = start + 1;
        while (end < text.size() && KindOf(text[end]) == kind) ++end;
        runs.push_back(Run{*kind, text.substr(start, end - start)});
        start = end;
    }
    return runs;
}

// The value of a run of 1 to `maximumDigits` digits; -1 for any other run.
int NumberOf(const Run& run, std::size_t maximumDigits) {
    if (run.kind != RunKind::kDigits || run.text.size() > maximumDigits) return -1;
    int value = 0;
    for (const char c : run.text) value = value * 10 + (c - '0');
    return value;
}

// Where year, month and day stand among the runs of a stamp.
struct Layout {
    std::size_t year = 0;
    std::size_t yearDigits = 0;
    std::size_t month = 0;
    std::vector<std::string_view> monthWords;  // January first; empty for months in digits
    std::size_t day = 0;
};

// The layout shared by the samples (one for each month, January first); none when they do not
// agree on one.
std::optional<Layout> LearnLayout(const std::vector<std::vector<Run>>& samples) {
    std::size_t runs = samples.front().size();
    for (const auto& sample : samples) runs = std::min(runs, sample.size());
    auto everySample = [&samples](std::size_t index, auto holds) {
        for (std::size_t month = 0; month < samples.size(); ++month)
            if (!holds(samples[month][index], static_cast<int>(month) + 1)) return false;
        return true;
    };
    const std::string sampleYear = std::to_string(kSampleYear);
    Layout layout;
    bool haveYear = false;
    bool haveMonth = false;
    bool haveDay = false;
    for (std::size_t index = 0; index < runs; ++index) {
        if (!haveDay && everySample(index, [](const Run& run, int) { return NumberOf(run, 2) == kSampleDay; })) {
            layout.day = index;
            haveDay = true;
            continue;
        }
        for (const std::size_t digits : {std::size_t{4}, std::size_t{2}}) {
            const std::string_view written = std::string_view(sampleYear).substr(4 - digits);
            if (!haveYear && everySample(index, [written](const Run& run, int) { return run.text == written; })) {
                layout.year = index;
                layout.yearDigits = digits;
                haveYear = true;
            }
        }
        if ((haveYear && layout.year == index) || haveMonth) continue;
        if (everySample(index, [](const Run& run, int month) { return NumberOf(run, 2) == month; })) {
            layout.month = index;
            haveMonth = true;
        } else if (everySample(index, [](const Run& run, int) { return run.kind == RunKind::kLetters; })) {
            std::vector<std::string_view> words;
            for (const auto& sample : samples) words.push_back(sample[index].text);
            std::vector<std::string_view> distinct = words;
            std::sort(distinct.begin(), distinct.end());
            if (std::unique(distinct.begin(), distinct.end()) != distinct.end()) continue;  // weekday names repeat
            layout.month = index;
            layout.monthWords = std::move(words);
            haveMonth = true;
        }
    }
    if (!haveYear || !haveMonth || !haveDay) return std::nullopt;
    return layout;
}

// The start of the day of a stamp in `layout`; none when the runs do not fit it.
std::optional<std::int64_t> ReadByLayout(std::string_view text, const Layout& layout) {
    const std::vector<Run> runs = RunsOf(text);
    if (runs.size() <= std::max({layout.year, layout.month, layout.day})) return std::nullopt;

    const Run& yearRun = runs[layout.year];
    int year = NumberOf(yearRun, layout.yearDigits);
    if (year < 0 || yearRun.text.size() != layout.yearDigits) return std::nullopt;
    if (layout.yearDigits == 2) year += year < kTwoDigitYearPivot ? 2000 : 1900;

    int month = -1;
    if (layout.monthWords.empty()) {
        month = NumberOf(runs[layout.month], 2);
    } else {
        const auto found = std::find(layout.monthWords.begin(), layout.monthWords.end(), runs[layout.month].text);
        if (found != layout.monthWords.end()) month = static_cast<int>(found - layout.monthWords.begin()) + 1;
    }
    const int day = NumberOf(runs[layout.day], 2);
    if (month < 1 || month > kMonths || day < 1 || day > 31) return std::nullopt;

    const std::int64_t time = MakeTime(false, year, month, day, 0, 0, 0);
    if (time == -1) return std::nullopt;
    return DayOf(time);
}

}  // namespace

std::int64_t FWReadStampDay(std::string_view fileStart, const FWStampMaker& stamp, const FWStringConverter& converter,
                            std::string_view order) {
    std::vector<std::string> samples;
    bool plainReadsSamples = true;
    for (int month = 1; month <= kMonths; ++month) {
        const std::int64_t time = MakeTime(false, kSampleYear, month, kSampleDay, 13, 47, 58);
        samples.push_back(stamp(time));
        if (PlainReading(samples.back(), converter, order) != DayOf(time)) plainReadsSamples = false;
    }
    if (plainReadsSamples) return PlainReading(fileStart, converter, order);

    std::vector<std::vector<Run>> sampleRuns;
    for (const std::string& sample : samples) sampleRuns.push_back(RunsOf(sample));
    if (const std::optional<Layout> layout = LearnLayout(sampleRuns)) {
        if (const std::optional<std::int64_t> day = ReadByLayout(fileStart, *layout)) return *day;
    }
    return PlainReading(fileStart, converter, order);
}
