// The head-up display's assets, the tachometer and the course map.
#pragma once

#include "records/course_index.h"

struct HudAssetsRecord {
  int meterImage;
  int courseMapImage;
  int timeImage;
  int extensionImage;
  int lapsToGoImage;
  int finalLapImage;
  int finishImage;
  int youWinImage;
  int youLoseImage;
  int timeIsUpImage;
  int resultImage;
  int resultBackImage;
  int gameOverImage;
  int font40;
  int font12Edge;
  int font26Edge;
  int font40Edge;
  int font60Edge;
  int fontEdge;
  double pi;               // 3.141592, as the display and the wall angle use it
  double needleAngle;      // radians; the engine sound follows it
  double needleMin;
  double needleMax;
  double revFactor;
  double driftNeedleBase;
  double driftNeedleOffset;
  int timeImageRight;      // time-extension banner
  int extensionImageX;
  int lapImageX;           // laps-to-go banner
};

extern HudAssetsRecord HudAssets;

// An image of the head-up display and the field its handle goes to.
struct HudImageFile {
  int* handle;
  const char* file;
  bool vsBattleOnly;  // the win and lose banners
};

// The images LoadRaceHud loads, in their order, and the course map it adds by course index.
constexpr int HudImageCount = 12;
extern const HudImageFile HudImages[HudImageCount];
extern const char* const CourseMapFiles[CourseCount];

void LoadRaceHud();
void DrawMeterAndMap();
