#pragma once

#include <vector>

class d_baseDemo;

// The game's demo list, handed to the game object by the entry point: makes
// every demo once; false (with the failure logged) when one cannot be made.
bool d_makeGameDemos(std::vector<d_baseDemo*>& demos);
