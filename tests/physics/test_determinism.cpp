/*
 * Runs a scene once and checks its resulting hash against a stored value.
 */
#include <gtest/gtest.h>

#include "determinismScene.h"
#include "determinismHash.h"

TEST(determinism, ScriptedSceneEndsInTheSameState)
{
    uint64_t hash = 0;
    ASSERT_TRUE(determinism::run(hash));
    EXPECT_EQ(hash, determinism::expectedHash) << std::hex << hash;
}
