/*
 * Puts the menu into its starting state for a pass. InitFrontEnd sets the view and light the
 * preview cars are drawn in, and points every preview car down -z. It then resets the screen flags
 * and animation positions, creates four fonts, and fills FrontEndState with the pictures and the
 * title music. Last it resets the race choices. MenuImages pairs each picture file with the
 * address of the field its handle goes to, so one loop fills all 22 handles.
 */
#include "frontend/front_end_setup.h"
#include "records/race_settings.h"

#include "frontend/front_end_state.h"
#include "frontend/preview_carousel.h"
#include "kit/kit.h"
#include "records/save_data.h"

// The file names are the files' own, odd spellings included.
const MenuImageFile MenuImages[] = {
    {&FrontEndState.titleImage, "Graph\\TITTLE VELTRANE.png"},
    {&FrontEndState.courseMaps[0], "Graph\\beginnermap2.png"},
    {&FrontEndState.courseMaps[1], "Graph\\advancemap2.png"},
    {&FrontEndState.courseMaps[2], "Graph\\expertmap2.png"},
    {&FrontEndState.menuBackImage, "Graph\\VELTRANEback.png"},
    {&FrontEndState.modePanelImage, "Graph\\TITTLEback.png"},
    {&FrontEndState.courseBacks[0], "Graph\\beginnerback.png"},
    {&FrontEndState.courseBacks[1], "Graph\\advancedback.png"},
    {&FrontEndState.courseBacks[2], "Graph\\expertback.png"},
    {&FrontEndState.courseLogos[0], "Graph\\beginnerlogo.png"},
    {&FrontEndState.courseLogos[1], "Graph\\advancelogo.png"},
    {&FrontEndState.courseLogos[2], "Graph\\expertlogo.png"},
    {&FrontEndState.typeLogos[0], "Graph\\mildlogo.png"},
    {&FrontEndState.typeLogos[1], "Graph\\balancelogo.png"},
    {&FrontEndState.typeLogos[2], "Graph\\dynamiclogo.png"},
    {&FrontEndState.typePictures[0], "Graph\\mild.png"},
    {&FrontEndState.typePictures[1], "Graph\\balance.png"},
    {&FrontEndState.typePictures[2], "Graph\\dynamic.png"},
    {&FrontEndState.selectBoxImage, "Graph\\typebox.png"},
    {&FrontEndState.courseBacksAlt[0], "Graph\\beginnerback2.png"},
    {&FrontEndState.courseBacksAlt[1], "Graph\\advancedback2.png"},
    {&FrontEndState.courseBacksAlt[2], "Graph\\expertback2.png"},
};

namespace {

// The choices every pass starts from; only the computer-car level follows the save record.
void ResetRaceSettings() {
  // Starting from a fresh record drops every choice the last pass left, before the three set
  // below.
  RaceSettings = RaceSettingsRecord{};
  RaceSettings.mode = GAME_MODE_VS_BATTLE;
  RaceSettings.handlingType = HANDLING_BALANCE;
  // The level starts at the highest one the save allows; RunComLevelChoice never lets it rise
  // above this.
  RaceSettings.comLevel = SaveData.comLevel;
}

// Only the title screen starts on. The ticker and course backs start at x 640, just off the right
// edge of the 640-wide screen. The mode panel starts closed at step 30.
void ResetMenuState() {
  FrontEndState.tickerX = 640;
  FrontEndState.titleScreen = 1;
  FrontEndState.modeScreen = 0;
  FrontEndState.courseScreen = 0;
  FrontEndState.carScreen = 0;
  FrontEndState.colourScreen = 0;
  FrontEndState.transmissionScreen = 0;
  FrontEndState.modePanelStep = 30;
  FrontEndState.courseScroll = 640;
  FrontEndState.typeBoxOffset = 250;
  FrontEndState.typeSpread = 0;
  FrontEndState.carouselOffset = 120;
  FrontEndState.colourDelay = 480;
  FrontEndState.atLabelX = 420;
  FrontEndState.mtLabelX = 120;
  FrontEndState.transmissionBoxX = 350;
  // The program frame stays in the menu loop until the mode screen's EXIT sets this to 1.
  FrontEndState.startFlag = 0;
}

}  // namespace

void InitFrontEnd() {
  // The view the preview cars are drawn in; the fog of the last race is left as it is.
  SetDrawMode(DX_DRAWMODE_BILINEAR);
  // The cars stand at z 0 and the eye 250 units away, inside these near and far planes.
  SetCameraNearFar(1.0f, 800.0f);
  SetLightEnable(TRUE);
  SetLightDirection(VGet(0.0f, -1.0f, 0.0f));
  SetLightSpcColor(GetColorF(0.0f, 0.0f, 0.0f, 0.0f));

  // A heading of -z gives yaw π in TurnPreviewCars, so every car starts facing the menu camera.
  for (PreviewSlot& slot : PreviewSlots) slot.heading = VGet(0.0f, 0.0f, -1.0f);

  ResetMenuState();

  // Size and thickness differ by role: headers, entries, big numbers and small hints.
  FrontEndState.headerFont = CreateFontToHandle(nullptr, 40, 7, DX_FONTTYPE_EDGE);
  FrontEndState.menuFont = CreateFontToHandle(nullptr, 20, 6, DX_FONTTYPE_EDGE);
  FrontEndState.bigFont = CreateFontToHandle(nullptr, 100, 8, DX_FONTTYPE_EDGE);
  FrontEndState.infoFont = CreateFontToHandle(nullptr, 12, -1, DX_FONTTYPE_EDGE);

  // Each entry writes its handle through its pointer into FrontEndState. Adding a picture needs a
  // field and an entry, and the header's MenuImageCount must equal the number of entries.
  for (const MenuImageFile& image : MenuImages) *image.handle = LoadGraph(image.file, FALSE);

  // Loaded now, started by the course screen.
  FrontEndState.titleMusic = LoadSoundMem(TitleMusicFile, 3);
  // Loop position 0 makes the looping playback start over from the beginning of the track.
  SetLoopPosSoundMem(0, FrontEndState.titleMusic);
  ChangeVolumeSoundMem(100, FrontEndState.titleMusic);

  ResetRaceSettings();
  // The eye stands 250 units on the -z side of the cars' plane at z 0.
  FrontEndState.cameraEye = VGet(0.0f, 0.0f, -250.0f);
}
