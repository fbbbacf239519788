// The playable levels on the game's own demo list, the shipped configuration
// and content, the real display and sound, and a clock the test sets.

#include "demos/menuFixture.h"

#include "demos/d_level1.h"
#include "demos/d_level2.h"
#include "demos/d_playableLevel.h"
#include "demos/d_sampleLevel.h"
#include "demos/observedLevels.h"
#include "graphics/g_renderSystem.h"
#include "graphics/g_surface.h"
#include "level/l_actor.h"
#include "level/l_light.h"
#include "level/l_player.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{

class playableLevels : public menuFixture
{
protected:
    void SetUp() override
    {
        startNewGame(true);
        ASSERT_TRUE(game->setup());
        ASSERT_EQ(current(), "Debug Menu");
    }

    observedLevel* level() { return dynamic_cast<observedLevel*>(game->getCurrentDemo()); }

    // Switches to the demo and runs its first frame.
    void enter(const char* name)
    {
        mainApp->changeDemo(name);
        frameAt(clock + 16);
        std::vector<std::string> errors = currentLog("Error");
        ASSERT_EQ(current(), name) << (errors.empty() ? std::string() : errors.front());
        ASSERT_NE(level(), nullptr);
    }

    // Frames of 1/60 s over the given milliseconds with these keys held.
    void play(unsigned milliseconds, const std::vector<unsigned char>& held = {}, int wheel = 0)
    {
        // Runs one frame for each 16 ms begun, so 16 gives one frame and 100 gives seven. Keys and
        // wheel are set again before each frame, which makes a wheel value count once per frame
        // and not once per call.
        i_state* input = game->getInputState();
        for (unsigned t = 0; t < milliseconds; t += 16)
        {
            for (unsigned char key : held)
                input->setKey(key, true);
            if (wheel != 0)
                input->setMouseWheel(wheel);
            frameAt(clock + 16);
        }
        // The keys go up only after the last frame, so what a test reads next is still the state
        // with them held.
        for (unsigned char key : held)
            input->setKey(key, false);
        input->clearEvents();
    }

    // The hero, whom a test fells or carries as the game's zombies would.
    l_player* hero() { return level()->getHero(); }

    // The events of this type logged from `since` (an earlier count) on.
    static std::vector<std::string> loggedSince(size_t since, const char* type = "Debug")
    {
        std::vector<std::string> all = currentLog(type);
        return std::vector<std::string>(all.begin() + static_cast<long>(std::min(since, all.size())), all.end());
    }

    static bool has(const std::vector<std::string>& events, const std::string& text)
    {
        return std::find(events.begin(), events.end(), text) != events.end();
    }

    // The game-over line shows in the picture: red above the black of the
    // death fade where "...welcome to hell..." is written.
    bool gameOverShown()
    {
        std::vector<uint8_t> rgba = backBuffer();
        for (int y = 450; y < 480; ++y)
            for (int x = 250; x < 560; ++x)
                if (rgba[(y * 800 + x) * 4] > 20)
                    return true;
        return false;
    }

    // One total over the four kinds. It means something only when compared with a total taken
    // earlier on the same demo.
    size_t resourceCount()
    {
        g_renderSystem* rs = game->getDisplay()->getRenderSystem();
        return rs->getSurfaces().size() + rs->getMeshes().size() + rs->getEffects().size() + rs->getFonts().size();
    }
};
}

