// The playable levels' render chain against the device's draw recording:
// which targets, clears, passes and texture bindings each switch combination
// gives, scene by scene; and the motion blur's first frames by their pixels.
#include "graphics/displayFixture.h"

#include <map>

#include "core/c_timer.h"
#include "demos/d_levelEvents.h"
#include "demos/d_levelTargets.h"
#include "demos/d_playableLevelSettings.h"
#include "demos/d_renderChain.h"
#include "graphics/g_effect.h"
#include "graphics/g_mesh.h"
#include "graphics/g_surface.h"
#include "level/l_level.h"
#include "physics/p_scene.h"
#include "platform/pf_deviceRecording.h"

namespace
{
// The test rows fill these by position, so changing the order of the fields changes the meaning of
// each brace list below.
struct switches
{
    bool backShadows, lighting, normalMaps, bloomFilter, waterReflections, distortions, motionBlur;
};

// Fixture that turns one frame's draw recording into a line of text per scene, which the tests
// compare with strings built by the helpers below it. Targets and level are remade for each set of
// switches, because some switches reach them only through the configuration.
class renderChain : public displayTest
{
protected:
    void SetUp() override
    {
        displayTest::SetUp();
        for (const char* file : {"base/config/global.cfg", "base/config/resources.cfg", "base/config/game.cfg"})
            ASSERT_TRUE(readConfigFile(file));
        setConfigBool("audioEnabled", false); // the level's sounds take a slot without loading
        createDisplay();
        effect = createScreenEffect(renderSystem, "base/effects/level20.fx");
        ASSERT_NE(effect, nullptr);
        // The chain's targets at a quarter of the view where the
        // configuration sizes them, and a blend of 0.6 (alpha 153).
        for (const char* key : {"shadowSurfaceWidth", "blurSurfaceWidth"})
            setConfigInt(key, 400);
        for (const char* key : {"shadowSurfaceHeight", "blurSurfaceHeight"})
            setConfigInt(key, 300);
        setConfigFloat("fullScreenBlurAmount", 0.6f);
        names["back"] = "back";
    }

    // GoogleTest calls this even when SetUp stopped at a failed assertion, so both destroys may
    // run with nothing created. They come before the base TearDown because targets and level were
    // created from its render system.
    void TearDown() override
    {
        targets.destroy(events);
        level.destroy();
        displayTest::TearDown();
    }

    // The chain gets its switches from here, not from the configuration. projectilesBehindPieces
    // is copied from the fixture on each call, so a test has to set it before drawing the frame.
    d_renderChainSetup setupFor(const switches& s)
    {
        d_renderChainSetup c;
        c.backShadows = s.backShadows;
        c.lighting = s.lighting;
        c.normalMaps = s.normalMaps;
        c.bloomFilter = s.bloomFilter;
        c.waterReflections = s.waterReflections;
        c.distortions = s.distortions;
        c.motionBlur = s.motionBlur;
        c.effect = effect;
        c.projectilesBehindPieces = projectilesBehindPieces;
        return c;
    }

    // The targets as a playable level's setup makes them under the
    // switches, each known in the recording by its role.
    void makeTargets(const switches& s)
    {
        // One test may make targets several times, so the previous set goes first; on the first
        // call there is none.
        targets.destroy(events);
        // create() is given no switches, so these four go through the configuration and must be
        // set before it. Lighting, normal maps and water reflections are not set here; setupFor
        // passes them to the chain.
        setConfigBool("backShadows", s.backShadows);
        setConfigBool("bloomFilter", s.bloomFilter);
        setConfigBool("distortions", s.distortions);
        setConfigBool("motionBlur", s.motionBlur);
        ASSERT_TRUE(targets.create(renderSystem, events)) << errorsSoFar();
        // The old descriptions belong to destroyed surfaces and could label the wrong texture in
        // the next recording.
        names.clear();
        names["back"] = "back";
        const std::pair<g_surface*, const char*> roles[] = {
            {targets.shadowSurface(), "shadow"},   {targets.blurSurface(), "blur"},
            {targets.secondBlurSurface(), "second"}, {targets.drawnSurface(), "drawn"},
            {targets.lightingSurface(), "light"},  {targets.distortionSurface(), "distortion"},
            {targets.finalSurface(), "final"},
        };
        // A role whose surface is null under these switches gets no name.
        for (const auto& role : roles)
            if (role.first)
                names[pf_device::describeTexture(role.first->getTexture())] = role.second;
    }

    // An empty level, made under the switches (its particles pick their
    // light-buffer passes by "normalMaps").
    void makeLevel(const switches& s)
    {
        makeTargets(s);
        level.destroy();
        setConfigBool("normalMaps", s.normalMaps);
        ASSERT_TRUE(level.create(0, 0, renderSystem, &scene, &timer, effect)) << errorsSoFar();
    }

