// The menu's own state: which screens are on, where their animations stand, and the pictures,
// fonts and music the set-up loads for them.
#pragma once

#include "kit/kit_math.h"

// Every field is set by InitFrontEnd at the start of each pass; the screens then move them.
struct FrontEndStateRecord {
  int tickerX;             // x of the help ticker text
  int titleScreen;         // title screen on (0/1)
  int modeScreen;          // mode screen on (0/1)
  int courseScreen;        // 0 off, 1 course screen sliding in, 2 ready
  int carScreen;           // 0 off, 1 handling-type screen, 2 car screen sliding in, 3 ready
  int colourScreen;        // colour screen on (0/1)
  int transmissionScreen;  // transmission screen on (0/1)
  int modePanelStep;       // opening step of the mode panel, 30 down to 0
  int courseScroll;        // x of the beginner course's back; advance and expert follow 640 apart
  int typeBoxOffset;       // x offset of the selection box on the handling-type screen
  int typeSpread;          // spread of the three handling-type logos, 0 up to 200
  int carouselOffset;      // x of preview slot 0; slot k stands 360·k further right
  int colourDelay;         // counts down on the colour screen; its confirmation waits for 0
  int atLabelX;            // x of the "AT" label on the transmission screen
  int mtLabelX;            // x of the "MT" label on the transmission screen
  int transmissionBoxX;    // x of the selection box on the transmission screen
  int startFlag;           // 1: the program frame leaves the menu loop
  int titleMusic;          // sound handle, started by the course screen
  // Image handles.
  int titleImage;          // title and mode screens, full screen
  int courseMaps[3];       // course screen's map, by course group
  int menuBackImage;       // back of the course, type, car, colour and transmission screens
  int modePanelImage;      // the mode screen's opening panel
  int courseBacks[3];      // course backgrounds by course group
  int courseLogos[3];      // course names on the course screen
  int typeLogos[3];        // handling-type names on the type screen
  int typePictures[3];     // picture of the handling type under the cursor
  int selectBoxImage;      // selection box of the type and transmission screens
  int courseBacksAlt[3];   // course backgrounds once the alternate backgrounds are unlocked
  // Font handles.
  int headerFont;          // 40 px: the screen headers and "Laps"
  int menuFont;            // 20 px: menu entries, car names and descriptions
  int bigFont;             // 100 px: lap count, colour number, "AT" and "MT"
  int infoFont;            // 12 px: key hints, the computer-car level, the music track
  VECTOR cameraEye;        // eye of the menu camera on the car, colour and transmission screens
};

extern FrontEndStateRecord FrontEndState;
