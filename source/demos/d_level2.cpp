/*
 * Selects the level2 settings for the shared playable-level code and logs on destruction.
 */
#include "demos/d_level2.h"

#include "core/c_logger.h"

d_level2::d_level2() : d_playableLevel(d_playableLevelSettings::level2)
{
}

d_level2::~d_level2()
{
    LOG_DEBUG("Destroying level 2 in deconstructor.");
}
