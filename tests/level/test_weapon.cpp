/*
 * Tests a weapon from its file to its shots and its drawing. The fixture writes an image, a mesh
 * and a weapon file of name and value records, and the tests create weapons from that file or from
 * copies with one record spoiled. Time is set by hand on the shared timer, so the recoil limits
 * can be tested to the millisecond. Aiming comes before firing and rendering, because it supplies
 * the origin and the muzzle that both work from.
 */
#include <gtest/gtest.h>

#include "effectsFixture.h"
#include "graphics/g_mesh.h"
#include "level/l_projectileInstance.h"
#include "level/l_projectileManager.h"
#include "level/l_soundManager.h"
#include "level/l_weapon.h"
#include "physics/p_body.h"
#include "physics/p_particle.h"

namespace
{

// A two-bone quad facing left, 100 by 20, its bones from (0, 10) to (50, 10).
const char* weaponMesh = "numVertices 4\nnumTriangles 2\nnumBones 2\n"
                         "vertex 0 0 0 255 255 255 255 0 0 0 1 1 0\n"
                         "vertex 1 100 0 255 255 255 255 1 0 0 1 1 0\n"
                         "vertex 2 100 20 255 255 255 255 1 1 0 1 1 0\n"
                         "vertex 3 0 20 255 255 255 255 0 1 0 1 1 0\n"
                         "triangle 0 0 1 2 0\ntriangle 1 0 2 3 0\n"
                         "bone 0 0 10 50 10\nbone 1 0 10 50 10\n";

// The records in the order the reader expects them. The tests spoil records by index (1 the normal
// map, 2 the mesh, 3 the recoil time, 7 the type), so a change of order here must be followed
// there.
std::vector<std::pair<std::string, std::string>> weaponRecords(const std::string& image, const std::string& mesh)
{
    return {{"surfaceMap", image}, {"normalMap", image}, {"meshFile", mesh}, {"recoilTime", "500"},
            {"recoilPower", "12.5"}, {"width", "100"}, {"height", "20"}, {"type", "1"}};
}

class levelWeapon : public effectsTest
{
protected:
    void SetUp() override
    {
        effectsTest::SetUp();
        // The tests need the normal map: one expects an error when its file is missing, another
        // counts how often it is set.
        setConfigBool("normalMaps", true);
        image = writeTestImage("weapon.png", 32, 8);
        mesh = writeTempFile("weapon.mesh", weaponMesh);
        file = writeTempFile("test.weapon", joinRecords(weaponRecords(image, mesh)));
    }

    void TearDown() override
    {
        // The weapon uses the base fixture's render system, so it is destroyed while that still
        // exists.
        weapon.destroy();
        effectsTest::TearDown();
    }

    std::string image, mesh, file;
    l_weapon weapon;
};

} // namespace

