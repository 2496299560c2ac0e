// The race's head-up display set-up: loading its pictures from the generated game folder, timed up
// to the return of the last load, up to the first race frame's pictures being ready, and up to every
// picture being ready.
#include <benchmark/benchmark.h>

#include <string>

#include "kit/core/image/images.h"
#include "kit/kit.h"

namespace {

const char* const kHudImages[] = {"meter1.png",   "TIME.png",    "EXTENTION.png", "lapstogo.png", "finallap.png",
                                  "FINISH!.png",  "TIME IS UP.png", "YOU WIN.png", "YOU LOSE.png", "RESULT.png",
                                  "RESULTback.png", "GAME OVER.png", "beginnermap.png"};
constexpr int kCount = sizeof kHudImages / sizeof kHudImages[0];
// The meter, the time and the course map are drawn from the first race frame on.
const int kFirstFrame[] = {0, 1, kCount - 1};

void LoadAll(int* handles) {
  for (int i = 0; i < kCount; ++i) {
    handles[i] = LoadGraph((std::string(VELTRANE_GAME_DIR) + "/Graph/" + kHudImages[i]).c_str());
  }
}

// ready: how many of the handles (in kFirstFrame order, then all) to wait for after loading.
template <int kReady>
void BM_LoadHudImages(benchmark::State& state) {
  int handles[kCount];
  for (auto _ : state) {
    LoadAll(handles);
    if (kReady == 3) {
      for (int i : kFirstFrame) benchmark::DoNotOptimize(kit::GetImagePixels(handles[i]));
    } else if (kReady == kCount) {
      for (int handle : handles) benchmark::DoNotOptimize(kit::GetImagePixels(handle));
    }
    state.PauseTiming();
    if (handles[0] < 0) state.SkipWithError("the sample assets are missing");
    InitGraph();
    state.ResumeTiming();
  }
}
BENCHMARK_TEMPLATE(BM_LoadHudImages, 0)->Name("LoadHudImages/returned")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_LoadHudImages, 3)->Name("LoadHudImages/first_frame_ready")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_LoadHudImages, kCount)->Name("LoadHudImages/all_ready")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
