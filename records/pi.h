// π in single precision, as the race's cars and the menu's preview cars turn by it. The head-up
// display keeps its own six-decimal value.
#pragma once

constexpr float Pi = 3.1415927f;
