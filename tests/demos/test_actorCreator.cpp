// The actor creator from the debug menu, driven by keys, the mouse and
// scripted dialogs, judged by the files it writes and the picture; and the
// round trip of a modder from a posed animation to an actor in a level.

#include "toolFixture.h"

#include "core/c_timer.h"
#include "demos/observedLevels.h"
#include "level/l_actor.h"
#include "level/l_level.h"
#include "level/l_player.h"
#include "physics/p_particle.h"
#include "physics/p_scene.h"
#include "physics/p_skeleton.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

namespace
{
// What the creator writes when nothing has been chosen. The tests compare it byte for byte, so the
// order of the lines and the last line break matter.
const char* const defaultActor = "gender 0\nweight 1\nheight 2\n"
                                 "bodyMap base/surfaces/actors/default_body.png\n"
                                 "normalMap base/surfaces/actors/default_n.png\n";

// Opens the creator from the menu for each test and gives access to the part of the picture where
// the chosen names stand.
class actorCreator : public toolFixture
{
protected:
    void SetUp() override
    {
        toolFixture::SetUp();
        choose(SDL_SCANCODE_3, "Actor Creator");
        step();
        // The log keeps Warnings only outside debug mode.
        setConfigBool("debugMode", false);
    }
    // The state column's names of gender, weight and height.
    std::vector<uint8_t> names() { return region(655, 180, 760, 295); }
};
}

TEST_F(actorCreator, aSaveRightAfterSetUpWritesTheDefaultActor)
{
    // Saved with no input before it, so the values come from the set-up alone.
    EXPECT_EQ(readTextFile(savedPath("fresh.actor")), defaultActor);
    EXPECT_EQ(countLogged("Error"), 0);
    EXPECT_EQ(countLogged("Warning"), 0);
}

TEST_F(actorCreator, theSelectorsWrapAndOnlyClicksWithinThreeUnitsCount)
{
    // The names at the default choice, against which the picture after each row is compared.
    const std::vector<uint8_t> start = names();
    // A click place, how often it is clicked, and the first three lines of the file expected
    // afterwards.
    struct clickCase
    {
        int x, y, times;
        const char* lines;
        bool sameNames;
    };
    // The choices carry over between rows. (763, 275) is exactly 3 units from the height selector
    // at (760, 275) and misses, while (762, 276) is about 2.2 away and counts. Three more clicks
    // then take the height from 3 through 0 and 1 back to 2, and two on the weight take it from 1
    // through 2 to 0.
    const clickCase clicks[] = {
        // Exactly 3 units away, or further: nothing.
        {763, 275, 1, "gender 0\nweight 1\nheight 2\n", true},
        {760, 188, 1, "gender 0\nweight 1\nheight 2\n", true},
        {700, 300, 1, "gender 0\nweight 1\nheight 2\n", true},
        {762, 276, 1, "gender 0\nweight 1\nheight 3\n", false},
        {760, 275, 3, "gender 0\nweight 1\nheight 2\n", true},
        {760, 185, 1, "gender 1\nweight 1\nheight 2\n", false},
        {759, 230, 2, "gender 1\nweight 0\nheight 2\n", false},
        {760, 185, 1, "gender 0\nweight 0\nheight 2\n", false},
        {760, 230, 1, "gender 0\nweight 1\nheight 2\n", true},
    };
    for (const clickCase& c : clicks)
    {
        for (int i = 0; i < c.times; ++i)
            clickAt(c.x, c.y);
        std::string saved = readTextFile(savedPath("clicked.actor"));
        // Cut before the map lines, which no click here changes.
        EXPECT_EQ(saved.substr(0, saved.find("bodyMap")), c.lines) << c.x << ", " << c.y;
        // The picture is checked along with the file, so a choice that is stored but not shown is
        // found too.
        EXPECT_EQ(names() == start, c.sameNames) << c.x << ", " << c.y;
    }
    EXPECT_EQ(countLogged("Error"), 0);
}