    std::string errorsSoFar()
    {
        std::string text;
        for (const std::string& e : messagesOfType("Error"))
            text += e + "\n";
        return text;
    }

    // In place of a real overlay the callback only records a word, which shows the scene and the
    // position where the chain calls it.
    void frame(const switches& s)
    {
        d_renderChain(setupFor(s), targets, level, display, [] { pf_recordDraw("overlay"); });
    }

    // One frame's recording, a line per scene: "@target clear colour | what
    // the scene does", targets bound as textures by their role; parameters
    // and the level's own images left out.
    std::vector<std::string> recordFrame(const switches& s)
    {
        // Made before the recording starts, so that creating targets and level leaves no lines in
        // it.
        makeLevel(s);
        startRecordingDraws();
        frame(s);
        stopRecordingDraws();
        std::vector<std::string> scenes;
        std::string head, body;
        for (const std::string& line : recordedDraws())
        {
            // A line without a space, such as "endScene", is all word and leaves rest empty. For
            // texture lines the code relies on fixed positions in rest: the sampler digit at index
            // 7 and the texture's description from index 9.
            std::string word = line.substr(0, line.find(' '));
            std::string rest = line.size() > word.size() ? line.substr(word.size() + 1) : "";
            // A target line replaces the head and a clear line adds to it, so a clear must follow
            // its target. For example, target shadow, clear 00000000, pass 3, pass 22 and endScene
            // give "@shadow clear 00000000 | p3 p22".
            if (word == "target")
                head = "@" + role(rest);
            else if (word == "clear")
                head += " clear " + rest;
            else if (word == "pass")
                body += " p" + rest;
            else if (word == "texture" && isRole(rest.substr(9)))
                body += " t" + rest.substr(7, 1) + "=" + role(rest.substr(9));
            else if (word == "draw" || word == "drawUser" || word == "overlay")
                body += " " + word;
            else if (word == "endScene")
            {
                scenes.push_back(head + " |" + body);
                // Only the body is emptied; the head stays until the next target line.
                body.clear();
            }
        }
        return scenes;
    }

    // "none" counts as a role so that unbinding a sampler shows up in the scene's line.
    bool isRole(const std::string& texture) const { return texture == "none" || names.count(texture) > 0; }

    // An unknown texture comes back under its own description, so an unexpected target is readable
    // in a failed comparison. find() is used because operator[] would add the name and make isRole
    // accept it afterwards.
    std::string role(const std::string& texture)
    {
        auto it = names.find(texture);
        return it == names.end() ? texture : it->second;
    }

