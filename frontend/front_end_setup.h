// The menu's set-up for each pass: its pictures, fonts and music loaded into FrontEndState, and
// every field of it set to where the title screen starts.
#pragma once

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
