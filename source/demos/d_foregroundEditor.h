#pragma once

#include "demos/d_piecePlacer.h"

// "Foreground Editor": places barrier pieces into a level's foreground layer, in front of the players.
class d_foregroundEditor : public d_piecePlacer
{
public:
    d_foregroundEditor();
};
