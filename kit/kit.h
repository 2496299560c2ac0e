// The game kit: everything the game calls beyond the standard library.
#pragma once

#include "kit/kit_collision.h"
#include "kit/kit_files.h"
#include "kit/kit_graphics.h"
#include "kit/kit_input.h"
#include "kit/kit_math.h"
#include "kit/kit_model.h"
#include "kit/kit_sound.h"
#include "kit/kit_system.h"
#include "kit/kit_text.h"
#include "kit/kit_view.h"
