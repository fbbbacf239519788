#pragma once

#include "demos/d_piecePlacer.h"

// "Barrier Placer": places barrier pieces into a level's barrier layer, behind the players.
class d_barrierPlacer : public d_piecePlacer
{
public:
    d_barrierPlacer();
};
