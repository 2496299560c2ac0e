#include "race/start_countdown.h"

#include "kit/kit.h"
#include "race/laps.h"
#include "race/meter_map.h"
#include "race/race_camera.h"
#include "race/race_clocks.h"
#include "race/race_sound.h"
#include "race/race_state.h"

namespace {

struct CountdownDigit {
  int from;  // ms since the hand-over
  const char* text;
  int red, green, blue;
};

// Each second's number reddens towards GO.
const CountdownDigit CountdownDigits[3] = {
    {1000, "3", 250, 250, 250},
    {2000, "2", 250, 150, 150},
    {3000, "1", 250, 50, 50},
};

}  // namespace

// Timed by the intro camera's clock alone, which stays 0 through the fly-around.
void UpdateStartCountdown() {
  const int t = RaceCamera.introClock;
  const bool beforeStart =
      RaceState.raceRunning == 0 && PlayerLap.lapCount < 1 && RaceState.raceOutPhase == RACE_OUT_NONE;
  if (beforeStart) {
    // Restarted every frame until 1000 ms, so the copies of the last frames are the ones heard.
    if (t < 1000) PlaySoundMem(RaceSounds.countdown, DX_PLAYTYPE_BACK, TRUE);
    for (const CountdownDigit& digit : CountdownDigits) {
      if (t >= digit.from && t < digit.from + 1000) {
        DrawFormatStringToHandle(310, 200, GetColor(digit.red, digit.green, digit.blue), HudAssets.font60Edge, "%s",
                                 digit.text);
      }
    }
    if (t > 4000) {
      RaceClock.raceStart = GetNowCount();
      RaceState.raceRunning = 1;
      RaceState.startHold = 0;
      PlaySoundMem(RaceSounds.go, DX_PLAYTYPE_BACK, TRUE);
    }
  }
  if (t >= 4000 && t <= 5999) DrawFormatStringToHandle(290, 200, GetColor(255, 0, 0), HudAssets.font60Edge, "GO!");
}
