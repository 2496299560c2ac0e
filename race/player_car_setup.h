// The player car: its identity, constants and kit handles, loaded at the start of each race.
#pragma once

#include "records/car_catalogue.h"

// A car's kit handles.
struct CarModels {
  int body;
  int tyres[4];  // front-left, front-right, rear-left, rear-right
  int paint;
  int secondPaint;
  int lightOff;
  int lightOn;
  int lightSlot;
  int smokeImage;
};

// The player car's identity and the catalogue constants the driving reads.
struct CarSpecRecord {
  int carId;
  int colour;
  int tuned;
  int handlingType;  // RaceHandlingType
  int gearbox;       // Gearbox
  float topKmh;
  float steerRate;
  float steerDivThrottle;
  float steerDivNoThrottle;
  float driftHeadroom;
  float driftRate;
  float counterSteerDiv;
  float frontAxle;
  float rearAxle;
  float halfTrack;
  float capsuleFront;
  float capsuleRear;
  float capsuleRadius;
  float tyreScale;
};

extern CarSpecRecord CarSpec;
extern CarModels PlayerCarModels;

// The tyre smoke's image, loaded with the player car.
constexpr const char* SmokeImageFile = "Graph\\smoke.png";

void LoadPlayerCar();

// The loading that the player's and the computer car's set-up share.
// Body, then the tyres front-right, rear-left, rear-right, front-left.
void LoadCarBody(const CarCatalogueEntry& car, CarModels* models);
// The paint of the colour and, for a two-tone car, the second paint; -1 where none is loaded.
void LoadCarPaints(const CarCatalogueEntry& car, int colour, CarModels* models);
// The paint on texture 1 and, for a two-tone car, the second paint on texture 2.
void PaintCarBody(const CarCatalogueEntry& car, const CarModels& models);
// The body at half size, the tyres at the car's tyre scale.
void ScaleCarModels(const CarModels& models, float tyreScale);
