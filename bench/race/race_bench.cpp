// The game's own work per race frame and per race set-up, on the headless kit (no drawing, no
// waiting: the pacer's sleeps only move the scripted clock) with the sample assets.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "frame/race_handover.h"
#include "kit/core/base/call_log.h"
#include "kit/headless.h"
#include "kit/kit.h"
#include "race/race_frame.h"
#include "race/race_state.h"
#include "tests/support/race_harness.h"

namespace {

void StartQuietKit() {
  StartTestKit();
  // The call record is for tests; the real back end keeps none.
  kit::EnableCallLog(false);
}

// A VS BATTLE race on each course with the throttle held and the steering swinging, frame by frame.
// Only frames of a race still being decided are timed: once it is over, a fresh race is set up
// outside the timing.
void BM_RaceFrame(benchmark::State& state) {
  StartQuietKit();
  RaceChoice choice;
  choice.course = static_cast<int>(state.range(0));
  StartTestRace(choice);
  HeadlessSetKey(KEY_INPUT_X, true);
  int frame = 0;
  int races = 1;
  for (auto _ : state) {
    if (RaceState.raceOver) {
      state.PauseTiming();
      ReleaseRace();
      StartTestRace(choice);
      frame = 0;
      ++races;
      state.ResumeTiming();
    }
    HeadlessSetKey(KEY_INPUT_LEFT, frame % 240 < 60);
    HeadlessSetKey(KEY_INPUT_RIGHT, frame % 240 >= 120 && frame % 240 < 180);
    RunRaceFrames(1);
    ++frame;
  }
  state.counters["races"] = races;
  StopTestKit();
}
BENCHMARK(BM_RaceFrame)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// Loading a race (cars, course, sky, sounds, display) and freeing it again.
void BM_RaceSetUpAndRelease(benchmark::State& state) {
  StartQuietKit();
  RaceChoice choice;
  choice.course = static_cast<int>(state.range(0));
  for (auto _ : state) {
    StartTestRace(choice);
    ReleaseRace();
  }
  StopTestKit();
}
BENCHMARK(BM_RaceSetUpAndRelease)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (chdir(VELTRANE_GAME_DIR) != 0) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
