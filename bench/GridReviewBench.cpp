// What the grid asks while a list is reviewed, on generated lists of 100k and 1M rows: the rows
// sorted by a column (a click on its title), a search through every cell that finds nothing,
// and the first duplicate's reason (the first records of the content keys and the records'
// lines, found once per list).
#include "bench/ListGenerator.h"
#include "engine/RowSearch.h"
#include "engine/RowSort.h"
#include "engine/StatusReasons.h"
#include "engine/ValidatorAddressList.h"

#include <benchmark/benchmark.h>

namespace {

// Sorting the whole list by a column: 1 Address 1, 3 Postal Code, 4 City, 0 Result (all alike
// but a few); descending in the second argument.
void SortRows(benchmark::State& state) {
    ValidatorAddressList list;
    list.Load(GeneratedListFile(static_cast<std::size_t>(state.range(0))));
    const auto column = static_cast<std::size_t>(state.range(1));
    for (auto _ : state) benchmark::DoNotOptimize(SortedRows(list, column, false).data());
}
BENCHMARK(SortRows)
    ->ArgsProduct({{100000, 1000000}, {1, 3, 4, 0}})
    ->ArgNames({"rows", "column"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// Find through every cell of every row for a text that no cell holds.
void FindNothing(benchmark::State& state) {
    ValidatorAddressList list;
    list.Load(GeneratedListFile(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(FindCell(list, {}, 0, "Ogdenville-Nowhere").has_value());
}
BENCHMARK(FindNothing)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The reason of the last duplicate on a fresh set of reasons: what the first selected
// duplicate costs.
void FirstDuplicateReason(benchmark::State& state) {
    ValidatorAddressList list;
    list.Load(GeneratedListFile(static_cast<std::size_t>(state.range(0))));
    list.ShowDuplicates();
    const std::size_t record = *list.GetRecordIndex(list.GetRowCount() - 1);
    for (auto _ : state) {
        StatusReasons reasons(list);
        benchmark::DoNotOptimize(reasons.Explain(record).data());
    }
}
BENCHMARK(FirstDuplicateReason)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