TEST_F(actorCreator, holdingF3OpensTheLoadDialogOnceAndLoadsTheActor)
{
    // Gender, weight, height and both maps differ from the defaults, so a line that was not loaded
    // would show in the saved copy.
    std::string file = writeTempFile("tall.actor", "gender 1\nweight 2\nheight 3\n"
                                                   "bodyMap base/surfaces/actors/zombie.png\n"
                                                   "normalMap base/surfaces/actors/zombie_n.png\n");
    // More answers than the one dialog needs, so a dialog opened again by the held key would load
    // again and raise the count below.
    answers({file, file, file});
    pushKey(SDL_SCANCODE_F3, true);
    // The key stays down over five frames; a check of the key's state instead of its press would
    // act in each of them.
    steps(5);
    pushKey(SDL_SCANCODE_F3, false);
    steps(2);
    EXPECT_EQ(countLogged("Debug", "Loading actor."), 1);
    // Byte for byte the same, so what is loaded is written back in the same form.
    EXPECT_EQ(readTextFile(savedPath("again.actor")), readTextFile(file));
    EXPECT_EQ(countLogged("Error"), 0);
}

TEST_F(actorCreator, aBadActorFileIsOneErrorAndEndsTheRun)
{
    struct badCase
    {
        const char* text;
        const char* error;
        const char* afterwards;
    };
    // The first three rows each go one past a limit, and the fourth has a wrong word where weight
    // belongs. With these the creator must still hold the default actor, so nothing of a refused
    // file may be taken over.
    const badCase cases[] = {
        {"gender 2\nweight 0\nheight 0\nbodyMap a.png\nnormalMap b.png\n",
         "Invalid gender in actor file. Expecting 0 or 1.", defaultActor},
        {"gender 1\nweight 0\nheight 4\nbodyMap a.png\nnormalMap b.png\n",
         "Invalid height in actor file. Expecting 0 to 3.", defaultActor},
        {"gender 1\nweight -1\nheight 0\nbodyMap a.png\nnormalMap b.png\n",
         "Invalid weight in actor file. Expecting 0 to 2.", defaultActor},
        {"gender 1\nwidth 0\nheight 0\nbodyMap a.png\nnormalMap b.png\n", "Unexpected identifier. Expecting weight.",
         defaultActor},
        // The indices are taken before the map fails to load.
        {"gender 1\nweight 0\nheight 3\nbodyMap base/surfaces/actors/none.png\nnormalMap b.png\n",
         "Invalid surface returned from render system.", nullptr},
    };
    for (const badCase& c : cases)
    {
        // The log grows over the cases, so the errors are read from this point on.
        size_t events = readLog().size();
        int quitsBefore = quits;
        answers({writeTempFile("bad.actor", c.text)});
        tap(SDL_SCANCODE_F3);
        step();
        std::vector<std::string> errors = messagesOfType("Error", events);
        // Stops here if nothing was logged, because back() on an empty vector is undefined.
        ASSERT_FALSE(errors.empty()) << c.text;
        EXPECT_EQ(errors.back(), c.error) << c.text;
        // A map that does not load also brings the render system's own Errors before it.
        if (c.afterwards)
        {
            EXPECT_EQ(errors.size(), 1u) << c.text;
        }
        // The reason itself appears once, even where other errors come before it.
        EXPECT_EQ(std::count(errors.begin(), errors.end(), std::string(c.error)), 1) << c.text;
        EXPECT_EQ(quits, quitsBefore + 1) << c.text;
        if (c.afterwards)
        {
            afterTheExit([&] { EXPECT_EQ(readTextFile(savedPath("after.actor")), c.afterwards) << c.text; });
        }
        // Clears the quit noted for this case, so that the next file is tried afresh.
        forgetQuit();
    }
}

