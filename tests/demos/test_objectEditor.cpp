// The object editor on the game's own demo list, driven through SDL's event
// queue with scripted dialog answers; judged by the files it writes and the
// pixels it draws.

#include "demos/toolFixture.h"

#include "demos/observedLevels.h"
#include "level/l_object.h"
#include "level/l_objectLayer.h"
#include "platform/pf_folders.h"

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Builds objects with clicks, drags and key taps, then saves them and compares the whole text of
// the file. header supplies the five lines that open such a file, so the tests spell out just the
// counts, particles and joints. SetUp enters the editor, so each test begins with an empty object
// on the default pictures. The last test takes a saved object on through the object placer into a
// running level, which checks that the file also works for its readers.
const Uint8 middle = SDL_BUTTON_MIDDLE;
const Uint8 right = SDL_BUTTON_RIGHT;
const std::string surfaceMap = "base/surfaces/tiles/organoweb.png";
const std::string normalMap = "base/surfaces/tiles/organoweb_n.png";

// The default arguments describe a new object: both organoweb pictures at 256 x 256, and not
// flexible.
std::string header(bool flexible = false, int width = 256, int height = 256, const std::string& surface = surfaceMap,
                   const std::string& normal = normalMap)
{
    return "width " + std::to_string(width) + "\nheight " + std::to_string(height) + "\nsurfaceMap " + surface +
           "\nnormalMap " + normal + "\nflexible " + (flexible ? "true" : "false") + "\n";
}

class objectEditor : public toolFixture
{
protected:
    void SetUp() override
    {
        toolFixture::SetUp();
        enter("Object Editor");
        // Stops a test whose editor did not open, before its clicks and keys go to some other
        // demo.
        ASSERT_EQ(current(), "Object Editor");
    }
    void taps(unsigned char key, int times)
    {
        for (int i = 0; i < times; ++i)
            tapKey(key);
    }
};
}

TEST_F(objectEditor, middleClicksSelectTheFirstParticleUnderThePointerOrAddOne)
{
    // Saved before anything is added, which pins down the header of a new object and its two zero
    // counts.
    EXPECT_EQ(saveAs("empty.object"), header() + "numParticles 0\nnumJoints 0\n");
    click(middle, 100, 100);  // adds particle 0, radius 5, inverse mass 1
    click(middle, 108, 100);  // outside it: adds particle 1
    // Particle 0 is 5 away, exactly its radius, and particle 1 just 3, so neither distance nor the
    // latest selection decides.
    click(middle, 105, 100);  // on particle 0's rim, inside particle 1: the earlier wins
    // The key changes the selected particle alone, so the radius of 5.5 in the file shows that
    // particle 0 was picked.
    tapKey(keyPageUp);
    click(middle, 200, 200);
    click(middle, 200, 205);  // the rim of the selected one: no new particle
    // Raises the inverse mass of the particle still selected, from 1 to 1.1, which shows that the
    // click on the rim kept it.
    tapKey(keyUp);
    EXPECT_EQ(saveAs("three.object"), header() +
                                          "numParticles 3\nnumJoints 0\n"
                                          "particle 0 100 100 5.5 1\nparticle 1 108 100 5 1\n"
                                          "particle 2 200 200 5 1.1\n");
}

