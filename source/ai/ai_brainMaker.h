#pragma once

#include <memory>

#include "level/l_brain.h"

// The game's brain maker (an l_brainMaker): the basic, constant or pace
// zombie's brain for types 1, 2 and 3, with the player's animation keys and
// speeds written from it; null for any other type or a failed allocation.
std::unique_ptr<l_brain> ai_makeBrain(int type, l_player* player);
