// A race's records set by hand around the sounds, the countdown and the head-up display, and the
// call record read back as the texts, images and sounds of a frame.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "kit/headless.h"
#include "kit/kit.h"

// A text as drawn; font 0 is the kit's default font.
struct DrawnText {
  std::string text;
  int x, y;
  unsigned colour;
  int font;
  bool operator==(const DrawnText& other) const {
    return text == other.text && x == other.x && y == other.y && colour == other.colour && font == other.font;
  }
};
std::ostream& operator<<(std::ostream& out, const DrawnText& text);

// An image drawn stretched into a rectangle.
struct DrawnImage {
  int image;
  int x1, y1, x2, y2;
  bool operator==(const DrawnImage& other) const {
    return image == other.image && x1 == other.x1 && y1 == other.y1 && x2 == other.x2 && y2 == other.y2;
  }
};
std::ostream& operator<<(std::ostream& out, const DrawnImage& image);

constexpr int DefaultFont = 0;
constexpr unsigned White = 0xFFFFFF;
constexpr unsigned LabelRed = 0xFF3232;
constexpr unsigned Red = 0xFF0000;

class HudTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The records of a fresh race on that course, then the race sounds and the head-up display loaded;
  // the call record starts empty.
  static void LoadRace(int mode, int course);
};

std::vector<kit::KitCall> CallsOf(const std::string& op);
std::vector<DrawnText> DrawnTexts();
std::vector<DrawnImage> DrawnImages();
// The texts alone, in the order drawn.
std::vector<std::string> TextsOnly();
// Sets a key's hold count the way the key counters would after that many frames.
void HoldKey(int keyCode, unsigned frames);