TEST(playableLevelRules, difficultyAndFocusFactors)
{
    struct row
    {
        int difficulty;
        bool known;
        float damage, damageTaken, attack, defense;
    };
    // Attack is 1.5 times the damage factor of its row, for example 0.65 * 1.5 = 0.975. Defense
    // follows no such rule against damageTaken (0.5 to 1, but 0.8 to 1.54), so each value is
    // listed.
    const row rows[] = {
        {0, true, 1.0f, 1.0f, 1.5f, 0.5f},
        {1, true, 0.65f, 1.54f, 0.975f, 0.8f},
        {2, true, 0.3f, 3.33f, 0.45f, 1.65f},
        {3, false, 0, 0, 0, 0},
        {-1, false, 0, 0, 0, 0},
    };
    for (const row& r : rows)
    {
        // No factor is negative, so an output that was never written fails the comparisons below.
        float damage = -1, damageTaken = -1, attack = -1, defense = -1;
        EXPECT_EQ(d_playableLevel::difficultyFactors(r.difficulty, damage, damageTaken), r.known) << r.difficulty;
        EXPECT_EQ(d_playableLevel::focusModeFactor(0, r.difficulty, attack), r.known);
        EXPECT_EQ(d_playableLevel::focusModeFactor(1, r.difficulty, defense), r.known);
        if (!r.known)
            continue;
        EXPECT_FLOAT_EQ(damage, r.damage);
        EXPECT_FLOAT_EQ(damageTaken, r.damageTaken);
        EXPECT_FLOAT_EQ(attack, r.attack);
        EXPECT_FLOAT_EQ(defense, r.defense);
    }
    float unused = 0;
    // Only attack (0) and defense (1) have a factor that depends on the difficulty; sight (2) and
    // energy (3) are refused.
    EXPECT_FALSE(d_playableLevel::focusModeFactor(2, 0, unused));
    EXPECT_FALSE(d_playableLevel::focusModeFactor(3, 0, unused));
}

TEST(playableLevelRules, theWheelStepsOneModeAFrameAndWraps)
{
    // Only the sign of the wheel counts: -240 and -120 both go back one mode, and 480 goes forward
    // one. The four modes form a ring, so one back from 0 is 3.
    EXPECT_EQ(d_playableLevel::nextFocusMode(0, -240), 3);
    EXPECT_EQ(d_playableLevel::nextFocusMode(3, -120), 2);
    EXPECT_EQ(d_playableLevel::nextFocusMode(1, -120), 0);
    EXPECT_EQ(d_playableLevel::nextFocusMode(3, 120), 0);
    EXPECT_EQ(d_playableLevel::nextFocusMode(0, 480), 1);
    EXPECT_EQ(d_playableLevel::nextFocusMode(2, 0), 2);
}

TEST(levelOverlay, fadeAlpha)
{
    EXPECT_FLOAT_EQ(d_levelOverlay::fadeAlpha(0, 3500), 0.0f);
    EXPECT_FLOAT_EQ(d_levelOverlay::fadeAlpha(1750, 3500), 0.5f);
    EXPECT_FLOAT_EQ(d_levelOverlay::fadeAlpha(3500, 3500), 1.0f);
    EXPECT_FLOAT_EQ(d_levelOverlay::fadeAlpha(3501, 3500), 1.0f);
    EXPECT_LT(d_levelOverlay::fadeAlpha(3499, 3500), 1.0f);
}

TEST_F(playableLevels, theSwitchesDecideWhichTargetsAndQuadsSetupMakes)
{
    struct row
    {
        bool motionBlur, backShadows, bloomFilter, distortions;
    };
    const row rows[] = {
        {false, false, false, false}, {true, true, true, true}, {false, false, true, false},
        {false, true, false, false},  {true, false, false, true},
    };
    for (const row& r : rows)
    {
        setConfigBool("motionBlur", r.motionBlur);
        setConfigBool("backShadows", r.backShadows);
        setConfigBool("bloomFilter", r.bloomFilter);
        setConfigBool("distortions", r.distortions);
        setConfigFloat("fullScreenBlurAmount", 0.5f);
        size_t since = currentLog("Debug").size();
        enter("Level 1");
        std::vector<std::string> made = loggedSince(since);
        EXPECT_EQ(has(made, "Creating final blend quad for level 1."), r.motionBlur);
        EXPECT_EQ(has(made, "Creating shadow surface for level 1."), r.backShadows);
        EXPECT_EQ(has(made, "Creating blur surface for level 1."), r.backShadows || r.bloomFilter);
        EXPECT_EQ(has(made, "Creating second blur surface for level 1."), r.bloomFilter);
        EXPECT_EQ(has(made, "Creating distortion surface for level 1."), r.distortions);
        for (const char* always : {"Creating full screen quad for level 1.", "Creating drawn surface for level 1.",
                                   "Creating lighting surface for level 1.", "Creating final surface for level 1."})
            EXPECT_TRUE(has(made, always)) << always;
        // The render system holds the level's targets: three or four of the
        // view's size, the others of the configured sizes.
        int fullSize = 0, shadowSize = 0;
        for (const std::unique_ptr<g_surface>& surface : game->getDisplay()->getRenderSystem()->getSurfaces())
        {
            if (!surface->isRenderTarget())
                continue;
            fullSize += surface->getWidth() == 800 && surface->getHeight() == 600;
            shadowSize += surface->getWidth() == getConfigInt("shadowSurfaceWidth") &&
                          surface->getHeight() == getConfigInt("shadowSurfaceHeight");
        }
        EXPECT_GE(fullSize, r.distortions ? 4 : 3);
        if (r.backShadows)
        {
            EXPECT_GE(shadowSize, 1);
        }
        mainApp->changeDemo("Debug Menu");
        frameAt(clock + 16);
    }
}

