// A playable level's targets and quads on a real display: which ones the
// switches make and at what size, what a failure leaves to give back, and
// the targets after a lost device.
#include "graphics/displayFixture.h"

#include "core/c_config.h"
#include "demos/d_levelEvents.h"
#include "demos/d_levelTargets.h"
#include "demos/d_playableLevelSettings.h"
#include "graphics/g_surface.h"
#include "support/logReader.h"
#include "support/seams.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Runs d_levelTargets against a real render system, taking its inputs from config values and its
// results from pointers, sizes, the log and pixels. Each test sets the switches first, since
// create() goes by them, then creates, checks and gives everything back through destroy(). The
// same events object goes to both calls. Leaks are found by comparing held() before create() and
// after destroy().
class levelTargets : public displayTest
{
protected:
    // A config file that fails to read ends the set-up here, before a display is made. TearDown
    // still runs then, so destroy() also has to cope with targets that were never created.
    void SetUp() override
    {
        displayTest::SetUp();
        for (const char* file : {"base/config/global.cfg", "base/config/resources.cfg", "base/config/game.cfg"})
            ASSERT_TRUE(readConfigFile(file));
        createDisplay();
    }

    // The targets go back before the base class tears down. Tests that already called destroy()
    // reach it a second time here, so a repeated call must do no harm.
    void TearDown() override
    {
        targets.destroy(events);
        displayTest::TearDown();
    }

    void setSwitches(bool motionBlur, bool backShadows, bool bloomFilter, bool distortions)
    {
        setConfigBool("motionBlur", motionBlur);
        setConfigBool("backShadows", backShadows);
        setConfigBool("bloomFilter", bloomFilter);
        setConfigBool("distortions", distortions);
    }

    // Surfaces and quads counted together as the render system lists them, so something it still
    // holds shows up even when targets has dropped its pointer.
    size_t held() const { return renderSystem->getSurfaces().size() + renderSystem->getMeshes().size(); }

    const d_levelEvents events{d_playableLevelSettings::level1};
    d_levelTargets targets;
};
}

TEST_F(levelTargets, theSwitchesDecideWhichTargetsAndQuadsAreMade)
{
    struct row
    {
        bool motionBlur, backShadows, bloomFilter, distortions;
    };
    // The order matters: the second row makes everything, so a pointer left over from it would
    // show in the third, which expects no shadow, distortion or final blend quad.
    const row rows[] = {
        {false, false, false, false}, {true, true, true, true}, {false, false, true, false},
        {false, true, false, false},  {true, false, false, true},
    };
    // Sizes unlike the 800 x 600 screen and unlike each other, so a target made at the wrong one
    // is noticed.
    setConfigInt("shadowSurfaceWidth", 256);
    setConfigInt("shadowSurfaceHeight", 192);
    setConfigInt("blurSurfaceWidth", 320);
    setConfigInt("blurSurfaceHeight", 240);
    size_t before = held();
    for (const row& r : rows)
    {
        setSwitches(r.motionBlur, r.backShadows, r.bloomFilter, r.distortions);
        ASSERT_TRUE(targets.create(renderSystem, events));
        EXPECT_NE(targets.fullScreenQuad(), nullptr);
        EXPECT_EQ(targets.finalBlendQuad() != nullptr, r.motionBlur);
        EXPECT_EQ(targets.shadowSurface() != nullptr, r.backShadows);
        // Shadows and bloom share this surface, so either switch alone calls for it; the second
        // blur surface belongs to bloom only. Row four (shadows alone) expects the first without
        // the second.
        EXPECT_EQ(targets.blurSurface() != nullptr, r.backShadows || r.bloomFilter);
        EXPECT_EQ(targets.secondBlurSurface() != nullptr, r.bloomFilter);
        EXPECT_EQ(targets.distortionSurface() != nullptr, r.distortions);
        // These three are made whatever the switches say, at the size of the screen.
        for (g_surface* s : {targets.drawnSurface(), targets.lightingSurface(), targets.finalSurface()})
        {
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->getWidth(), 800);
            EXPECT_EQ(s->getHeight(), 600);
        }
        if (r.backShadows)
        {
            EXPECT_EQ(targets.shadowSurface()->getWidth(), 256);
            EXPECT_EQ(targets.shadowSurface()->getHeight(), 192);
        }
        if (r.bloomFilter)
        {
            EXPECT_EQ(targets.secondBlurSurface()->getWidth(), 320);
        }
        targets.destroy(events);
        EXPECT_EQ(held(), before) << "everything given back";
        EXPECT_EQ(targets.fullScreenQuad(), nullptr);
        EXPECT_EQ(targets.finalSurface(), nullptr);
    }
}