TEST_F(levelWeapon, readerErrorsAreOneErrorWithNothingLeftBehind)
{
    std::vector<std::pair<std::string, std::string>> good = weaponRecords(image, mesh);
    std::vector<std::pair<std::string, std::string>> cases; // text, error
    for (size_t i = 0; i < good.size(); ++i)
    {
        auto records = good;
        // Most names are spoiled by an added letter, the last one by a capital, which shows that
        // names are compared with regard to case. The error names the identifier that was
        // expected, not the one found.
        records[i].first = i == good.size() - 1 ? "Type" : records[i].first + "s";
        cases.push_back({joinRecords(records), "Unexpected identifier. Expecting " + good[i].first + "."});
    }
    auto records = good;
    records[3].second = "fast";
    cases.push_back({joinRecords(records), "Invalid number in weapon file."});
    // The values just outside the allowed 0 and 1, one on either side.
    for (const char* type : {"2", "-1"})
    {
        records = good;
        records[7].second = type;
        cases.push_back({joinRecords(records), "Weapon type must be 0 or 1."});
    }
    records = good;
    // Without the type record the text ends where an identifier is still due.
    records.pop_back();
    cases.push_back({joinRecords(records), "Unexpected end of weapon file."});
    records = good;
    records[1].second = tempPath("missing_n.png");
    cases.push_back({joinRecords(records), "Invalid surface returned from render system."});
    records = good;
    // The second line lacks its number, so the weapon file itself is in order and the failure
    // comes from the mesh it names.
    records[2].second = writeTempFile("broken.mesh", "numVertices 4\nnumTriangles\n");
    cases.push_back({joinRecords(records), "Invalid mesh returned from render system."});

    const size_t surfacesBefore = renderSystem->getSurfaces().size();
    for (const auto& c : cases)
    {
        std::string broken = writeTempFile("broken.weapon", c.first);
        // The log keeps the errors of earlier cases, and two cases share the same type error, so
        // the count is compared with the one from just before.
        const int before = countLogged("Error", c.second);
        l_weapon w;
        EXPECT_FALSE(w.create(broken.c_str(), 5, renderSystem, &timer, nullptr, nullptr)) << c.second;
        EXPECT_EQ(countLogged("Error", c.second), before + 1) << c.second;
        // The weapon is still alive here, so a failed create must itself release what it had
        // loaded, such as the surfaces read before a broken mesh. Leaving that to the destructor
        // would fail the test.
        EXPECT_EQ(renderSystem->getSurfaces().size(), surfacesBefore) << c.second;
        EXPECT_TRUE(renderSystem->getMeshes().empty()) << c.second;
    }
}

// The weapon gets no projectile manager and no owner here. A shot still succeeds and uses
// ammunition, so the test sees the recoil and the count alone.
TEST_F(levelWeapon, recoilGatesShotsAndAmmunitionRunsOut)
{
    ASSERT_TRUE(weapon.create(file.c_str(), 3, renderSystem, &timer, nullptr, nullptr));
    EXPECT_EQ(weapon.getAmmo(), 3u);
    EXPECT_FLOAT_EQ(weapon.getRecoilPower(), 12.5f);
    EXPECT_EQ(weapon.getWidth(), 100);
    // Gives the weapon a muzzle apart from its origin; while the two are equal it refuses to fire.
    weapon.aim(vector2(0, 0), vector2(10, 0), false);
    stepTimer(timer, 499);
    EXPECT_FALSE(weapon.fire(1.0f)) << "the first shot waits for the recoil time after the timer's start";
    stepTimer(timer, 500);
    EXPECT_TRUE(weapon.fire(1.0f));
    // The recoil time runs from the last shot taken, at 500, and not from the refused attempt at
    // 499: 999 is 499 ms later and 1000 is the full 500.
    stepTimer(timer, 999);
    EXPECT_FALSE(weapon.fire(1.0f));
    stepTimer(timer, 1000);
    EXPECT_TRUE(weapon.fire(1.0f));
    stepTimer(timer, 5000);
    EXPECT_TRUE(weapon.fire(1.0f));
    // Three shots taken and two refused leave none of the three rounds, so a refused shot costs
    // nothing.
    EXPECT_EQ(weapon.getAmmo(), 0u);
    // The recoil time is long over, which leaves the empty magazine as the reason to refuse.
    stepTimer(timer, 9000);
    EXPECT_FALSE(weapon.fire(1.0f));
}

