#pragma once

#include "demos/d_levelTool.h"

// "Background Editor": edits a level's grid of background tiles.
class d_backgroundEditor : public d_levelTool
{
public:
    d_backgroundEditor();
};
