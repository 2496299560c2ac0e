// Each menu pass starts afresh: start values, the menu's assets and the view of the preview cars.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "frontend/front_end_setup.h"
#include "frontend/front_end_state.h"
#include "frontend/preview_carousel.h"
#include "kit/headless.h"
#include "kit/kit.h"
#include "records/race_settings.h"
#include "records/save_data.h"
#include "tests/frontend/menu_driver.h"
#include "tests/support/race_harness.h"

namespace {

// Each test starts its own kit through StartTestKit or StartMenu, and the fixture only stops it
// afterwards.
class FrontEndSetupTest : public ::testing::Test {
 protected:
  void TearDown() override { StopTestKit(); }
};

TEST_F(FrontEndSetupTest, EveryPassStartsAtTheTitleWithTheStartChoices) {
  // StartMenu lets the save record be changed before the first InitFrontEnd runs. Here the
  // record's computer-car level starts at 6.
  StartMenu([] { SaveData.comLevel = 6; });
  // A pass that went all the way, with every choice changed on the way.
  PressAndSettle({{KEY_INPUT_RETURN}, {KEY_INPUT_DOWN}, {KEY_INPUT_X}, {KEY_INPUT_RIGHT}, {KEY_INPUT_A},
                  {KEY_INPUT_X}, {KEY_INPUT_RIGHT}, {KEY_INPUT_X}, {KEY_INPUT_RIGHT}, {KEY_INPUT_X},
                  {KEY_INPUT_RIGHT}, {KEY_INPUT_X}, {KEY_INPUT_RIGHT}});
  // The thirteen chords walk from the title to the transmission screen and change choices along
  // the way, so nearly every field is away from its start value before the reset.
  ASSERT_EQ(CurrentScreen(), "transmission");

  // The race just run raised the computer-car level to 3.
  SaveData.comLevel = 3;
  // InitFrontEnd is called again on the running kit, as the next menu pass would call it.
  InitFrontEnd();

  const RaceSettingsRecord& r = RaceSettings;
  EXPECT_EQ(r.mode, GAME_MODE_VS_BATTLE);
  EXPECT_EQ(r.course, 0);
  EXPECT_EQ(r.musicChoice, 0);
  // The level follows the save record as it stands now: 3, not the 6 from the start or any level
  // chosen during the pass.
  EXPECT_EQ(r.comLevel, 3);
  EXPECT_EQ(r.handlingType, HANDLING_BALANCE);
  EXPECT_EQ(r.carSlot, 0);
  EXPECT_EQ(r.tuned, 0);
  EXPECT_EQ(r.colour, 0);
  EXPECT_EQ(r.transmission, 0);

  const FrontEndStateRecord& s = FrontEndState;
  // Each pair holds a field's value after the reset and its expected start value, and the loop
  // below compares every pair.
  const int starts[][2] = {{s.tickerX, 640},        {s.titleScreen, 1},       {s.modeScreen, 0},
                           {s.courseScreen, 0},     {s.carScreen, 0},         {s.colourScreen, 0},
                           {s.transmissionScreen, 0}, {s.modePanelStep, 30},  {s.courseScroll, 640},
                           {s.typeBoxOffset, 250},  {s.typeSpread, 0},        {s.carouselOffset, 120},
                           {s.colourDelay, 480},    {s.atLabelX, 420},        {s.mtLabelX, 120},
                           {s.transmissionBoxX, 350}, {s.startFlag, 0}};
  for (const auto& start : starts) EXPECT_EQ(start[0], start[1]);
  EXPECT_EQ(s.cameraEye.x, 0.0f);
  EXPECT_EQ(s.cameraEye.y, 0.0f);
  EXPECT_EQ(s.cameraEye.z, -250.0f);
  for (const PreviewSlot& slot : PreviewSlots) {
    EXPECT_EQ(slot.heading.x, 0.0f);
    EXPECT_EQ(slot.heading.z, -1.0f);
  }
  // CurrentScreen checks the later screens first. It reads "title" only because every later screen
  // flag and the start flag are back at 0.
  EXPECT_EQ(CurrentScreen(), "title");
}

TEST_F(FrontEndSetupTest, LoadsTheMenuAssetsAndPlaysAndDrawsNothing) {
  StartTestKit();
  // The setup calls from StartTestKit are cleared, so the checks below see only what InitFrontEnd
  // records.
  HeadlessClearCalls();
  InitFrontEnd();

  const FrontEndStateRecord& s = FrontEndState;
  const int images[] = {s.titleImage,        s.courseMaps[0],     s.courseMaps[1],     s.courseMaps[2],
                        s.menuBackImage,     s.modePanelImage,    s.courseBacks[0],    s.courseBacks[1],
                        s.courseBacks[2],    s.courseLogos[0],    s.courseLogos[1],    s.courseLogos[2],
                        s.typeLogos[0],      s.typeLogos[1],      s.typeLogos[2],      s.typePictures[0],
                        s.typePictures[1],   s.typePictures[2],   s.selectBoxImage,    s.courseBacksAlt[0],
                        s.courseBacksAlt[1], s.courseBacksAlt[2]};
  // Every file name matches a sample asset.
  for (int image : images) EXPECT_GT(image, 0);
  // Twenty-two distinct handles from twenty-two loads mean every image has its own load, and no
  // two fields share a handle.
  EXPECT_EQ(std::set<int>(std::begin(images), std::end(images)).size(), 22u);
  EXPECT_EQ(CountKitCalls("LoadGraph"), 22);

  // Holds the first four font sizes in creation order. n stops at 4, so the check below only
  // requires at least four fonts.
  int sizes[4] = {};
  int n = 0;
  for (const kit::KitCall& call : HeadlessCalls()) {
    if (call.op != "CreateFontToHandle") continue;
    // i[2] holds the font type, and every font created here must use the edge type.
    EXPECT_EQ(call.i[2], DX_FONTTYPE_EDGE);
    if (n < 4) sizes[n++] = call.i[0];
  }
  EXPECT_EQ(n, 4);
  EXPECT_EQ(sizes[0], 40);
  EXPECT_EQ(sizes[1], 20);
  EXPECT_EQ(sizes[2], 100);
  EXPECT_EQ(sizes[3], 12);
  for (int font : {s.headerFont, s.menuFont, s.bigFont, s.infoFont}) EXPECT_GT(font, 0);

  EXPECT_GT(s.titleMusic, 0);
  // A result of 0 means the title music is loaded but not playing, which matches the zero
  // PlaySoundMem calls.
  EXPECT_EQ(CheckSoundMem(s.titleMusic), 0);
  EXPECT_EQ(CountKitCalls("PlaySoundMem"), 0);
  EXPECT_EQ(CountKitCalls("DrawExtendGraph"), 0);
  EXPECT_EQ(CountKitCalls("DrawFormatStringToHandle"), 0);

  // The preview's view: near and far planes 1 and 800, the light straight down, and no fog of its
  // own, so the last race's fog stays.
  EXPECT_EQ(CountKitCalls("SetFogEnable"), 0);
  // Every near/far and light-direction call is checked, not just the first. f[1] is the y part of
  // the light direction.
  for (const kit::KitCall& call : HeadlessCalls()) {
    if (call.op == "SetCameraNearFar") {
      EXPECT_EQ(call.f[0], 1.0f);
      EXPECT_EQ(call.f[1], 800.0f);
    }
    if (call.op == "SetLightDirection") {
      EXPECT_EQ(call.f[1], -1.0f);
    }
  }
}

// Pairs each image field with the file name of its load, so a handle stored in the wrong field
// fails the test.
TEST_F(FrontEndSetupTest, EachMenuImageComesFromItsFileInLoadOrder) {
  StartTestKit();
  HeadlessClearCalls();
  InitFrontEnd();

  const FrontEndStateRecord& s = FrontEndState;
  const std::vector<std::pair<int, std::string>> expected = {
      {s.titleImage, "Graph\\TITTLE VELTRANE.png"},
      {s.courseMaps[0], "Graph\\beginnermap2.png"},
      {s.courseMaps[1], "Graph\\advancemap2.png"},
      {s.courseMaps[2], "Graph\\expertmap2.png"},
      {s.menuBackImage, "Graph\\VELTRANEback.png"},
      {s.modePanelImage, "Graph\\TITTLEback.png"},
      {s.courseBacks[0], "Graph\\beginnerback.png"},
      {s.courseBacks[1], "Graph\\advancedback.png"},
      {s.courseBacks[2], "Graph\\expertback.png"},
      {s.courseLogos[0], "Graph\\beginnerlogo.png"},
      {s.courseLogos[1], "Graph\\advancelogo.png"},
      {s.courseLogos[2], "Graph\\expertlogo.png"},
      {s.typeLogos[0], "Graph\\mildlogo.png"},
      {s.typeLogos[1], "Graph\\balancelogo.png"},
      {s.typeLogos[2], "Graph\\dynamiclogo.png"},
      {s.typePictures[0], "Graph\\mild.png"},
      {s.typePictures[1], "Graph\\balance.png"},
      {s.typePictures[2], "Graph\\dynamic.png"},
      {s.selectBoxImage, "Graph\\typebox.png"},
      {s.courseBacksAlt[0], "Graph\\beginnerback2.png"},
      {s.courseBacksAlt[1], "Graph\\advancedback2.png"},
      {s.courseBacksAlt[2], "Graph\\expertback2.png"},
  };
  std::vector<std::pair<int, std::string>> loaded;
  for (const kit::KitCall& call : HeadlessCalls()) {
    if (call.op != "LoadGraph") continue;
    loaded.emplace_back(call.handle, call.text);
    // The file name is streamed into the message so that a failing load shows which file it was.
    EXPECT_EQ(call.i[0], FALSE) << call.text;
  }
  // Comparing the whole vectors checks handles, names, count and order together. A missing, extra
  // or reordered load fails.
  EXPECT_EQ(loaded, expected);
}

}  // namespace