// The level's own events, in order, with every graphics switch on: what
// setup makes and what shutdown gives back (the other events between them
// are the level's and the systems').
TEST_F(playableLevels, setupAndShutdownAnnounceEachStepInOrder)
{
    for (const char* key : {"motionBlur", "backShadows", "bloomFilter", "distortions"})
        setConfigBool(key, true);
    const std::vector<std::string> setupSteps = {
        "Creating level 1 effect.", "Creating the default font for level 1.", "Creating the rough font for level 1.",
        "Creating physics scene for level 1.", "Loading level file for level 1.", "Setting cursor.",
        "Creating main player for level 1.", "Adding level powerups.", "Adding level powerups.",
        "Adding level powerups.", "Creating full screen quad for level 1.", "Creating final blend quad for level 1.",
        "Creating shadow surface for level 1.", "Creating blur surface for level 1.",
        "Creating second blur surface for level 1.", "Creating drawn surface for level 1.",
        "Creating lighting surface for level 1.", "Creating distortion surface for level 1.",
        "Creating final surface for level 1.", "Loading GUI shield for level 1.", "Loading GUI health for level 1.",
        "Loading GUI bullet for level 1.", "Loading death surface for level 1.", "Loading GUI body for level 1.",
        "Loading evil laugh sound for level 1.", "Loading GUI attack mode surface for level 1.",
        "Loading GUI defense mode surface for level 1.", "Loading GUI sight mode surface for level 1.",
        "Loading GUI energy mode surface for level 1.", "Loading background music.",
        "Creating rectangle mesh for level 1 transitions.",
    };
    const std::vector<std::string> shutdownSteps = {
        "Destroying GUI attack mode surface.", "Destroying GUI defense mode surface.",
        "Destroying GUI sight mode surface.", "Destroying GUI energy mode surface.",
        "Destroying level 1 rectangle mesh.", "Freeing evil sound for level 1.", "Destroying final surface.",
        "Destroying distortion surface.", "Destroying drawn surface.", "Destroying blur surface.",
        "Destroying second blur surface.", "Destroying shadow surface.", "Destroying final blend quad.",
        "Destroying full screen quad.", "Destroying GUI shield.", "Destroying GUI health.", "Destroying GUI bullet.",
        "Destroying death surface.", "Destroying GUI body.", "Destroying level for level 1.",
        "Destroying rough font for level 1.", "Destroying default font for level 1.",
        "Freeing custom effect for level 1.",
    };
    auto stepsIn = [](const std::vector<std::string>& events, const std::vector<std::string>& steps) {
        std::vector<std::string> seen;
        for (const std::string& e : events)
            if (std::find(steps.begin(), steps.end(), e) != steps.end())
                seen.push_back(e);
        return seen;
    };
    size_t since = currentLog("Debug").size();
    enter("Level 1");
    EXPECT_EQ(stepsIn(loggedSince(since), setupSteps), setupSteps);
    since = currentLog("Debug").size();
    mainApp->changeDemo("Debug Menu");
    frameAt(clock + 16);
    EXPECT_EQ(stepsIn(loggedSince(since), shutdownSteps), shutdownSteps);
}

