// Linked into the suites whose levels hold zombies: every player they make
// gets the game's brains, as the entry point hands them down in the game.

#include <gtest/gtest.h>

#include "ai/ai_brainMaker.h"
#include "level/l_player.h"

namespace
{
class zombieBrains : public ::testing::Environment
{
public:
    void SetUp() override { l_player::setBrainMaker(ai_makeBrain); }
};

::testing::Environment* const installed = ::testing::AddGlobalTestEnvironment(new zombieBrains);
}
