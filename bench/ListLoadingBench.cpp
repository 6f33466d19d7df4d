// Loading and view switching of the list model on generated lists of 100k and 1M rows.
#include "bench/ListGenerator.h"
#include "engine/ValidatorAddressList.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// Detect, parse, report and the first view, as a load in the program does them.
void LoadList(benchmark::State& state) {
    const std::string path = GeneratedListFile(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        ValidatorAddressList list;
        list.Load(path);
        benchmark::DoNotOptimize(list.GetViewText().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(LoadList)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);

// One view switch after the list is loaded, as the grid needs it: the visible rows and the
// check that the file still holds the loaded bytes.
void SwitchView(benchmark::State& state) {
    const std::string path = GeneratedListFile(static_cast<std::size_t>(state.range(0)));
    const auto view = static_cast<ValidatorView>(state.range(1));
    ValidatorAddressList list;
    list.Load(path);
    for (auto _ : state) {
        list.Show(view);
        benchmark::DoNotOptimize(list.GetRowCount());
        state.PauseTiming();
        list.ShowDuplicates();  // start each switch from another view
        state.ResumeTiming();
    }
}
BENCHMARK(SwitchView)
    ->ArgsProduct({{100000, 1000000}, {0, 1, 2, 3}})
    ->ArgNames({"rows", "view"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The export text of a view, as saving it needs it (after the view switch).
void ExportView(benchmark::State& state) {
    const std::string path = GeneratedListFile(static_cast<std::size_t>(state.range(0)));
    const auto view = static_cast<ValidatorView>(state.range(1));
    ValidatorAddressList list;
    list.Load(path);
    for (auto _ : state) {
        state.PauseTiming();
        list.Show(view);
        state.ResumeTiming();
        benchmark::DoNotOptimize(list.GetViewText().data());
    }
}
BENCHMARK(ExportView)
    ->ArgsProduct({{1000000}, {0, 3}})
    ->ArgNames({"rows", "view"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