TEST_F(playableLevels, aFailureAtAnySetupStepIsOneErrorAndShutdownFreesEverythingOnce)
{
    struct row
    {
        const char* key;
        const char* error;
    };
    const row rows[] = {
        {"effect_level_11", "Invalid effect returned from render system."},
        {"font_tm", "Invalid font returned from render system."},
        {"font_rough", "Invalid font returned from render system."},
        {"level_level1", "Failed to create level."},
        {"cursor_cursor1", "Failed to set cursor."},
        {"actor_mainPlayer", "Failed to create main player."},
        {"powerup_chest", "Failed to add powerup to level."},
        {"surf_guiShield", "Failed to load GUI shield for level 1."},
        {"surf_death", "Failed to load death surface for level 1."},
        {"sound_evilLaugh", "Failed to load evil laugh sound."},
        {"surf_gui_energy_mode", "Failed to load GUI energy mode surface for level 1."},
    };
    setConfigBool("high_shader_ver", false);
    // What a game holds with no demo set up, as a failed switch leaves it.
    remakeGame();
    size_t before = resourceCount();
    int slots = freeSoundSlots();
    ASSERT_TRUE(game->setup());
    for (const row& r : rows)
    {
        std::string saved = getConfigString(r.key);
        setConfigString(r.key, "base/missing/nothing.here");
        size_t errorsBefore = currentLog("Error").size();
        game->changeDemo("Level 1");
        frameAt(clock + 16);
        std::vector<std::string> errors = currentLog("Error");
        ASSERT_GT(errors.size(), errorsBefore) << r.key;
        // The step's own words end the list: the failed demo, then the run.
        EXPECT_NE(std::find(errors.begin() + errorsBefore, errors.end(), r.error), errors.end()) << r.key;
        EXPECT_EQ(errors.back(), "Failed to create demo.");
        setConfigString(r.key, saved.c_str());
        // The menu and the failed level have both given back everything.
        EXPECT_EQ(resourceCount(), before) << r.key;
        EXPECT_EQ(freeSoundSlots(), slots) << r.key;
        // The failed switch ended the run; the next row starts in a new one.
        remakeGame();
        ASSERT_TRUE(game->setup());
    }
}

TEST_F(playableLevels, repeatedStartsHoldTheSameResources)
{
    size_t before = resourceCount();
    int slots = freeSoundSlots();
    for (int i = 0; i < 3; ++i)
    {
        enter("Level 1");
        // A short run lets sounds and resources taken during play count as well, not only those
        // from the set-up.
        play(100);
        mainApp->changeDemo("Debug Menu");
        frameAt(clock + 16);
        EXPECT_EQ(resourceCount(), before);
        EXPECT_EQ(freeSoundSlots(), slots);
    }
}

TEST_F(playableLevels, movementKeys)
{
    // Open ground with nobody on it, so only the keys move the hero.
    setConfigString("level_sampleLevel", "tests/demos/fixtures/flat.level");
    enter("Sample Level");
    l_player* hero = this->hero();
    play(1500);  // land on the floor
    // How far each combination of keys takes the hero in a second, from rest,
    // aiming the way he goes (backwards he runs at half speed).
    auto travel = [&](const std::vector<unsigned char>& keys, int mouseX = 400) {
        game->getInputState()->setMousePosition(mouseX, 300);
        play(700);
        float x0 = hero->getPosition().x;
        play(1000, keys);
        return hero->getPosition().x - x0;
    };
    float runRight = travel({keyD}, 790);
    float runLeft = travel({keyA}, 10);
    float both = travel({keyA, keyD}, 10);
    float walkRight = travel({keyD, keyLeftShift}, 790);
    float shiftOnly = travel({keyLeftShift});
    EXPECT_GT(runRight, 150.0f);
    EXPECT_LT(runLeft, -150.0f);
    EXPECT_LT(both, -150.0f) << "A wins over D";
    EXPECT_GT(walkRight, 30.0f);
    EXPECT_LT(walkRight, runRight * 0.6f) << "Shift walks";
    EXPECT_LT(std::fabs(shiftOnly), 10.0f);

    // W jumps once on its press, however long it is held.
    play(1000);
    float ground = hero->getPosition().y;
    pressAt(clock + 16, {keyW});
    play(300);
    EXPECT_LT(hero->getPosition().y, ground - 50.0f);
    play(1500, {keyW});
    EXPECT_NEAR(hero->getPosition().y, ground, 5.0f) << "holding W does not jump again";

    // S crouches while held.
    play(600, {keyS});
    EXPECT_TRUE(hero->isCrouched());
}

