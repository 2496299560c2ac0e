// The player car: its identity, constants and kit handles, loaded at the start of each race.
#pragma once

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

void LoadPlayerCar();