TEST_F(objectEditor, valuesStepInHalfPixelsAndWholeTenthsAndStayUsable)
{
    click(middle, 100, 100);
    taps(keyDown, 10);
    // Taking 0.1 from a float ten times would leave a tiny remainder. The file must say exactly 0,
    // which is why the steps have to be whole tenths.
    EXPECT_EQ(saveAs("ten.object"), header() + "numParticles 1\nnumJoints 0\nparticle 0 100 100 5 0\n")
        << "ten steps down from 1 make an immovable particle";
    taps(keyDown, 2);
    // Twelve half steps down from 5 would end at -1; the radius stops at 0.5. The two taps before
    // it are likewise held at 0.
    taps(keyPageDown, 12);
    EXPECT_EQ(saveAs("floor.object"), header() + "numParticles 1\nnumJoints 0\nparticle 0 100 100 0.5 0\n");
    // Steps taken at the limit leave nothing to make up: three up from 0 give 0.3, and one up from
    // 0.5 gives a radius of 1.
    taps(keyUp, 3);
    taps(keyPageUp, 1);
    EXPECT_EQ(saveAs("up.object"), header() + "numParticles 1\nnumJoints 0\nparticle 0 100 100 1 0.3\n");

    // Without a selection nothing changes.
    click(middle, 300, 300);
    // Deletes the particle just added, which was the selected one, so the keys that follow find no
    // selection.
    tapKey(keyDelete);
    tapKey(keyUp);
    tapKey(keyPageUp);
    tapKey(keyDown);
    tapKey(keyPageDown);
    // The flexible flag belongs to the object, not to a particle, so this key still works and the
    // header changes to true.
    tapKey(keyF);
    EXPECT_EQ(saveAs("none.object"), header(true) + "numParticles 1\nnumJoints 0\nparticle 0 100 100 1 0.3\n");
}

TEST_F(objectEditor, jointsJoinTwoParticlesAndDeletingRenumbersThem)
{
    click(middle, 100, 100);
    click(middle, 200, 100);
    click(middle, 300, 100);
    // A drag need not hit the centres: 202 is 2 away from particle 1, within its radius of 5.
    drag(right, 100, 100, 202, 100);  // (0, 1)
    drag(right, 199, 99, 300, 104);   // (1, 2)
    drag(right, 97, 100, 300, 100);   // (0, 2)
    drag(right, 100, 100, 103, 100);  // from particle 0 to itself: refused
    drag(right, 150, 100, 300, 100);  // starts outside every particle
    drag(right, 100, 100, 250, 150);  // ends outside
    drag(right, 200, 100, 200, 100);  // does not move
    // The last four drags add nothing, and the joints keep the order in which they were drawn.
    EXPECT_EQ(saveAs("joints.object"), header() +
                                           "numParticles 3\nnumJoints 3\n"
                                           "particle 0 100 100 5 1\nparticle 1 200 100 5 1\nparticle 2 300 100 5 1\n"
                                           "joint 0 0 1\njoint 1 1 2\njoint 2 0 2\n");
    click(middle, 200, 100);
    // Both joints that touch particle 1 go with it. Particle 2 moves down to number 1, so the
    // joint (0, 2) must become (0, 1), or it would point past the end of the list.
    tapKey(keyDelete);
    EXPECT_EQ(saveAs("deleted.object"), header() +
                                            "numParticles 2\nnumJoints 1\n"
                                            "particle 0 100 100 5 1\nparticle 1 300 100 5 1\njoint 0 0 1\n");
}

TEST_F(objectEditor, particlesAndJointsAreDrawnOverThePicture)
{
    // Row 300 lies below the picture, which is 256 high, so its pixels cannot be mistaken for a
    // particle or a joint.
    click(middle, 100, 300);
    click(middle, 200, 300);
    drag(right, 100, 300, 200, 300);
    EXPECT_TRUE(isColour(shownAt(100, 300), 0, 255, 0));
    EXPECT_TRUE(isColour(shownAt(103, 300), 0, 255, 0));
    // The particle added last is still selected; drawing the joint did not change that.
    EXPECT_TRUE(isColour(shownAt(200, 300), 255, 0, 0)) << "the selected one";
    EXPECT_TRUE(isColour(shownAt(150, 300), 255, 255, 255)) << "the joint";
    // Four pixels off the line the colour is gone, so the joint is thin and not a filled area.
    EXPECT_FALSE(isColour(shownAt(150, 304), 255, 255, 255));
    int width = fileWidth(surfaceMap);
    EXPECT_TRUE(isColour(shownAt(width + 3, 100), 255, 200, 150));
    EXPECT_FALSE(isColour(shownAt(width - 3, 100), 255, 200, 150));
}