    bool projectilesBehindPieces = false;
    // Timer and scene are passed to the level by address. Declared before it, they are destroyed
    // after it.
    c_timer timer;
    p_scene scene;
    l_level level;
    g_effect* effect = nullptr;
    const d_levelEvents events{d_playableLevelSettings::sampleLevel};
    d_levelTargets targets;
    std::map<std::string, std::string> names;
};

const std::string shadowScene = "@shadow clear 00000000 | t1=none t2=none p3 p22";
// The shadow is blurred through the blur surface and back, so it ends where it began. Bloom later
// overwrites the same blur surface, which works because the shadow passes have finished with it.
const std::string shadowBlurAcross = "@blur | p4 t0=shadow draw";
const std::string shadowBlurBack = "@shadow | p5 t0=blur draw";
// With lighting on, the target is "drawn", since the lit scene reads it while writing "final";
// without lighting the colours go straight to "final". The clear ffffc896 is opaque (255, 200,
// 150).
std::string colourScene(const std::string& target, bool shadows)
{
    return "@" + target + " clear ffffc896 | t1=none t2=none p2" + (shadows ? " p1 t0=shadow draw" : "") +
           " p2 p9 p22 p2 p15 p16 p2";
}
// The lit pass returns between the other groups. With normal maps the passes run 11, 12, 23, 11,
// 17, 18, 11, 13; without them 24 replaces 11, and 25 and 26 replace 17 and 18.
std::string lightScene(bool normalMaps)
{
    std::string lit = normalMaps ? " p11" : " p24";
    return "@light clear ffffffff | t1=none t2=none" + lit + " p12 p23" + lit + (normalMaps ? " p17 p18" : " p25 p26") +
           lit + " p13";
}
const std::string litScene = "@final | p14 t0=drawn t1=light draw";
const std::string bloomBright = "@blur | p6 t0=final draw";
const std::string bloomBlur = "@second | p7 t0=blur draw";
const std::string bloomCombine = "@final | p8 t0=second t1=final draw";
// The water pass is 10 with lighting and reflections, 28 with lighting alone and 29 without
// lighting; only pass 10 binds the picture and the light buffer. The overlay is left out here when
// distortions are on, as the distorted scene draws it.
std::string pictureScene(const std::string& target, int waterPass, bool overlay)
{
    return "@" + target + " | p1 t0=final draw p" + std::to_string(waterPass) +
           (waterPass == 10 ? " t1=final t2=light" : "") + (overlay ? " overlay" : "");
}
const std::string ringScene = "@distortion clear ff7f7f7f | t1=none t2=none p19";
std::string distortedScene(const std::string& target)
{
    // The overlay follows the distortion draw, so pass 20 does not bend it.
    return "@" + target + " clear ff000000 | p20 t0=drawn t1=distortion draw overlay";
}
std::string blendScene(const std::string& source)
{
    // Only depth is cleared: the colours of the last frame must stay for the new picture to blend
    // over.
    return "@back clear depth | p1 t0=" + source + " draw";
}

TEST_F(renderChain, eachSwitchCombinationRunsItsScenesInOrder)
{
    struct
    {
        const char* name;
        switches on;
        std::vector<std::string> scenes;
    } cases[] = {
        {"all off", {false, false, false, false, false, false, false},
         {colourScene("final", false), pictureScene("back", 29, true)}},
        {"all on", {true, true, true, true, true, true, true},
         {shadowScene, shadowBlurAcross, shadowBlurBack, colourScene("drawn", true), lightScene(true), litScene,
          bloomBright, bloomBlur, bloomCombine, pictureScene("drawn", 10, false), ringScene,
          distortedScene("final"), blendScene("final")}},
        {"lighting without normal maps", {false, true, false, false, true, false, false},
         {colourScene("drawn", false), lightScene(false), litScene, pictureScene("back", 10, true)}},
        {"lighting without reflections", {false, true, true, false, false, false, false},
         {colourScene("drawn", false), lightScene(true), litScene, pictureScene("back", 28, true)}},
        {"reflections without lighting", {false, false, false, false, true, false, false},
         {colourScene("final", false), pictureScene("back", 29, true)}},
        {"distortions only", {false, false, false, false, false, true, false},
         {colourScene("final", false), pictureScene("drawn", 29, false), ringScene, distortedScene("back")}},
        {"motion blur only", {false, false, false, false, false, false, true},
         {colourScene("final", false), pictureScene("drawn", 29, true), blendScene("drawn")}},
        {"shadows without bloom", {true, false, false, false, false, false, false},
         {shadowScene, shadowBlurAcross, shadowBlurBack, colourScene("final", true), pictureScene("back", 29, true)}},
        {"bloom only", {false, false, false, true, false, false, false},
         {colourScene("final", false), bloomBright, bloomBlur, bloomCombine, pictureScene("back", 29, true)}},
    };
    for (const auto& c : cases)
    {
        // Targets and level are made anew for each row, so the result does not depend on the rows
        // before it.
        std::vector<std::string> recorded = recordFrame(c.on);
        EXPECT_EQ(recorded, c.scenes) << c.name;
    }
}

TEST_F(renderChain, theSampleLevelDrawsItsRocketsStraightOverTheBackground)
{
    projectilesBehindPieces = true;
    std::vector<std::string> recorded = recordFrame({true, true, true, false, true, false, false});
    // Three shadow scenes, then colour, light, lit and picture make seven. The assertion also
    // guards the indexing below.
    ASSERT_EQ(recorded.size(), 7u);
    // Pass 9 now comes right after the shadow draw, ahead of the second pass 2, where colourScene
    // has it after that pass.
    EXPECT_EQ(recorded[3], "@drawn clear ffffc896 | t1=none t2=none p2 p1 t0=shadow draw p9 p2 p22 p2 p15 p16 p2");
    // An extra pass 11 separates 12 from 23, which lightScene expects side by side.
    EXPECT_EQ(recorded[4], "@light clear ffffffff | t1=none t2=none p11 p12 p11 p23 p11 p17 p18 p11 p13");
}

TEST_F(renderChain, theFirstMotionBlurFrameBlendsOverABlackBackBufferAndLaterOnesOverTheLast)
{
    switches motionOnly = {false, false, false, false, false, false, true};
    // Made once for both frames; recordFrame would remake the targets and level each time.
    makeLevel(motionOnly);
    // The empty level leaves the colour scene's clear (255, 200, 150) as the picture.
    frame(motionOnly);
    // Over black, 0.6 of the picture remains: 255, 200 and 150 become 153, 120 and 90. The
    // tolerance of 1 allows for rounding.
    EXPECT_TRUE(near(pixelAt(400, 300), rgba(153, 120, 90, 255), 1)) << describe(pixelAt(400, 300));
    display.present();
    frame(motionOnly);
    // The second frame adds 0.4 of the first result: 153 + 61.2 is about 214, 120 + 48 is 168 and
    // 90 + 36 is 126. A back buffer that lost its colours would give the first frame's values
    // again.
    EXPECT_TRUE(near(pixelAt(400, 300), rgba(214, 168, 126, 255), 1)) << describe(pixelAt(400, 300));
}
} // namespace