// Each wheel step first puts back the difficulty's base factors, the speed
// and the light's range, then sets the new mode's one factor.
TEST_F(playableLevels, theWheelChangesTheFocusModeAndResetsTheOtherFactors)
{
    const float base[3][2] = {{1.0f, 1.0f}, {0.65f, 1.54f}, {0.3f, 3.33f}};
    const float attack[3] = {1.5f, 0.975f, 0.45f}, defense[3] = {0.5f, 0.8f, 1.65f};
    const float range = getConfigFloat("primaryLightRange");
    for (int difficulty = 0; difficulty < 4; ++difficulty)
    {
        setConfigInt("difficulty", difficulty);
        enter("Level 1");
        l_player* hero = this->hero();
        l_light* light = level()->getLevel()->getMainLight();
        bool known = difficulty < 3;
        float damage = known ? base[difficulty][0] : 1.0f, taken = known ? base[difficulty][1] : 1.0f;
        EXPECT_FLOAT_EQ(hero->getDamageFactor(), damage) << difficulty;
        EXPECT_FLOAT_EQ(hero->getDamageTakenFactor(), taken);

        play(16, {}, 120);  // defense
        EXPECT_FLOAT_EQ(hero->getDamageFactor(), damage);
        EXPECT_FLOAT_EQ(hero->getDamageTakenFactor(), known ? defense[difficulty] : 1.0f);
        play(16, {}, 120);  // sight
        EXPECT_FLOAT_EQ(hero->getDamageTakenFactor(), taken);
        EXPECT_FLOAT_EQ(light->getRange(), range * 1.7f);
        play(16, {}, 120);  // energy
        EXPECT_FLOAT_EQ(light->getRange(), range);
        EXPECT_FLOAT_EQ(hero->getSpeedFactor(), 1.2f);
        play(16, {}, 120);  // attack
        EXPECT_FLOAT_EQ(hero->getSpeedFactor(), 1.0f);
        EXPECT_FLOAT_EQ(hero->getDamageFactor(), known ? attack[difficulty] : 1.0f);
        EXPECT_FLOAT_EQ(hero->getDamageTakenFactor(), taken);
        play(16, {}, -240);  // one step down from attack is energy
        EXPECT_FLOAT_EQ(hero->getSpeedFactor(), 1.2f);
        EXPECT_FLOAT_EQ(light->getRange(), range);
        mainApp->changeDemo("Debug Menu");
        frameAt(clock + 16);
    }
}

TEST_F(playableLevels, escapeEndsTheFrameBeforePhysicsAndDrawing)
{
    setConfigBool("debugMode", false);
    enter("Level 1");
    play(200);
    vector2 before = hero()->getPosition();
    startRecordingDraws();
    releaseAt(clock + 16, {keyEscape});
    stopRecordingDraws();
    for (const std::string& line : recordedDraws())
        EXPECT_EQ(line.find("beginScene"), std::string::npos) << line;
    vector2 after = hero()->getPosition();
    EXPECT_EQ(before.x, after.x);
    EXPECT_EQ(before.y, after.y);
    EXPECT_TRUE(getConfigBool("skip_intro"));
    frameAt(clock + 16);
    EXPECT_EQ(current(), "Main Menu");
}

