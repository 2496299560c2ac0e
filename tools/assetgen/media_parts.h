// The car bodies, images and sounds of the sample set, and the car data they share.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

// The cabin's outline in side view.
enum class BodyStyle { Coupe, Saloon, Hatch, Roadster, Truck };

// What the sample cars need from the game's car table: file stems, wheel and capsule geometry in
// world units (the body file is drawn at half size, so file units are twice these), tyre scale and
// paint words ("Graph\0" + word + ".png").
struct CarAsset {
  const char* model;  // "FD3S" for "Model\FD3S.mqo"
  const char* light;  // "FD3S" for "Graph\FD3S_light.png" and "Graph\FD3S_light1.png"
  float frontAxle, rearAxle, halfTrack;
  float capsuleFront, capsuleRear, capsuleRadius;
  float tyreScale;
  BodyStyle style;
  const char* paints[10];
  const char* secondPaints[10];  // all null on the one-colour cars
};

constexpr int kCarCount = 18;
extern const CarAsset kCarAssets[kCarCount];

// The tyre model's radius in file units: the catalogue's tyre scales make it 0.4 to 0.55 of this.
constexpr float kTyreRadius = 32.0f;

// Every paint word of the cars once, spelt as first met, without regard to letter case.
std::vector<std::string> DistinctPaintWords();

bool GenerateCars(const std::string& root);
bool GenerateImages(const std::string& root);
bool GenerateSounds(const std::string& root);

}  // namespace assetgen
