/*
 * Resets every race record to a fresh race for a given mode and course, loads the race sounds and
 * the head-up display, then empties the headless call record so a test sees only the calls of the
 * frame it draws next. The helpers read that record back: they filter calls by op name, turn text
 * and stretched-image draws into values that compare with ==, and print them readably in gtest
 * failure messages.
 */
#include "tests/race/hud_fixture.h"

#include "race/course_setup.h"
#include "race/engine_gearbox.h"
#include "race/frame_pacer.h"
#include "race/laps.h"
#include "race/meter_map.h"
#include "race/player_car_setup.h"
#include "race/race_camera.h"
#include "race/race_clocks.h"
#include "race/race_sound.h"
#include "race/race_state.h"
#include "race/rival_car_setup.h"
#include "records/key_counts.h"
#include "tests/support/race_harness.h"

std::ostream& operator<<(std::ostream& out, const DrawnText& text) {
  // The colour is printed in hex, and std::dec is restored afterwards so the font and any later
  // output go out in decimal again.
  return out << '"' << text.text << "\" at (" << text.x << ", " << text.y << ") colour " << std::hex << text.colour
             << std::dec << " font " << text.font;
}

std::ostream& operator<<(std::ostream& out, const DrawnImage& image) {
  return out << "image " << image.image << " into (" << image.x1 << ", " << image.y1 << ")-(" << image.x2 << ", "
             << image.y2 << ")";
}

void HudTest::SetUp() { StartTestKit(); }

void HudTest::TearDown() { StopTestKit(); }

void HudTest::LoadRace(int mode, int course) {
  const int laps[3] = {5, 4, 2};
  RaceState = RaceStateRecord{};
  RaceState.mode = mode;
  CourseInfo = CourseInfoRecord{};
  CourseInfo.course = course;
  // The lap count repeats in groups of three courses: for course 4, 4 % 3 = 1 gives 4 laps.
  CourseInfo.laps = laps[course % 3];
  CourseInfo.timeBudget = 50;
  PlayerLap = LapState{};
  RivalCar = RivalCarRecord{};
  DriveState = DriveStateRecord{};
  CarSpec = CarSpecRecord{};
  RaceCamera = RaceCameraRecord{};
  RaceClock = RaceClockRecord{};
  FramePacer = FramePacerRecord{};
  // Zeroing the hold counts keeps a key held in an earlier test from reading as held here.
  for (uint32_t& count : KeyHoldCounts) count = 0;
  RaceSounds.musicTrack = 0;
  LoadRaceSounds();
  LoadRaceHud();
  // Cleared last, so calls made while loading the sounds and the display do not show up among the
  // frame's calls.
  HeadlessClearCalls();
}

std::vector<kit::KitCall> CallsOf(const std::string& op) {
  std::vector<kit::KitCall> calls;
  for (const kit::KitCall& call : HeadlessCalls()) {
    if (call.op == op) calls.push_back(call);
  }
  return calls;
}

std::vector<DrawnText> DrawnTexts() {
  std::vector<DrawnText> texts;
  for (const kit::KitCall& call : HeadlessCalls()) {
    if (call.op == "DrawFormatString" || call.op == "DrawFormatStringToHandle") {
      // Both text ops record their position in i[0] and i[1], and the handle is kept as the font.
      texts.push_back({call.text, call.i[0], call.i[1], call.colour, call.handle});
    }
  }
  return texts;
}

std::vector<DrawnImage> DrawnImages() {
  std::vector<DrawnImage> images;
  for (const kit::KitCall& call : CallsOf("DrawExtendGraph")) {
    // i[0] to i[3] hold the two corners of the rectangle the image is stretched into.
    images.push_back({call.handle, call.i[0], call.i[1], call.i[2], call.i[3]});
  }
  return images;
}

std::vector<std::string> TextsOnly() {
  std::vector<std::string> texts;
  for (const DrawnText& text : DrawnTexts()) texts.push_back(text.text);
  return texts;
}

void HoldKey(int keyCode, unsigned frames) { KeyHoldCounts[keyCode] = frames; }