TEST_F(actorCreator, mapPathsWithWhiteSpaceAndFailedWritesAreWarningsThatKeepTheOldFile)
{
    std::string spaced = tempPath("my body.png");
    {
        // A real picture under a name with a space, so the map itself loads and the path is the
        // one thing left to refuse.
        std::string image = readTextFile("base/surfaces/actors/default_body.png");
        ASSERT_FALSE(image.empty());
        // The unnamed stream is closed at the end of the statement, so the bytes are on disk
        // before the creator opens the picture.
        std::ofstream(spaced, std::ios::binary) << image;
    }
    std::string path = writeTempFile("old.actor", "an older actor\n");
    // A folder takes the name of the temporary file, so opening that file for writing fails and
    // the old actor must stay untouched.
    ASSERT_EQ(mkdir((path + ".tmp" + std::to_string(getpid())).c_str(), 0755), 0);
    savedPath("old.actor");
    EXPECT_EQ(countLogged("Warning", "Failed to open save file."), 1);
    EXPECT_EQ(readTextFile(path), "an older actor\n");

    answers({spaced});
    tap(SDL_SCANCODE_B);
    // A name not used before, so an empty read means that the refused save left nothing behind.
    std::string fresh = tempPath("spaced.actor");
    answers({fresh});
    tap(SDL_SCANCODE_S);
    EXPECT_EQ(countLogged("Warning", "Map paths with white space cannot be saved in an actor file."), 1);
    EXPECT_TRUE(readTextFile(fresh).empty());
    EXPECT_EQ(countLogged("Error"), 0);
}

TEST_F(actorCreator, newAndLoadingAnAnimationLeaveAPreviewThatPlays)
{
    // The preview before any command, to compare with the moving one below.
    const std::vector<uint8_t> still = region(180, 10, 620, 500);
    answers({getConfigString("anim_pirate_default").c_str()});
    tap(SDL_SCANCODE_A);
    tap(SDL_SCANCODE_SPACE);
    steps(20);
    tap(SDL_SCANCODE_R);
    // New comes after a preview has already been started, and the Space that follows has to start
    // the fresh one.
    tap(SDL_SCANCODE_F2);
    tap(SDL_SCANCODE_SPACE);
    steps(20);
    EXPECT_NE(region(180, 10, 620, 500), still) << "a figure facing right, playing";
    tap(SDL_SCANCODE_SPACE);
    // Neither the loaded animation nor the playing may leave a trace in the actor file.
    EXPECT_EQ(readTextFile(savedPath("new.actor")), defaultActor);
    EXPECT_EQ(countLogged("Error"), 0);
}

