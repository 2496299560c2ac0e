// The player's choices for the race and the menu's own state, and their set-up for each pass.
#pragma once

#include "kit/kit_math.h"

enum GameMode { GAME_MODE_VS_BATTLE = 0, GAME_MODE_TIME_ATTACK = 1, GAME_MODE_EXIT = 2 };

// The front end's numbering of the handling types.
enum HandlingType { HANDLING_MILD = 0, HANDLING_BALANCE = 1, HANDLING_DYNAMIC = 2 };

struct RaceSettingsRecord {
  int mode;            // GameMode
  int course;          // CourseIndex 0..5
  int musicChoice;     // 0 the course's default, 1..6 a track
  int comLevel;        // 1..SaveData.comLevel
  int handlingType;    // HandlingType
  int carSlot;         // position in the type's car list
  int tuned;           // 0 standard body, 1 tuned
  int colour;          // 0..9
  int transmission;    // 0 automatic, 1 manual
};

struct FrontEndStateRecord {
  int tickerX;
  int titleScreen;
  int modeScreen;
  int courseScreen;
  int carScreen;
  int colourScreen;
  int transmissionScreen;
  int modePanelStep;
  int courseScroll;
  int typeBoxOffset;
  int typeSpread;
  int carouselOffset;
  int colourDelay;
  int atLabelX;
  int mtLabelX;
  int transmissionBoxX;
  int startFlag;
  int titleMusic;
  int titleImage;
  int courseMaps[3];
  int menuBackImage;
  int modePanelImage;
  int courseBacks[3];
  int courseLogos[3];
  int typeLogos[3];
  int typePictures[3];
  int selectBoxImage;
  int courseBacksAlt[3];
  int headerFont;
  int menuFont;
  int bigFont;
  int infoFont;
  VECTOR cameraEye;
};

extern RaceSettingsRecord RaceSettings;
extern FrontEndStateRecord FrontEndState;

void InitFrontEnd();