// A target that cannot be made ends the making with its own error; what was
// made is given back with the rest, and the shutdown still announces every
// target its switches call for.
TEST_F(levelTargets, aFailedTargetIsOneErrorAndEverythingMadeIsGivenBack)
{
    // Shadows alone call for a blur surface, and a width of -1 makes that one fail. The shadow
    // surface comes before it and the drawn surface after it, which the checks below rely on.
    setSwitches(false, true, false, false);
    setConfigInt("blurSurfaceWidth", -1);
    size_t before = held();
    size_t logged = logSize();
    EXPECT_FALSE(targets.create(renderSystem, events));
    std::vector<std::string> errors = messagesOfType("Error", logged);
    ASSERT_FALSE(errors.empty());
    // Only the last error is compared, so lower layers may log their own before it.
    EXPECT_EQ(errors.back(), "Failed to create blur surface.");
    EXPECT_NE(targets.shadowSurface(), nullptr);
    EXPECT_EQ(targets.drawnSurface(), nullptr) << "nothing after the failure";

    // Marked afresh, so that only messages from destroy() are read below.
    logged = logSize();
    targets.destroy(events);
    EXPECT_EQ(held(), before);
    const std::vector<std::string> possible = {
        "Destroying final surface.",       "Destroying distortion surface.", "Destroying drawn surface.",
        "Destroying blur surface.",        "Destroying second blur surface.", "Destroying shadow surface.",
        "Destroying final blend quad.",    "Destroying full screen quad.",    "Destroying lighting surface."};
    std::vector<std::string> debug;
    // Other debug messages are dropped, but the order of the known ones is kept and compared too.
    for (const std::string& e : messagesOfType("Debug", logged))
        if (std::find(possible.begin(), possible.end(), e) != possible.end())
            debug.push_back(e);
    // The drawn surface is announced although it was never made.
    const std::vector<std::string> announced = {"Destroying final surface.",    "Destroying drawn surface.",
                                                "Destroying blur surface.",     "Destroying shadow surface.",
                                                "Destroying final blend quad.", "Destroying full screen quad."};
    EXPECT_EQ(debug, announced);
}

// The render system rebuilds the targets after a lost device: the same
// surfaces, at their sizes, with textures again that can be drawn into.
TEST_F(levelTargets, theTargetsComeBackAfterALostDevice)
{
    setSwitches(true, true, true, true);
    ASSERT_TRUE(targets.create(renderSystem, events));
    // Kept to show that pointers taken before the loss still name the same surfaces afterwards.
    g_surface* final = targets.finalSurface();
    g_surface* shadow = targets.shadowSurface();
    int shadowWidth = shadow->getWidth();
    forceDeviceLoss(1);
    // A single present() after the loss has to be enough to make drawing possible again.
    EXPECT_TRUE(display.present());
    ASSERT_TRUE(renderSystem->canDraw());
    EXPECT_EQ(targets.finalSurface(), final);
    EXPECT_EQ(targets.shadowSurface(), shadow);
    EXPECT_EQ(shadow->getWidth(), shadowWidth);
    for (g_surface* s : {targets.shadowSurface(), targets.blurSurface(), targets.secondBlurSurface(),
                         targets.drawnSurface(), targets.lightingSurface(), targets.distortionSurface(),
                         targets.finalSurface()})
        EXPECT_NE(s->getTexture(), nullptr);

    // A texture that exists might still not take drawing, so the final surface is cleared to a
    // known colour and its middle pixel read back.
    renderSystem->setRenderTarget(final);
    display.clear(10, 20, 30, 255, true);
    std::vector<uint8_t> pixel = pixelAt(400, 300, final->getTexture());
    EXPECT_EQ(pixel, (std::vector<uint8_t>{10, 20, 30, 255}));
    // The final surface stops being the render target before TearDown destroys it.
    renderSystem->setRenderTarget(nullptr);
}
