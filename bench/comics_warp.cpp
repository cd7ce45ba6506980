// The cost of one frame's portrait warp grid (one iteration): 961 points
// into 5400 vertices, rebuilt on the processor every frame the warp shows.
#include <benchmark/benchmark.h>

#include "engine/app/shell.h"
#include "engine/math/random.h"
#include "game/comics/portrait_warp.h"

namespace {

void WarpGrid(benchmark::State& state) {
  BuildSqrtTable();
  SetWarpMode((int32_t)state.range(0));
  g_FrameTimeMs = 0;
  g_WarpTimer = 1;  // past the start: the wave keeps its parameters
  for (auto _ : state) {
    UpdateWarpGrid();
    benchmark::DoNotOptimize(g_WarpGrid[0]);
  }
}

BENCHMARK(WarpGrid)->Arg(WarpFlat)->Arg(WarpRippleIn)->Arg(WarpWaveIn);

}  // namespace

BENCHMARK_MAIN();
