/*
 * Turns a zombie type into a brain: allocate picks the class, then ai_makeBrain has the new object
 * write its animation keys and speeds into the player and hands ownership to the caller. The brain
 * is not set up here, so it has no owner player until its own setup runs.
 */
#include "ai/ai_brainMaker.h"

#include "ai/ai_basiczombie.h"
#include "ai/ai_constantzombie.h"
#include "ai/ai_pacezombie.h"
#include "core/c_factory.h"
#include "level/l_player.h"

namespace
{
const c_factoryTexts basicTexts = {"Allocatign memory for basic zombie AI unit.",
                                   "Failed to allocate memory for basic zombie AI unit.", nullptr, nullptr};
const c_factoryTexts constantTexts = {"Allocatign memory for constant zombie AI unit.",
                                      "Failed to allocate memory for constant zombie AI unit.", nullptr, nullptr};
const c_factoryTexts paceTexts = {"Allocatign memory for pace zombie AI unit.",
                                  "Failed to allocate memory for pace zombie AI unit.", nullptr, nullptr};

std::unique_ptr<ai_unit> allocate(int type, const c_logSite& site)
{
    switch (type)
    {
    case l_player::typeBasicZombie:
        return c_makeOwned<ai_basiczombie>(basicTexts, site);
    case l_player::typeConstantZombie:
        return c_makeOwned<ai_constantzombie>(constantTexts, site);
    case l_player::typePaceZombie:
        return c_makeOwned<ai_pacezombie>(paceTexts, site);
    default:
        return nullptr;
    }
}
}

std::unique_ptr<l_brain> ai_makeBrain(int type, l_player* player)
{
    std::unique_ptr<ai_unit> brain = allocate(type, C_LOG_SITE);
    if (!brain)
        return nullptr;
    // At once with the player, before its actor loads the animations.
    brain->ai_setAnimations(player);
    brain->ai_setMovement(player);
    // Ownership moves into a pointer to the base class; l_brain's virtual destructor lets the
    // caller delete the zombie through it.
    return brain;
}