TEST_F(levelWeapon, aShotGoesFromTheMuzzleAlongTheAimAndNotBeforeTheFirstAim)
{
    setConfigBool("audioEnabled", false);
    // Without gravity and drag the shot keeps the direction it was fired in, so the velocity
    // checks can be exact about x.
    const std::string projectile = writeTempFile(
        "shell.projectile", "surfaceMap " + image +
                                " width 16 height 6 speed 100 damage 25 radius 3 affectedByGravity false "
                                "affectedByDrag false bounciness 0 friction 0 lifespan 700 explodeOnImpact false type 1");
    // Both projectile kinds read the same file, so the expected damage does not depend on which
    // kind the weapon fires.
    setConfigString("projectile_rocket", projectile.c_str());
    setConfigString("projectile_shell", projectile.c_str());
    createScene();
    createEffects();
    l_soundManager sounds;
    l_projectileManager projectiles;
    ASSERT_TRUE(sounds.create(1, &timer));
    // A pool of one projectile, which lets the second shot below find it full.
    ASSERT_TRUE(projectiles.create(1, renderSystem, &scene, &timer, &effects, &sounds));
    p_body* zombie = scene.createBody();
    zombie->setCollisionGroup(p_body::groupZombieSkeletons);
    ASSERT_TRUE(weapon.create(file.c_str(), 5, renderSystem, &timer, &projectiles, zombie));
    // Far beyond the 500 ms of recoil, so that a refusal can only be due to the missing aim.
    stepTimer(timer, 10000);
    EXPECT_FALSE(weapon.fire(1.0f)) << "origin and muzzle are both (0, 0)";
    EXPECT_EQ(weapon.getAmmo(), 5u);
    // The muzzle is 40 above the origin, y growing downwards, so the shot must start at (100, 60)
    // with a negative y velocity and none in x.
    weapon.aim(vector2(100, 100), vector2(100, 60), true);
    EXPECT_TRUE(weapon.fire(2.0f));
    p_particle* q = projectiles.getProjectile(0)->getParticle();
    EXPECT_FLOAT_EQ(q->getPosition().x, 100.0f);
    EXPECT_FLOAT_EQ(q->getPosition().y, 60.0f);
    EXPECT_LT(q->getVelocity().y, 0.0f);
    EXPECT_FLOAT_EQ(q->getVelocity().x, 0.0f);
    // The power given to fire scales the damage: 25 from the file times 2.
    EXPECT_EQ(q->getDamage(), 50);
    // The pool is full: the shot is still taken.
    stepTimer(timer, 11000);
    EXPECT_TRUE(weapon.fire(1.0f));
    EXPECT_EQ(weapon.getAmmo(), 3u);
    // The weapon holds pointers to the projectiles, and these to the sounds, so they are destroyed
    // in the order of use, user first.
    weapon.destroy();
    projectiles.destroy();
    sounds.destroy();
}

TEST_F(levelWeapon, theMeshRunsAlongTheAimAndMirrorsWhenFacingRight)
{
    ASSERT_TRUE(weapon.create(file.c_str(), 5, renderSystem, &timer, nullptr, nullptr));
    startRecordingDraws();
    renderSystem->beginScene(effect);
    renderSystem->setPass(2);
    for (bool facingLeft : {true, false})
    {
        // The mesh bone is 50 long, as is the way from origin to muzzle, and starts at the quad's
        // left edge. That edge lands on the muzzle at 200, or 100 on screen with the view's corner
        // at 100, and the right edge 100 further on.
        weapon.aim(vector2(250, 150), vector2(200, 150), facingLeft);
        weapon.render(true, rect(100, 100, 900, 700));
        // Both turns aim the same way, so the flip depends on the facing alone, and the x
        // positions below stay the same.
        EXPECT_EQ(weapon.getMesh()->isFlipped(), !facingLeft);
        pf_vertex v[4];
        weapon.getMesh()->computeDeviceVertices(false, v);
        // The muzzle end of the quad sits at the muzzle, minus the view's corner.
        EXPECT_NEAR(v[0].x, 100.0f, 1e-3) << facingLeft;
        EXPECT_NEAR(v[1].x, 200.0f, 1e-3) << facingLeft;
    }
    weapon.render(false, rect(100, 100, 900, 700));
    renderSystem->endScene();
    // Three renders, two draws: both triangles of the mesh are in group 0, so the last render has
    // nothing to draw but still sets its textures.
    EXPECT_EQ(recorded("draw ").size(), 2u) << "group 1 is empty";
    EXPECT_EQ(recorded("texture texture1").size(), 3u) << "the normal map with every draw";
}
