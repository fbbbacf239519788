/*
 * Selects the level1 settings for the shared playable-level code and logs on destruction.
 */
#include "demos/d_level1.h"

#include "core/c_logger.h"

d_level1::d_level1() : d_playableLevel(d_playableLevelSettings::level1)
{
}

d_level1::~d_level1()
{
    LOG_DEBUG("Destroying level 1 in deconstructor.");
}
