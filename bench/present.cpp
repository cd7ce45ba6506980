// The cost of one frame of the game's empty screen (clear, present) beside a
// bare SDL2/OpenGL clear-and-swap loop in the same window size, with the
// back buffer drawn straight into the window and, as before, through a
// texture of its own blitted flipped into the window. Each iteration is one
// frame, finished on the GPU (glFinish), and CPU time is the whole
// process's, so software rendering on its own threads is counted.
// Run it under a real X server (Xvfb) or SDL's offscreen driver.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/app/folders.h"
#include "engine/app/shell.h"
#include "engine/math/random.h"
#include "engine/render/device.h"
#include "engine/render/draw.h"
#include "platform/d3d8/d3d8_test.h"

namespace {

void BM_BareClearAndSwap(benchmark::State& state) {
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_Window* window = SDL_CreateWindow("bare", 0, 0, 800, 600, SDL_WINDOW_OPENGL);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    state.SkipWithError("no OpenGL window");
    if (window) SDL_DestroyWindow(window);
    return;
  }
  SDL_GL_SetSwapInterval(0);
  for (auto _ : state) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    glFinish();
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
}

// The shell's black frame on the device, on one present path.
void PresentFrames(benchmark::State& state, bool throughTexture) {
  setenv("GLIMMER_MESSAGEBOX", "stderr", 1);
  g_Fullscreen = 0;
  BuildSqrtTable();
  if (!CreateMainWindow() || !InitDirect3D(g_Window)) {
    state.SkipWithError("no device");
    return;
  }
  ShowWindow(g_Window, SW_SHOW);
  SetupProjection();
  PresentThroughTextureForTest(g_Device, throughTexture);
  for (auto _ : state) {
    BeginRender();
    ClearTarget(0);
    EndRender();
    PresentFrame();
    glFinish();
  }
  ShutdownApp();
  g_Device = nullptr;
  g_Direct3D = nullptr;
  g_Window = nullptr;
}

void BM_PresentInWindow(benchmark::State& state) { PresentFrames(state, false); }
void BM_PresentThroughTexture(benchmark::State& state) { PresentFrames(state, true); }

BENCHMARK(BM_BareClearAndSwap)->Unit(benchmark::kMicrosecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_PresentInWindow)->Unit(benchmark::kMicrosecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_PresentThroughTexture)->Unit(benchmark::kMicrosecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
