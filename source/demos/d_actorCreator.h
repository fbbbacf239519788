#pragma once

#include "demos/d_tool.h"

// "Actor Creator": composes a character's looks and writes its actor file.
class d_actorCreator : public d_tool
{
public:
    d_actorCreator();

protected:
    bool customSetup() override;
    void customFrame() override;
    void customShutdown() override;
};
