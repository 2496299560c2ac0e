// The head-up display's assets, the tachometer and the course map.
#pragma once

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

void LoadRaceHud();
void DrawMeterAndMap();