TEST_F(objectEditor, aFileLoadsBackWithItsValuesAndFlexibleFlag)
{
    // The numbers stand just as the editor writes them, so the saved text must match to the
    // letter. The second joint runs from 2 to 1, which shows that the two ends are not sorted.
    const std::string body = "numParticles 3\nnumJoints 2\n"
                             "particle 0 12.25 7.125 3.5 0.7\nparticle 1 0.333333 40 8 0\n"
                             "particle 2 1e+06 -2.5 0.25 12.5\njoint 0 0 1\njoint 1 2 1\n";
    std::string text = header(true, 64, 32, "base/surfaces/objects/crate.png", "base/surfaces/objects/crate_n.png");
    // The flag is read whatever its case and is written back in small letters.
    text.replace(text.find("true"), 4, "TRUE");
    // The words after the last joint are not read as part of the object and must raise no error.
    answers({writeTempFile("in.object", text + body + "more words")});
    tapKey(keyF3);
    EXPECT_EQ(saveAs("out.object"),
              header(true, 64, 32, "base/surfaces/objects/crate.png", "base/surfaces/objects/crate_n.png") + body);
    // The file gives 64 x 32, so (70, 10) is right of the quad and (40, 40) is below it.
    EXPECT_TRUE(isColour(shownAt(70, 10), 255, 200, 150)) << "the quad takes the file's size";
    EXPECT_TRUE(isColour(shownAt(40, 40), 255, 200, 150));
    EXPECT_EQ(countLogged("Error"), 0);

    // M and N, chosen or cancelled, clear the particles and joints.
    answers({"cancel", "cancel"});
    tapKey(keyM);
    tapKey(keyN);
    // Although both dialogs were cancelled, the height is now 64 instead of the file's 32. The
    // pictures and the flexible flag stay.
    EXPECT_EQ(saveAs("cleared.object"),
              header(true, 64, 64, "base/surfaces/objects/crate.png", "base/surfaces/objects/crate_n.png") +
                  "numParticles 0\nnumJoints 0\n");
    // A new object, unlike M and N, also goes back to the default pictures, their size and a flag
    // of false.
    tapKey(keyF2);
    EXPECT_EQ(saveAs("new.object"), header() + "numParticles 0\nnumJoints 0\n");
}

TEST_F(objectEditor, aJointOrParticleOutsideTheRulesFailsTheLoadWithOneError)
{
    // The lines that follow a good header, and the one error they must cause.
    struct row
    {
        std::string body;
        const char* error;
    };
    // Both particles are valid, so a row that uses them fails through its joint alone.
    const std::string two = "particle 0 1 1 5 1\nparticle 1 9 9 5 1\n";
    // With two particles the joint ends may be 0 and 1, so 2 is one too many, and a joint may not
    // run from a particle to itself. A radius of 0 is refused, while an inverse mass may be 0 but
    // not below.
    const row rows[] = {
        {"numParticles 2\nnumJoints 1\n" + two + "joint 0 0 2\n", "Invalid joint in object file."},
        {"numParticles 2\nnumJoints 1\n" + two + "joint 0 -1 1\n", "Invalid joint in object file."},
        {"numParticles 2\nnumJoints 1\n" + two + "joint 0 1 1\n", "Invalid joint in object file."},
        {"numParticles 1\nnumJoints 0\nparticle 0 1 1 0 1\n", "Invalid particle in object file."},
        {"numParticles 1\nnumJoints 0\nparticle 0 1 1 5 -0.1\n", "Invalid particle in object file."},
        {"numParticles 2\nnumJoints 1\n" + two, "Unexpected identifier. Expected joint"},
        {"numJoints 1\n", "Unexpected identifier. Expected numParticles"},
    };
    for (const row& r : rows)
    {
        // Both counts are taken, because a total that rises by exactly 1 also shows that no second
        // error follows the first.
        int before = countLogged("Error"), beforeThis = countLogged("Error", r.error);
        answers({writeTempFile("bad.object", header() + r.body)});
        tapKey(keyF3);
        EXPECT_TRUE(ended()) << r.error;
        EXPECT_EQ(countLogged("Error"), before + 1) << r.error;
        EXPECT_EQ(countLogged("Error", r.error), beforeThis + 1) << r.error;
        afterTheExit([&] { step(); });  // nothing half read is drawn
        forgetQuit();
    }
}

