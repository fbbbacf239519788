// The shipped projectiles, weapons and powerups: each file the configuration
// names loads without an Error, with pictures fit for the game.
#include <gtest/gtest.h>

#include "effectsFixture.h"
#include "graphics/g_mesh.h"
#include "graphics/g_surface.h"
#include "level/l_powerup.h"
#include "level/l_powerupManager.h"
#include "level/l_projectileType.h"
#include "level/l_weapon.h"
#include "platform/pf_image.h"

namespace
{

class armouryContent : public effectsTest
{
protected:
    void SetUp() override
    {
        effectsTest::SetUp();
        // The keys used by the tests come from this file. The normal map switch is set after it,
        // so a value read from the file cannot undo it.
        ASSERT_TRUE(readConfigFile("base/config/resources.cfg"));
        setConfigBool("normalMaps", true);
    }

    static pf_image load(const std::string& path)
    {
        pf_image image;
        std::string error;
        // EXPECT rather than ASSERT, because a fatal check can only stand in a function returning
        // void. After a failure the image still goes back, so callers must look at its pixels
        // before indexing them.
        EXPECT_TRUE(pf_loadImage(path.c_str(), 0, 0, 0, image, error)) << path << ": " << error;
        return image;
    }

    // n & (n - 1) clears the lowest set bit, leaving 0 only for a power of two: 64 & 63 is 0, 96 &
    // 95 is 64. Zero is ruled out first because it would pass that test, and 512 is the largest
    // side accepted.
    static bool powerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0 && n <= 512; }

    // A picture with a transparent surround, its sides powers of two, and
    // its normal map (when it has one) of the same size.
    void checkPicture(const std::string& path, const std::string& normalPath)
    {
        pf_image image = load(path);
        EXPECT_TRUE(powerOfTwo(image.width) && powerOfTwo(image.height)) << path;
        // Fatal, since the next line reads from the pixels.
        ASSERT_FALSE(image.pixels.empty()) << path;
        // Byte 3 is the alpha of the first pixel; up to 4 of 255 still counts as clear.
        EXPECT_LE(image.pixels[3], 4) << path << ": the corner is clear";
        if (normalPath.empty())
            return;
        pf_image normals = load(normalPath);
        EXPECT_EQ(normals.width, image.width) << normalPath;
        EXPECT_EQ(normals.height, image.height) << normalPath;
    }
};

} // namespace

TEST_F(armouryContent, projectilesLoadAsTheRocketAndTheShell)
{
    const char* keys[] = {"projectile_rocket", "projectile_shell"};
    // The loop index is also the type number the file must carry, so the order of keys matters.
    for (int type = 0; type < 2; ++type)
    {
        l_projectileType projectile;
        ASSERT_TRUE(projectile.createFromFile(getConfigString(keys[type]).c_str(), renderSystem, &effects)) << keys[type];
        EXPECT_EQ(projectile.getType(), type) << keys[type];
        EXPECT_GT(projectile.getRadius(), 0.0f) << keys[type] << ": a radius of 0 misses barriers";
        EXPECT_GT(projectile.getLifespan(), 0) << keys[type];
        EXPECT_EQ(projectile.explodesOnImpact(), type == 0) << keys[type];
        checkPicture(projectile.getSurfaceMap()->getFileName(), "");
    }
    // Catches an Error that was logged although the load reported success.
    EXPECT_FALSE(logger.errorLogged());
}

TEST_F(armouryContent, weaponsLoadWithTheirMeshesAndFireTheirOwnProjectile)
{
    struct
    {
        const char* key;
        int type;
        const char* picture;
    } cases[] = {{"weapon_rocketLauncher", 0, "base/surfaces/weapons/rocketlauncher"},
                 {"weapon_shotgun", 1, "base/surfaces/weapons/shotgun"}};
    for (const auto& c : cases)
    {
        l_weapon weapon;
        ASSERT_TRUE(weapon.create(getConfigString(c.key).c_str(), 10, renderSystem, &timer, nullptr, nullptr)) << c.key;
        EXPECT_EQ(weapon.getProjectileType(), c.type) << c.key;
        // The comparison is strict, so a weapon as tall as it is wide fails.
        EXPECT_GT(weapon.getWidth(), weapon.getHeight()) << c.key << ": dropped, it is two balls of its height";
        EXPECT_GT(weapon.getRecoilTime(), 0) << c.key;
        g_mesh* mesh = weapon.getMesh();
        ASSERT_EQ(mesh->getBoneCount(), 2) << c.key;
        // A triangle in another group would fail here even though the mesh itself loaded.
        for (int t = 0; t < mesh->getTriangleCount(); ++t)
            EXPECT_EQ(mesh->getTriangles()[t].group, 0) << c.key;
        // The picture and its normal map share a stem: "shotgun" gives shotgun.png and
        // shotgun_n.png.
        checkPicture(std::string(c.picture) + ".png", std::string(c.picture) + "_n.png");
        // Destroyed inside the loop, so each weapon is released before the next is created.
        weapon.destroy();
    }
    EXPECT_FALSE(logger.errorLogged());
}

TEST_F(armouryContent, powerupsLoadAsTheHealthPackAndTheChest)
{
    createEffects();
    l_powerupManager powerups;
    ASSERT_TRUE(powerups.create(&timer, renderSystem, effect, &effects, nullptr));
    struct
    {
        const char* key;
        int type;
        const char* picture;
    } cases[] = {{"powerup_healthpack", l_powerup::typeHealth, "base/surfaces/powerups/healthpack"},
                 {"powerup_chest", l_powerup::typeScore, "base/surfaces/powerups/chest"}};
    for (const auto& c : cases)
    {
        ASSERT_TRUE(powerups.addPowerup(vector2(0, 0), getConfigString(c.key).c_str())) << c.key;
        // Looks at the last index to find the powerup just added, as the manager keeps the earlier
        // one.
        EXPECT_EQ(powerups.getPowerup(powerups.getNumPowerups() - 1)->getType(), c.type) << c.key;
        checkPicture(std::string(c.picture) + ".png", std::string(c.picture) + "_n.png");
    }
    powerups.destroy();
    EXPECT_FALSE(logger.errorLogged());
}

// One normal-map convention everywhere: y toward the image's bottom, so the
// top of the launcher's tube faces up (green below 128) and its underside
// down (green above 128).
TEST_F(armouryContent, normalMapsFaceTheWayTheReliefDoes)
{
    pf_image normals = load("base/surfaces/weapons/rocketlauncher_n.png");
    // Four bytes a pixel, green second: in an image 128 wide, (100, 11) is byte (11 * 128 + 100) *
    // 4 + 1 = 6033. The int conversion makes a failed check print a number instead of a character.
    auto green = [&](int x, int y) { return int(normals.pixels[((size_t)y * normals.width + x) * 4 + 1]); };
    // Each side must lean at least ten steps away from the flat value of 128, so noise cannot pass
    // for relief. Row 15, between the two, must stay within 6 of flat.
    EXPECT_LT(green(100, 11), 118);
    EXPECT_GT(green(100, 19), 138);
    EXPECT_NEAR(green(100, 15), 128, 6);
}
