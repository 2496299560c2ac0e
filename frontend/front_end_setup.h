// The menu's own state and its set-up for each pass.
#pragma once

#include "kit/kit_math.h"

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

extern FrontEndStateRecord FrontEndState;

// A picture of the menus and the field its handle goes to.
struct MenuImageFile {
  int* handle;
  const char* file;
};

// The menus' pictures as InitFrontEnd loads them, in their order, and the title music.
constexpr int MenuImageCount = 22;
extern const MenuImageFile MenuImages[MenuImageCount];
constexpr const char* TitleMusicFile = "Sound\\17 Next Road.ogg";

void InitFrontEnd();
