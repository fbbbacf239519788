#pragma once

#include "level/l_barrierLayer.h"

// The barriers drawn in front of the characters: a barrier layer in all but
// where the game modes draw it and its log texts.
class l_foreground : public l_barrierLayer
{
public:
    l_foreground();
};
