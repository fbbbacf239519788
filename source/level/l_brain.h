#pragma once

#include <memory>

class l_level;
class l_player;
class p_scene;

// What a zombie player asks of its brain. The brains themselves live in the
// AI above the level, so a player only knows this face of them: set up last
// in the player's create, run once a frame while the player is alive and
// physics-active, shut down before the player lets it go.
class l_brain
{
public:
    virtual ~l_brain() = default;

    virtual bool setup(l_player* owner, l_level* level, p_scene* scene) = 0;
    virtual void frame() = 0;
    virtual void shutdown() = 0;
};

// Makes the brain of a player of a zombie type (1 to 3) and writes the
// player's animation keys and speeds from it; null, with the failure logged,
// when it cannot. Handed to the players by whoever runs levels, since the
// level cannot name the AI's brains.
using l_brainMaker = std::unique_ptr<l_brain> (*)(int type, l_player* player);
