#pragma once

#include "demos/d_tool.h"

// "Actor Animation Editor": poses the humanoid skeleton frame by frame and writes its animations.
class d_actorAnimationEditor : public d_tool
{
public:
    d_actorAnimationEditor();

protected:
    bool customSetup() override;
    void customFrame() override;
    void customShutdown() override;
};
