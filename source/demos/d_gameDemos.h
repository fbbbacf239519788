#pragma once

#include <memory>
#include <vector>

class d_baseDemo;

// The game's demo list, handed to the game object by the entry point: makes
// every demo once and hands them over; false (with the failure logged) when
// one cannot be made.
bool d_makeGameDemos(std::vector<std::unique_ptr<d_baseDemo>>& demos);