TEST_F(playableLevels, livesRunOutIntoGameOverAndTheMenu)
{
    setConfigBool("debugMode", false);
    setConfigInt("numLives", 3);
    enter("Level 1");
    for (int life = 3; life >= 1; --life)
    {
        ASSERT_EQ(current(), "Level 1");
        size_t since = currentLog("Debug").size();
        hero()->setAlive(false);
        play(3600);
        EXPECT_EQ(getConfigInt("numLives"), life - 1);
        if (life > 1)
        {
            frameAt(clock + 16);
            EXPECT_TRUE(has(loggedSince(since), "Creating level 1 effect.")) << "a fresh start after a lost life";
        }
    }
    play(2200);
    EXPECT_TRUE(gameOverShown());
    play(4900);
    frameAt(clock + 16);
    EXPECT_EQ(current(), "Main Menu");
    EXPECT_TRUE(getConfigBool("skip_intro"));
}

// The game-over line sits at x 300 at full alpha with distortions and at
// x 321 at half alpha without them; read back from the picture, where the
// death fade has left everything else black.
TEST_F(playableLevels, theGameOverTextsPlaceAndAlphaFollowTheDistortions)
{
    struct seen
    {
        int left;
        int brightest;
    };
    auto gameOverLine = [&](bool distortions) {
        setConfigBool("distortions", distortions);
        setConfigBool("motionBlur", false);
        setConfigInt("numLives", 1);
        enter("Level 1");
        hero()->setAlive(false);
        play(3600 + 2200);
        std::vector<uint8_t> rgba = backBuffer();
        seen s = {800, 0};
        for (int y = 450; y < 480; ++y)
            for (int x = 250; x < 560; ++x)
            {
                int red = rgba[(y * 800 + x) * 4];
                s.brightest = std::max(s.brightest, red);
                if (red > 20)
                    s.left = std::min(s.left, x);
            }
        mainApp->changeDemo("Debug Menu");
        frameAt(clock + 16);
        return s;
    };
    seen with = gameOverLine(true);
    seen without = gameOverLine(false);
    EXPECT_NEAR(with.left, 300, 4);
    EXPECT_NEAR(without.left, 321, 4);
    EXPECT_NEAR(with.brightest, 160, 12);
    EXPECT_NEAR(without.brightest, 80, 12);
}

// A body in the exit starts both fades in one frame; they end together, the
// completion's switch first and the death's second, so the death's restart
// wins while lives are left. With the last life lost, only the completion's
// switch is made and level 2 starts without lives.
TEST_F(playableLevels, theExitTestFiresForADeadBodyAndLevelOneLeadsToLevelTwo)
{
    const vector2 insideExit(23810.0f, 1120.0f);
    setConfigInt("numLives", 2);
    enter("Level 1");
    play(300);
    hero()->setAlive(false);
    hero()->getActor().setPosition(insideExit);
    play(3600);
    frameAt(clock + 16);
    ASSERT_EQ(current(), "Level 1");
    EXPECT_EQ(getConfigInt("numLives"), 1);

    play(300);
    hero()->setAlive(false);
    hero()->getActor().setPosition(insideExit);
    play(3600);
    frameAt(clock + 16);
    ASSERT_EQ(current(), "Level 2");
    EXPECT_EQ(getConfigInt("numLives"), 0);

    // Alive in the exit, the fade leads on to level 2.
    setConfigInt("numLives", 3);
    enter("Level 1");
    play(300);
    hero()->getActor().setPosition(insideExit);
    play(3600);
    frameAt(clock + 16);
    ASSERT_EQ(current(), "Level 2");
    EXPECT_EQ(getConfigInt("numLives"), 3);
    EXPECT_EQ(hero()->getAmmo(), getConfigInt("ammo_shotgun")) << "level 2 arms the hero";
}

