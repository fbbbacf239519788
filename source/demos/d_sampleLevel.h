#pragma once

#include "demos/d_playableLevel.h"

// A playable test level: the hero with a rocket launcher and one health pack,
// the full picture, and Tab to drop the hero as a ragdoll and raise him
// again; no interface, focus modes, fades, lives or exit.
class d_sampleLevel : public d_playableLevel
{
public:
    d_sampleLevel();
    ~d_sampleLevel() override;

protected:
    bool customSetup() override;
    void customFrame() override;
    void customShutdown() override;
    void renderOverlay() override;
};
