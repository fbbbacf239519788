#pragma once

#include "demos/d_piecePlacer.h"

// "Object Placer": places loose objects into a level's object layer.
class d_objectPlacer : public d_piecePlacer
{
public:
    d_objectPlacer();
};