// A modder's round trip: pose an animation, save it, play it in the game;
// dress a character with it and the shipped maps, and meet it in a level.
TEST_F(actorCreator, aPosedAnimationAndANewActorWorkInTheGame)
{
    tap(SDL_SCANCODE_ESCAPE);
    step();
    choose(SDL_SCANCODE_1, "Actor Animation Editor");
    step();
    // Frame 0: the head pulled back; frame 10: the right hand raised.
    dragLeft(400, 60, 380, 70);
    steps(10);
    // Frame 10 is at 180 + 231.579, rounded to 412. The click enables it, so the raised hand goes
    // into its own frame.
    clickAt(static_cast<int>(std::lround(180.0f + 10 * 23.1579f)), 555);
    dragLeft(374, 220, 340, 140);
    steps(10);
    std::string animation = tempPath("wave.anim");
    answers({animation});
    tap(SDL_SCANCODE_S);
    // The game's reader and the creator both use this file below, so nothing after this makes
    // sense without it.
    ASSERT_FALSE(readTextFile(animation).empty());

    // The game's reader under a skeleton of the game's scale, played to its end.
    {
        p_scene scene;
        ASSERT_TRUE(scene.create(false, vector2(0.0f, 0.0f), 0.0f, 3, rect(-10000, -10000, 10000, 10000)));
        // The scale of 74.1 by 400 is the one by which the file's numbers become pixels.
        p_skeleton* skeleton = scene.createSkeleton(getConfigString("skel_humanoid").c_str(), vector2(74.1f, 400.0f));
        ASSERT_NE(skeleton, nullptr);
        // The same origin as in the editor, so positions can be compared with the places dragged
        // to.
        skeleton->setPosition(vector2(400.0f, 220.0f));
        p_skeleton::animation* wave = skeleton->addAnimation("wave", animation.c_str());
        ASSERT_NE(wave, nullptr);
        EXPECT_TRUE(wave->frames[0].enabled);
        EXPECT_TRUE(wave->frames[10].enabled);
        // The held pelvis must come through the file along with the frames.
        EXPECT_TRUE(wave->locked[6]);
        // Read back at frame 0: the head back towards (380, 70), the hand still down.
        EXPECT_LT(skeleton->getParticle(0)->getPosition().x, 396.0f);
        // The hand was dragged from y 220 to 140 in frame 10, so a value still above 210 shows
        // that frame 0 is the one in use.
        EXPECT_GT(skeleton->getParticle(3)->getPosition().y, 210.0f);
        skeleton->setRagdoll(false);
        ASSERT_TRUE(skeleton->playAnimation("wave", true));
        c_timer timer;
        // Set before timer.frame(), so the measured frame lasts exactly 1/60 s however fast the
        // machine is.
        fixFrameTime(1.0 / 60.0);
        timer.frame();
        // The timer is not advanced in the loop, so each update gets the same 1/60 s. 110 of them
        // make about 1.83 s, well past frame 10, which lies about halfway through the 2 s.
        for (int i = 0; i < 110; ++i)
            scene.update(&timer);
        // Past frame 10 the one-shot holds it: the hand is up.
        vector2 hand = skeleton->getParticle(3)->getPosition();
        // The loaded points are added without the 74.1 and 400, so they are already in pixels,
        // unlike the numbers in the file.
        EXPECT_NEAR(hand.x, 400.0f + wave->frames[10].points[3].x, 0.01f);
        EXPECT_NEAR(hand.y, 220.0f + wave->frames[10].points[3].y, 0.01f);
        // An absolute bound as well, since the comparisons above would also hold for a frame 10
        // that had lost its pose.
        EXPECT_LT(hand.y, 180.0f);
        scene.destroy();
    }

    tap(SDL_SCANCODE_ESCAPE);
    step();
    choose(SDL_SCANCODE_3, "Actor Creator");
    step();
    // The preview in its default pose, taken before the new animation is loaded.
    const std::vector<uint8_t> before = region(180, 10, 620, 500);
    answers({animation});
    tap(SDL_SCANCODE_A);
    EXPECT_NE(region(180, 10, 620, 500), before) << "the preview stands in the new animation's first pose";
    // One click takes the gender from 0 to 1, two take the weight from 1 through 2 to 0, and one
    // takes the height from 2 to 3.
    clickAt(760, 185);
    clickAt(760, 230);
    clickAt(760, 230);
    clickAt(760, 275);
    answers({"base/surfaces/actors/zombie.png"});
    tap(SDL_SCANCODE_B);
    answers({"base/surfaces/actors/zombie_n.png"});
    tap(SDL_SCANCODE_N);
    std::string actor = tempPath("wave.actor");
    answers({actor});
    tap(SDL_SCANCODE_S);
    // The animation is not named in the file; the actor is made of the three choices and the two
    // maps.
    EXPECT_EQ(readTextFile(actor), "gender 1\nweight 0\nheight 3\n"
                                   "bodyMap base/surfaces/actors/zombie.png\n"
                                   "normalMap base/surfaces/actors/zombie_n.png\n");
    EXPECT_EQ(countLogged("Error"), 0);

    // The level's characters are dressed from this actor file.
    setConfigString("actor_sampleMale", actor.c_str());
    // Both settings are changed before the level is chosen, so its characters are made from the
    // new file.
    setConfigString("actor_mainPlayer", actor.c_str());
    tap(SDL_SCANCODE_ESCAPE);
    step();
    choose(SDL_SCANCODE_A, "Sample Level");
    // Gives null if another demo is current, which the ASSERT below turns into a failure instead
    // of a crash.
    auto* level = dynamic_cast<observedLevel*>(game->getCurrentDemo());
    ASSERT_NE(level, nullptr);
    // Without a player the loop below would check nothing and still pass.
    ASSERT_GT(level->getLevel()->getNumPlayers(), 0);
    for (int i = 0; i < level->getLevel()->getNumPlayers(); ++i)
    {
        const l_actor& body = level->getLevel()->getPlayer(i)->getActor();
        // The names for gender 1, weight 0 and height 3 as saved above.
        EXPECT_STREQ(body.getGenderName(), "Female");
        EXPECT_STREQ(body.getWeightName(), "Slim");
        EXPECT_STREQ(body.getHeightName(), "Tall");
    }
    // Lets the level run with the new actor, so errors from updating or drawing it are counted
    // too.
    steps(10);
    EXPECT_EQ(countLogged("Error"), 0);
}
