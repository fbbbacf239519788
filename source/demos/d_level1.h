#pragma once

#include "demos/d_playableLevel.h"

// The first playable level: the hero unarmed, 25 powerups, the scrolling help
// line and the score; its exit leads to level 2.
class d_level1 : public d_playableLevel
{
public:
    d_level1();
    ~d_level1() override;
};
