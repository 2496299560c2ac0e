// Test support for the menus: frames run as the program frame runs them, with scripted keys.
#pragma once

#include <string>
#include <vector>

// The keys down together in one frame.
using KeyChord = std::vector<int>;

// Starts the headless kit with the fresh-start save record, lets `adjustSave` change the record,
// then sets the menu up.
void StartMenu(void (*adjustSave)() = nullptr);

// One menu frame: clear, key counters, the front end, flip; with exactly these keys down.
void RunMenuFrame(const KeyChord& down = {});
void RunIdleFrames(int count);
// Each chord pressed in a frame of its own, then released for long enough that every slide,
// carousel move and delay of the screen it leads to has come to rest.
void PressAndSettle(const std::vector<KeyChord>& chords);

// The screen now on: "title", "mode", "course", "type", "car", "colour", "transmission", or
// "started" once the start flag is up.
std::string CurrentScreen();

// The chords from the title screen to the given screen, with the defaults chosen on the way.
std::vector<KeyChord> ChordsToScreen(const std::string& screen);
std::vector<KeyChord> Repeat(const KeyChord& chord, int times);
std::vector<KeyChord> Join(std::vector<KeyChord> first, const std::vector<KeyChord>& second);

// How many calls of the operation the call record holds with this text.
int CountTextCalls(const std::string& op, const std::string& text);
