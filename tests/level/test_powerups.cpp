/*
 * Checks powerups from file to screen: parsing and its errors, extents, the bobbing motion with
 * its light, collection, fading and drawing. The fixture writes a good chest file and builds the
 * effects and the manager; tests add powerups, set the time and call update(), which moves and
 * fades them. Lights come from a pool shared with other effects, so several tests watch who holds
 * a light and when it is let go.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "effectsFixture.h"
#include "graphics/g_mesh.h"
#include "platform/pf_effect.h"
#include "level/l_light.h"
#include "level/l_powerup.h"
#include "level/l_powerupManager.h"

namespace
{

// Gives the records in the order the reader demands, as a list so that a test can spoil one by
// index: 0 is fadeOutTime, 5 lightRange, 9 normalMap. The red of 511 is above a byte on purpose,
// for the check of the light's colour.
std::vector<std::pair<std::string, std::string>> powerupRecords(const std::string& image, int size)
{
    return {{"fadeOutTime", "500"}, {"type", "1"},
            {"lightColorR", "511"}, {"lightColorG", "0"},
            {"lightColorB", "51"},  {"lightRange", "160"},
            {"sizeX", std::to_string(size)}, {"sizeY", std::to_string(size)},
            {"surfaceMap", image},  {"normalMap", image}};
}

class powerupManager : public effectsTest
{
protected:
    // The order matters: the image must exist before the file that names it, and the effects
    // before the manager that is given their address.
    void SetUp() override
    {
        effectsTest::SetUp();
        setConfigBool("normalMaps", true);
        image = writeTestImage("chest.png", 32, 32);
        file = writeTempFile("chest.powerup", joinRecords(powerupRecords(image, 32)));
        createEffects();
        ASSERT_TRUE(powerups.create(&timer, renderSystem, effect, &effects, nullptr));
        // A time at which the bob's cosine is 0: cos(t * 0.005) = 0 at t = 100 pi.
        bobZero = unsigned(std::lround(100.0 * 3.14159265358979));
        // Rounded to 314 ms, the cosine is about 0.0008, which moves a powerup by 30 * 0.0008 =
        // 0.024 units. Hence the tolerance of 0.05 wherever a test compares y.
        stepTimer(timer, bobZero);
    }

    void TearDown() override
    {
        // The powerups go first, since they hold lights that belong to the effects.
        powerups.destroy();
        effectsTest::TearDown();
    }

    std::string image, file;
    l_powerupManager powerups;
    unsigned bobZero = 0;
};

} // namespace

TEST_F(powerupManager, readerErrorsAreOneErrorAndNoLightIsTaken)
{
    std::vector<std::pair<std::string, std::string>> good = powerupRecords(image, 32);
    std::vector<std::pair<std::string, std::string>> cases;
    for (size_t i = 0; i < good.size(); ++i)
    {
        // Misspells one keyword per case, so \"type_\" must be answered with \"Expecting type.\"
        // This also pins the order of the keywords.
        auto records = good;
        records[i].first += "_";
        cases.push_back({joinRecords(records), "Unexpected identifier. Expecting " + good[i].first + "."});
    }
    for (const char* fade : {"0", "-5"})
    {
        auto records = good;
        records[0].second = fade;
        cases.push_back({joinRecords(records), "Powerup fadeOutTime must be above 0."});
    }
    auto records = good;
    records[5].second = "far";
    cases.push_back({joinRecords(records), "Invalid number in powerup file."});
    records = good;
    records.pop_back();
    cases.push_back({joinRecords(records), "Unexpected end of powerup file."});
    records = good;
    // The surface map is valid here and only the normal map is missing, so a surface already
    // loaded has to be given back. The surface count below shows whether it was.
    records[9].second = tempPath("missing_n.png");
    cases.push_back({joinRecords(records), "Failed to create normal map for powerup."});
    const size_t surfacesBefore = renderSystem->getSurfaces().size();
    for (const auto& c : cases)
    {
        // Some cases share a message, such as the two fade times, so the count is compared with
        // the one just before instead of with 1.
        const int before = countLogged("Error", c.second);
        EXPECT_FALSE(powerups.addPowerup(vector2(0, 0), writeTempFile("broken.powerup", c.first).c_str())) << c.second;
        EXPECT_EQ(countLogged("Error", c.second), before + 1) << c.second;
        EXPECT_EQ(renderSystem->getSurfaces().size(), surfacesBefore) << c.second;
    }
    EXPECT_EQ(powerups.getNumPowerups(), 0);
    for (int i = 0; i < effects.getLightManager()->getNumLights(); ++i)
        EXPECT_FALSE(effects.getLightManager()->getLight(i)->isActive()) << i;
    EXPECT_FALSE(powerups.addPowerup(vector2(0, 0), tempPath("none.powerup").c_str()));
    EXPECT_EQ(countLogged("Error", "Failed to open powerup file."), 1);
}

TEST_F(powerupManager, extentsSpanTheSizeAroundThePositionWithIntegerHalves)
{
    // The half is an integer division and the far edge is size - 1 further on. For 32: 100 - 16 =
    // 84 and 84 + 31 = 115. For 33: 33 / 2 = 16, so 84 again, and 84 + 32 = 116.
    struct
    {
        int size;
        float minX, maxX;
    } cases[] = {{32, 84.0f, 115.0f}, {33, 84.0f, 116.0f}};
    for (const auto& c : cases)
    {
        std::string f = writeTempFile("sized.powerup", joinRecords(powerupRecords(image, c.size)));
        ASSERT_TRUE(powerups.addPowerup(vector2(100, 200), f.c_str()));
        // Powerups of earlier cases stay in the list, so the newest is the last.
        l_powerup* p = powerups.getPowerup(powerups.getNumPowerups() - 1);
        p->update();
        rect bounds = p->getBounds();
        EXPECT_FLOAT_EQ(bounds.minX, c.minX) << c.size;
        EXPECT_FLOAT_EQ(bounds.maxX, c.maxX) << c.size;
        EXPECT_NEAR(bounds.minY, c.minX + 100.0f, 0.05f) << c.size;
        EXPECT_NEAR(bounds.maxY, c.maxX + 100.0f, 0.05f) << c.size;
    }
}

TEST_F(powerupManager, aPowerupBobsWithItsLightFlattenedAtBothEnds)
{
    ASSERT_TRUE(powerups.addPowerup(vector2(100, 200), file.c_str()));
    l_powerup* p = powerups.getPowerup(0);
    l_light* light = p->getLight();
    ASSERT_NE(light, nullptr);
    // The offset is 30 * cos(t * 0.005), limited to 27 either way: time 0 gives 227 instead of
    // 230, and 628 gives 173. At 100 it is 30 * 0.878 = 26.3, just inside the limit. The times
    // also run backwards, so the position must follow from the time alone and not from earlier
    // updates.
    struct
    {
        unsigned t;
        float y;
    } cases[] = {{0, 227.0f}, {bobZero, 200.0f}, {628, 173.0f}, {100, 200.0f + 30.0f * std::cos(0.5f)}};
    for (const auto& c : cases)
    {
        stepTimer(timer, c.t);
        powerups.update();
        EXPECT_NEAR(p->getPosition().y, c.y, 0.05f) << c.t;
        EXPECT_NEAR(light->getY(), c.y, 0.05f) << c.t;
    }
    // The light's colour is each low byte over 255: 511 is 255.
    startRecordingDraws();
    renderSystem->beginScene(effect);
    renderSystem->setPass(13);
    effects.getLightManager()->render();
    renderSystem->endScene();
    EXPECT_EQ(recorded("floats lightMeshColor"), std::vector<std::string>{"floats lightMeshColor 1 0 0.2 1"});
}

TEST_F(powerupManager, aCollectedPowerupFadesOnceAndLeavesTheListWhenItsFadeEnds)
{
    ASSERT_TRUE(powerups.addPowerup(vector2(100, 200), file.c_str()));
    ASSERT_TRUE(powerups.addPowerup(vector2(110, 200), file.c_str()));
    powerups.update();
    int type = -1;
    // The box overlaps both powerups, which span x 84 to 115 and 94 to 125, so the calls show that
    // one is taken at a time, the first in the list before the second.
    const rect box(90, 190, 120, 210);
    EXPECT_TRUE(powerups.collide(box, type));
    EXPECT_EQ(type, 1);
    EXPECT_TRUE(powerups.getPowerup(0)->isCollected());
    EXPECT_FALSE(powerups.getPowerup(1)->isCollected()) << "one per call";
    EXPECT_TRUE(powerups.collide(box, type));
    EXPECT_FALSE(powerups.collide(box, type)) << "neither is collected twice";
    EXPECT_FALSE(powerups.collide(rect(500, 500, 510, 510), type));

    // A quarter of the 500 ms fade per frame.
    fixFrameTime(0.125);
    timer.frame();
    for (int frame = 0; frame < 3; ++frame)
    {
        // Alpha goes 1, 0.75, 0.5, 0.25. The fourth step reaches 0, and both powerups must leave
        // in that same update.
        advance(125);
        powerups.update();
        EXPECT_EQ(powerups.getNumPowerups(), 2) << frame;
    }
    EXPECT_FLOAT_EQ(powerups.getPowerup(0)->getAlpha(), 0.25f);
    advance(125);
    powerups.update();
    EXPECT_EQ(powerups.getNumPowerups(), 0);
}

// Once collected the powerup's light fades where it was; when it is out,
// the pool may give it to a rocket, which the powerup must not move.
TEST_F(powerupManager, aCollectedPowerupLeavesItsLightAloneOnceItIsOut)
{
    const std::string slow = writeTempFile("slow.powerup",
                                           "fadeOutTime 500 type 0 lightColorR 0 lightColorG 255 lightColorB 0 "
                                           "lightRange 100 sizeX 32 sizeY 32 surfaceMap " + image + " normalMap " + image);
    ASSERT_TRUE(powerups.addPowerup(vector2(100, 200), slow.c_str()));
    l_powerup* p = powerups.getPowerup(0);
    l_light* light = p->getLight();
    int type = -1;
    ASSERT_TRUE(powerups.collide(p->getBounds(), type));
    // At 0.5 ms of a 500 ms fade per frame, the powerup loses only a thousandth of its alpha per
    // update, while the light goes by the clock and is out after 501 ms.
    fixFrameTime(0.0005); // the powerup outlives its light
    timer.frame();
    advance(501);
    effects.update();
    EXPECT_FALSE(light->isActive());
    // Runs while the light is out and not yet reused, so the powerup can let go of it before the
    // pool hands the same object to the rocket.
    powerups.update();
    l_light* rocketLight = effects.getLightManager()->addLight(nullptr, 1, 0.7f, 0.3f, 900, 900, 600);
    EXPECT_EQ(rocketLight, light);
    advance(100);
    powerups.update();
    EXPECT_FLOAT_EQ(rocketLight->getX(), 900.0f);
    EXPECT_EQ(p->getLight(), nullptr);
    // TearDown() destroys the manager again, so destroy() has to bear a second call.
    powerups.destroy();
    EXPECT_TRUE(rocketLight->isActive()) << "destroying the powerup leaves the rocket's light on";
}

TEST_F(powerupManager, drawingPlacesTheQuadAndFadesIt)
{
    ASSERT_TRUE(powerups.addPowerup(vector2(100, 200), file.c_str()));
    powerups.update();
    startRecordingDraws();
    renderSystem->beginScene(effect);
    renderSystem->setPass(22);
    powerups.render();
    renderSystem->endScene();
    EXPECT_EQ(recorded("float powerupX"), std::vector<std::string>{"float powerupX 100"});
    EXPECT_EQ(recorded("float powerupAlpha"), std::vector<std::string>{"float powerupAlpha 1"});
    // Compared with a tolerance instead of as recorded text, because the bob leaves y about 0.024
    // off 200.
    EXPECT_NEAR(effect->getEffect()->getFloat("powerupY"), 200.0f, 0.05f);
    EXPECT_EQ(recorded("draw ").size(), 1u);
}
