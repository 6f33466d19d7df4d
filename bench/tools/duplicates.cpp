// Runs near-duplicate grouping for bench/measure-duplicates.py:
//   corvanel_duplicates records THREADS < RECORDS.tsv
//     reads tab-separated records "id, street line, second line, postal code, town, state,
//     country" and then any other cells of the line (names, dates, customer numbers), one a
//     line, and writes "id, group's first id, match, reason" for each. The other cells are
//     used as evidence when at least one record has some.
//   corvanel_duplicates list FILE THREADS
//     loads a list file as the program does and prints the seconds of the load and of the
//     grouping alone, and the number of groups and near copies.
#include "engine/DuplicateGroups.h"
#include "engine/ValidatorAddress.h"
#include "engine/ValidatorAddressList.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <sys/resource.h>
#include <string>
#include <vector>

namespace {

constexpr std::array<std::string_view, 4> kMatchNames = {"none", "first", "exact", "near"};

std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

int GroupRecords(unsigned threads) {
    const std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    std::vector<std::string_view> ids;
    std::vector<ValidatorAddress> records;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::vector<std::string_view> fields = SplitTabs(std::string_view(text).substr(start, end - start));
        start = end + 1;
        if (fields.size() < 7) continue;
        ids.push_back(fields[0]);
        records.emplace_back().Set("i", fields[1], fields[2], fields[3], fields[4], fields[5], fields[6], "", text);
    }
    const DuplicateGroups groups = FindDuplicateGroups(records, threads);
    for (std::size_t record = 0; record < records.size(); ++record)
        std::cout << ids[record] << '\t' << ids[groups.group[record]] << '\t'
                  << kMatchNames[static_cast<std::size_t>(groups.match[record])] << '\t' << groups.Reason(record) << '\n';
    return 0;
}

/// The processor time of all threads of the process so far (the machines are shared, so
/// wall time alone says little).
double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int GroupList(const std::string& path, unsigned threads) {
    const auto loadStart = std::chrono::steady_clock::now();
    ValidatorAddressList list;
    list.Load(path);
    const double loadSeconds = SecondsSince(loadStart);
    const double loadProcessor = ProcessorSeconds();
    const auto groupStart = std::chrono::steady_clock::now();
    const DuplicateGroups groups = FindDuplicateGroups(list.GetAddresses(), threads);
    const double groupSeconds = SecondsSince(groupStart);
    const double groupProcessor = ProcessorSeconds() - loadProcessor;
    const auto nearCopies = std::count(groups.match.begin(), groups.match.end(), DuplicateMatch::Near);
    std::cout << "records " << list.GetAddresses().size() << "\nload_seconds " << loadSeconds << "\nload_cpu_seconds "
              << loadProcessor << "\ngroup_seconds " << groupSeconds << "\ngroup_cpu_seconds " << groupProcessor << "\ngroups " << groups.GroupCount() << "\nnear_copies " << nearCopies << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 2 && args[0] == "records") return GroupRecords(static_cast<unsigned>(std::stoul(args[1])));
        if (args.size() == 3 && args[0] == "list") return GroupList(args[1], static_cast<unsigned>(std::stoul(args[2])));
    } catch (const std::exception& error) {
        std::cerr << "corvanel_duplicates: " << error.what() << '\n';
        return 1;
    }
    std::cerr << "usage: corvanel_duplicates records THREADS < RECORDS.tsv | corvanel_duplicates list FILE THREADS\n";
    return 2;
}