TEST_F(objectEditor, aFailedWriteKeepsTheOldFile)
{
    std::string target = lockedFile("old.object");
    click(middle, 100, 100);
    answers({target});
    tapKey(keyS);
    // The folder stays locked for the save alone and is opened again before the result is checked.
    unlockFolder();
    expectSaveRefused(target);
}

// The way a modder works: a three-particle object built here, placed into a
// level with the object placer, falls in the game and rests on the floor.
TEST_F(objectEditor, anObjectBuiltHereFallsAndRestsOnTheFloorInTheGame)
{
    // Taken by M and then N. The pictures are chosen first because both keys clear the particles
    // and joints.
    answers({"base/surfaces/objects/crate.png", "base/surfaces/objects/crate_n.png"});
    tapKey(keyM);
    tapKey(keyN);
    // Two particles at the bottom and one 40 above them; the three joints close the triangle, so
    // it can keep its shape when it lands.
    click(middle, 10, 50);
    click(middle, 54, 50);
    click(middle, 32, 10);
    drag(right, 10, 50, 54, 50);
    drag(right, 54, 50, 32, 10);
    drag(right, 32, 10, 10, 50);
    std::string object = tempPath("mine.object");
    ASSERT_NE(saveAs("mine.object").find("numParticles 3\nnumJoints 3\n"), std::string::npos);
    leave();

    std::string placed = tempPath("placed.level");
    enter("Object Placer");
    ASSERT_EQ(current(), "Object Placer");
    // Answers in the order the placer asks: the level to open, the object to place and the file to
    // save to.
    answers({"tests/demos/fixtures/flat.level", object, placed});
    tapKey(keyF3);
    click(middle, 500, 150);
    click(right, 500, 150);
    tapKey(keyS);
    ASSERT_EQ(countLogged("Error"), 0);
    std::string saved = readTextFile(placed);
    ASSERT_NE(saved.find("numObjects 1"), std::string::npos) << saved;
    leave();

    // Set before the level is entered, so that it opens the file just written.
    setConfigString("level_sampleLevel", placed.c_str());
    enter("Sample Level");
    ASSERT_EQ(current(), "Sample Level");
    observedLevel* level = dynamic_cast<observedLevel*>(game->getCurrentDemo());
    // The cast gives null if the running demo is of another type, and the test must stop before
    // using it.
    ASSERT_NE(level, nullptr);
    l_objectLayer* objects = level->getLevel()->getObjectLayer();
    ASSERT_EQ(objects->getNumObjects(), 1);
    // y grows downwards, so minY is the upper edge and gets larger as the object falls.
    float top = objects->getObject(0)->getRect().minY;
    for (int i = 0; i < 180; ++i)
        step();
    // At rest the lower centres are at 480 - 5 = 475 and the top one at 435, which puts the upper
    // edge at 430.
    rect resting = objects->getObject(0)->getRect();
    for (int i = 0; i < 30; ++i)
        step();
    rect later = objects->getObject(0)->getRect();
    EXPECT_GT(resting.minY, top + 100.0f) << "it fell";
    // The floor's segment lies 32 below the ground piece's corner at 448; the
    // two lower particles (radius 5) rest on it, the top one 40 above them.
    EXPECT_NEAR(resting.minY, 480.0f - 5.0f - 40.0f - 5.0f, 3.0f) << "on the floor";
    // The height alone could be met in passing; staying within 1 over 30 more steps shows that the
    // object has stopped.
    EXPECT_NEAR(later.minY, resting.minY, 1.0f) << "and rests there";
}