// A death in level 2 restarts level 2 with the score it began with (its
// chests come back); reaching its exit alive leads into the ending with what
// was collected.
TEST_F(playableLevels, levelTwoRestartsAfterADeathWithItsStartingScoreAndEndsInTheEnding)
{
    const vector2 insideExit(26270.0f, 1400.0f);
    setConfigBool("debugMode", false);
    setConfigInt("score", 5);
    enter("Level 2");
    play(300);
    setConfigInt("score", 9);  // four chests on the way
    size_t since = currentLog("Debug").size();
    hero()->setAlive(false);
    play(3600);
    frameAt(clock + 16);
    ASSERT_EQ(current(), "Level 2");
    EXPECT_TRUE(has(loggedSince(since), "Creating level 2 effect.")) << "a fresh start";
    EXPECT_EQ(getConfigInt("numLives"), 2);
    EXPECT_EQ(getConfigInt("score"), 5);

    play(300);
    setConfigInt("score", 7);
    hero()->getActor().setPosition(insideExit);
    play(3600);
    frameAt(clock + 16);
    ASSERT_EQ(current(), "Ending");
    EXPECT_EQ(getConfigInt("score"), 7);
    EXPECT_EQ(getConfigInt("numLives"), 2);
}

TEST_F(playableLevels, levelTwoFailsWithoutItsWeapon)
{
    setConfigString("weapon_shotgun", "base/weapons/none.weapon");
    // Level 2 is entered directly, so its set-up is the only one that meets the broken weapon key.
    game->changeDemo("Level 2");
    frameAt(clock + 16);
    std::vector<std::string> errors = currentLog("Error");
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Failed to load weapon."), errors.end());
    EXPECT_EQ(errors.back(), "Failed to create demo.");
}

// Each level played for twenty seconds of game time with a player's input,
// with no Error in the log.
TEST_F(playableLevels, everyLevelPlaysForTwentySecondsWithoutAnError)
{
    struct entry
    {
        const char* name;
        // The key whose release on the debug menu opens the level of this name.
        unsigned char menuKey;
    };
    for (const entry& e : {entry{"Sample Level", 0x1E}, entry{"Level 1", 0x30}, entry{"Level 2", 0x12}})
    {
        const char* name = e.name;
        releaseAt(clock + 16, {e.menuKey});
        frameAt(clock + 16);
        ASSERT_EQ(current(), name);
        game->getInputState()->setMousePosition(600, 300);
        // The play calls from here to the last one add up to the twenty seconds: 3 + 2 + 2 + 1.5 +
        // 1 + 1.5 + 3 + 6.
        play(3000, {keyD});
        play(2000, {keyD, keyLeftShift});
        pressAt(clock + 16, {keyW});
        play(2000, {keyD});
        game->getInputState()->setMouseButton(0, true);
        play(1500);
        game->getInputState()->setMouseButton(0, false);
        // The wheel turns on each of the 63 frames, one mode at a time, so all four focus modes
        // are passed through many times.
        play(1000, {}, 120);
        play(1500, {keyS});
        play(3000, {keyA});
        releaseAt(clock + 16, {keyTab});
        play(6000, {keyD});
        EXPECT_EQ(current(), name);
        releaseAt(clock + 16, {keyEscape});
        frameAt(clock + 16);
        ASSERT_EQ(current(), "Debug Menu");
    }
    // The message is put together only when the check fails, and then the list has a first entry
    // to show.
    EXPECT_TRUE(currentLog("Error").empty()) << currentLog("Error")[0];
}

// Each shipped level lies inside the physics scene's tree, so none of its
// barriers is left outside it to be tested against every body.
TEST_F(playableLevels, theScenesBoundsHoldEveryShippedLevel)
{
    for (const char* name : {"Level 1", "Level 2"})
    {
        enter(name);
        rect level = this->level()->getLevel()->getBounds();
        rect bounds = d_playableLevel::sceneBounds();
        EXPECT_TRUE(bounds.containsRect(level)) << name;
        mainApp->changeDemo("Debug Menu");
        frameAt(clock + 16);
    }
}
