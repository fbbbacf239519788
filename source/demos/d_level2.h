#pragma once

#include "demos/d_playableLevel.h"

// The second playable level: the hero carries the shotgun, 17 powerups, no
// help line or score; its exit leads to the ending.
class d_level2 : public d_playableLevel
{
public:
    d_level2();
    ~d_level2() override;
};
