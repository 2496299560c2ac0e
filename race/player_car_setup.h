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

extern CarModels PlayerCarModels;

void LoadPlayerCar();
