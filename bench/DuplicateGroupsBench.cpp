// Near-duplicate grouping alone, on the records of generated lists of 100k and 1M rows, on
// one thread and on the machine's cores; the load is outside the timing.
#include "bench/ListGenerator.h"
#include "engine/DuplicateGroups.h"
#include "engine/ValidatorAddressList.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

void GroupDuplicates(benchmark::State& state) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    const auto path = std::filesystem::temp_directory_path() / ("corvanel-bench-" + std::to_string(rows) + ".csv");
    ValidatorAddressList list;
    list.Load(WriteGeneratedList(path.string(), rows));
    const auto threads = static_cast<unsigned>(state.range(1));
    for (auto _ : state) {
        const DuplicateGroups groups = FindDuplicateGroups(list.GetAddresses(), threads);
        benchmark::DoNotOptimize(groups.group.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(rows));
}
BENCHMARK(GroupDuplicates)
    ->ArgsProduct({{100000, 1000000}, {1, 0}})
    ->ArgNames({"rows", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
