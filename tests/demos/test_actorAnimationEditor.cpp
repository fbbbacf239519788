// The actor animation editor from the debug menu, driven by keys, the mouse
// and scripted dialogs, judged by the files it writes and the picture.

#include "toolFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <sstream>

namespace
{
// An animation file as the editor writes it, read back word by word.
struct animFile
{
    // Becomes true once the last number has been read, so a test can tell a file cut short from
    // one full of zeros.
    bool read = false;
    bool looping = false;
    // Kept as text, so that 2.1 is compared as it was written, without float rounding.
    std::string length;
    // One flag per particle of the skeleton; x and y below use the same particle index after the
    // frame index.
    bool locked[11] = {};
    bool enabled[20] = {};
    float x[20][11] = {};
    float y[20][11] = {};
};

// Reads by position: the label words are stepped over unchecked, and just the first word has to
// match. A change to the order or number of words in the format must be made here too, or later
// values land in the wrong fields.
animFile parseAnim(const std::string& path)
{
    animFile file;
    std::istringstream in(readTextFile(path));
    std::string word;
    // An empty text or another kind of file ends here, with read still false and the rest at its
    // defaults.
    if (!(in >> word) || word != "looping")
        return file;
    in >> word;
    file.looping = word == "true";
    in >> word >> file.length >> word;
    // Two words a line, of which the second is the flag.
    for (int i = 0; i < 11; ++i)
    {
        in >> word >> word;
        file.locked[i] = word == "true";
    }
    // Each frame takes 13 lines: a heading, the enabled line and 11 points. The fourth word read
    // is the enabled flag.
    for (int f = 0; f < 20; ++f)
    {
        in >> word >> word >> word >> word;
        file.enabled[f] = word == "true";
        for (int j = 0; j < 11; ++j)
            in >> word >> word >> word >> file.x[f][j] >> word >> file.y[f][j];
    }
    // A stream that has failed once stays failed, so one look at the end covers the reads before
    // it.
    file.read = static_cast<bool>(in);
    return file;
}

// The same pose to within a thousandth of a unit of the file's numbers.
bool samePose(const animFile& a, int fa, const animFile& b, int fb)
{
    // In pixels the tolerance is about 0.07 across and 0.4 down, as the tests below scale x by
    // 74.1 and y by 400.
    for (int j = 0; j < 11; ++j)
        if (std::fabs(a.x[fa][j] - b.x[fb][j]) > 1e-3f || std::fabs(a.y[fa][j] - b.y[fb][j]) > 1e-3f)
            return false;
    return true;
}

// Equal but for the joint solver's last digits in the poses.
bool sameAnimation(const animFile& a, const animFile& b)
{
    // Two files that both failed to parse do not count as equal, otherwise a missing save would
    // pass.
    if (!a.read || !b.read || a.looping != b.looping || a.length != b.length)
        return false;
    for (int i = 0; i < 11; ++i)
        if (a.locked[i] != b.locked[i])
            return false;
    // Disabled frames are compared by pose as well, so a change hidden in one of them is still
    // found.
    for (int f = 0; f < 20; ++f)
        if (a.enabled[f] != b.enabled[f] || !samePose(a, f, b, f))
            return false;
    return true;
}

// The screen x of a frame's point on the timeline: frame 0 is at 180, frame 7 at 342, frame 10 at
// 412 and frame 19 at 620.
int timelineX(int frame) { return static_cast<int>(std::lround(180.0f + frame * 23.1579f)); }

// Starts each test in a newly opened editor and keeps a picture of its state readout, with which
// the play tests tell whether the editor is back in its editing state.
class actorAnimationEditor : public toolFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the menu choice below needs the running game.
        toolFixture::SetUp();
        choose(SDL_SCANCODE_1, "Actor Animation Editor");
        step();
        // Taken before any input, so it shows the readout with gravity off, joints on and nothing
        // animating.
        freshState = region(640, 165, 800, 230);
    }
    // Frame 0 with the head pulled aside, frame 10 with the right hand
    // raised, and frame 0 the one being edited again.
    void poseTwoFrames()
    {
        dragLeft(400, 60, 440, 70);
        // The click enables frame 10 and makes it current, so the next drag poses that frame and
        // leaves frame 0 alone.
        clickAt(timelineX(10), 555);
        dragLeft(374, 220, 330, 150);
        clickAt(timelineX(0), 555);
        // Time for the joints to settle before a test saves the poses it will compare against.
        steps(30);
    }

    std::vector<uint8_t> freshState;
};
}

TEST_F(actorAnimationEditor, theTimelineEnablesSelectsAndDisablesFramesButNeverFrameZero)
{
    std::string fresh = savedPath("fresh.anim");
    std::vector<std::string> lines = linesOf(fresh);
    // Three heading lines, 11 particles and 20 frames of 13 lines make 274. It is an ASSERT
    // because the lines are indexed next.
    ASSERT_EQ(lines.size(), 3u + 11u + 20u * 13u);
    EXPECT_EQ(lines[0], "looping false");
    EXPECT_EQ(lines[1], "animationLength 2");
    animFile start = parseAnim(fresh);
    ASSERT_TRUE(start.read);
    // Particle 6, the pelvis, is the one held in place in a fresh animation.
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(start.locked[i], i == 6) << "particle " << i;
    for (int f = 0; f < 20; ++f)
        EXPECT_EQ(start.enabled[f], f == 0) << "frame " << f;
    // Frame 0 holds the figure where it stands: the head at (400, 60).
    EXPECT_NEAR(start.x[0][0] * 74.1f + 400.0f, 400.0f, 0.01f);
    // The file holds offsets from (400, 220) in units of 74.1 by 400, so the head's y of 60 is
    // stored as (60 - 220) / 400 = -0.4.
    EXPECT_NEAR(start.y[0][0] * 400.0f + 220.0f, 60.0f, 0.01f);

    // A click on the timeline, and what the saved file and the picture must show after it.
    struct clickCase
    {
        int frame;
        Uint8 button;
        bool frameZero, frameSeven;
        int currentFrame;
    };
    // The rows build on each other. The left click enables and selects frame 7, the right click on
    // 0 selects it without disabling it, and the last one disables 7 while 0 stays current.
    const clickCase clicks[] = {
        {7, SDL_BUTTON_LEFT, true, true, 7},
        {0, SDL_BUTTON_RIGHT, true, true, 0},
        {7, SDL_BUTTON_RIGHT, true, false, 0},
    };
    for (const clickCase& c : clicks)
    {
        clickAt(timelineX(c.frame), 555, c.button);
        animFile saved = parseAnim(savedPath("clicked.anim"));
        ASSERT_TRUE(saved.read);
        EXPECT_EQ(saved.enabled[0], c.frameZero) << c.frame;
        EXPECT_EQ(saved.enabled[7], c.frameSeven) << c.frame;
        if (c.frameSeven)
        {
            // A newly enabled frame starts from the pose on show, which here is still the
            // untouched one of frame 0.
            EXPECT_TRUE(samePose(saved, 7, start, 0)) << "frame 7 takes frame 0's pose";
        }
        // The current frame's point is red, the other enabled ones green.
        std::vector<uint8_t> current = pixelAt(backBuffer(), 800, timelineX(c.currentFrame), 555);
        EXPECT_EQ(current, (std::vector<uint8_t>{255, 0, 0, 255})) << c.frame;
        // The point that is not current: green while its frame is enabled, black once frame 7 has
        // been disabled.
        int other = c.currentFrame == 0 ? 7 : 0;
        std::vector<uint8_t> expected = (other == 7 && !c.frameSeven) ? std::vector<uint8_t>{0, 0, 0, 255}
                                                                      : std::vector<uint8_t>{0, 255, 0, 255};
        EXPECT_EQ(pixelAt(backBuffer(), 800, timelineX(other), 555), expected) << c.frame;
    }
    EXPECT_EQ(countLogged("Error"), 0);
}

TEST_F(actorAnimationEditor, draggingMovesFreeParticlesOnlyAndKeepsThemInThePlayArea)
{
    // The held pelvis does not follow the pointer; the head does, up to the edge.
    dragLeft(400, 240, 300, 300);
    // The target (150, 0) lies outside the area of 180 to 620 by 10 to 500, so the limits have to
    // act.
    dragLeft(400, 60, 150, 0);
    steps(10);
    animFile saved = parseAnim(savedPath("dragged.anim"));
    ASSERT_TRUE(saved.read);
    // Still at (400, 240), where the first drag took hold of it.
    EXPECT_NEAR(saved.x[0][6] * 74.1f + 400.0f, 400.0f, 0.01f);
    EXPECT_NEAR(saved.y[0][6] * 400.0f + 220.0f, 240.0f, 0.01f);
    // Without this the limits below would also pass for a figure that had not moved at all.
    EXPECT_LT(saved.x[0][0] * 74.1f + 400.0f, 395.0f);
    for (int j = 0; j < 11; ++j)
    {
        float x = saved.x[0][j] * 74.1f + 400.0f;
        float y = saved.y[0][j] * 400.0f + 220.0f;
        // The hundredth of slack takes up the rounding of numbers that went through the file as
        // text.
        EXPECT_GE(x, 179.99f) << j;
        EXPECT_LE(x, 620.01f) << j;
        EXPECT_GE(y, 9.99f) << j;
        EXPECT_LE(y, 500.01f) << j;
    }
}

TEST_F(actorAnimationEditor, theLengthStaysWithinItsLimitsAndLoopingToggles)
{
    struct lengthCase
    {
        SDL_Scancode key;
        int presses;
        const char* line;
    };
    // The length carries over from row to row in steps of 0.1. From 2.1, 85 presses would reach
    // 10.6 but stop at 9.9; from there 100 presses down would reach -0.1 but stop at 0.3.
    const lengthCase cases[] = {
        {SDL_SCANCODE_PAGEUP, 1, "animationLength 2.1"},
        {SDL_SCANCODE_PAGEUP, 85, "animationLength 9.9"},
        {SDL_SCANCODE_PAGEDOWN, 100, "animationLength 0.3"},
    };
    for (const lengthCase& c : cases)
    {
        for (int i = 0; i < c.presses; ++i)
            tap(c.key);
        EXPECT_EQ(linesOf(savedPath("length.anim"))[1], c.line);
    }
    // One tap is enough to see the change, since a fresh animation has looping false.
    tap(SDL_SCANCODE_O);
    EXPECT_EQ(linesOf(savedPath("looping.anim"))[0], "looping true");
}

TEST_F(actorAnimationEditor, spaceWhilePlayingPutsThePoseAndTheJointsBack)
{
    poseTwoFrames();
    animFile before = parseAnim(savedPath("before.anim"));
    ASSERT_TRUE(before.read);
    ASSERT_TRUE(before.enabled[10]);
    // If the two poses were alike, the checks at the end could not tell a restored frame from an
    // overwritten one.
    ASSERT_FALSE(samePose(before, 0, before, 10));

    tap(SDL_SCANCODE_SPACE);
    // 40 steps are about 0.67 s of the 2 s length, so the second Space comes in the middle of the
    // play.
    steps(40);
    EXPECT_NE(region(640, 165, 800, 230), freshState) << "joints off and animating while playing";
    tap(SDL_SCANCODE_SPACE);
    step();
    EXPECT_EQ(region(640, 165, 800, 230), freshState) << "gravity off, joints on, not animating";
    animFile after = parseAnim(savedPath("after.anim"));
    // Playing moves the same particles that editing does, so stopping must put back the pose of
    // the current frame.
    EXPECT_TRUE(samePose(after, 0, before, 0));
    EXPECT_TRUE(samePose(after, 10, before, 10));
}

TEST_F(actorAnimationEditor, aOneShotPlayEndingByItselfLeavesTheKeyframeAsItWas)
{
    poseTwoFrames();
    animFile before = parseAnim(savedPath("before.anim"));
    ASSERT_TRUE(before.read);

    // 2 s at 60 steps a second, and some more.
    tap(SDL_SCANCODE_SPACE);
    // 150 steps are 2.5 s, half a second beyond the end, with no second Space to stop the play.
    steps(150);
    EXPECT_EQ(region(640, 165, 800, 230), freshState) << "gravity off, joints on, not animating";
    animFile after = parseAnim(savedPath("after.anim"));
    EXPECT_TRUE(samePose(after, 0, before, 0)) << "frame 0 did not take the last played pose";
    EXPECT_TRUE(samePose(after, 10, before, 10));
    // Guards against both frames having ended up with one and the same pose.
    EXPECT_FALSE(samePose(after, 0, after, 10));
}

TEST_F(actorAnimationEditor, aFileThatCannotPlayIsRefusedAndEndsTheRunKeepingTheEditedAnimation)
{
    // Makes the edited animation differ from a fresh one, so keeping it can be told from starting
    // anew.
    tap(SDL_SCANCODE_PAGEUP);
    std::string editedFile = savedPath("edited.anim");
    std::string edited = readTextFile(editedFile);
    ASSERT_NE(edited.find("animationLength 2.1\n"), std::string::npos);

    struct refusedCase
    {
        const char* from;
        const char* to;
        const char* reason;
    };
    // Frame 0 is the one enabled frame here, so replacing the first match leaves none enabled.
    const refusedCase refused[] = {
        {"animationLength 2.1\n", "animationLength 0\n", "Animation length must be above 0."},
        {"animationLength 2.1\n", "animationLength -1\n", "Animation length must be above 0."},
        {"   enabled true\n", "   enabled false\n", "Animation has no enabled frame."},
    };
    int tried = 0;
    for (const refusedCase& c : refused)
    {
        std::string text = edited;
        text.replace(text.find(c.from), std::strlen(c.from), c.to);
        std::string bad = writeTempFile("bad.anim", text);
        // A new name for each case, so a file left by an earlier case cannot be mistaken for this
        // one's.
        std::string unsaved = tempPath(std::string("unsaved") + std::to_string(++tried) + ".anim");
        // Marks the end of the log, so the messages checked below belong to this case alone.
        size_t events = readLog().size();
        int quitsBefore = quits;
        // S in the same frame as F3: the refusal ends the frame before it.
        answers({bad, unsaved});
        tap({SDL_SCANCODE_F3, SDL_SCANCODE_S});
        step();
        EXPECT_EQ(messagesOfType("Error", events), (std::vector<std::string>{c.reason, "Unable to load animation file."}));
        EXPECT_EQ(quits, quitsBefore + 1) << c.to;
        // The second answer was meant for S, so an empty file shows that the save did not run.
        EXPECT_TRUE(readTextFile(unsaved).empty()) << c.to;
        afterTheExit([&] {
            EXPECT_TRUE(sameAnimation(parseAnim(savedPath("kept.anim")), parseAnim(editedFile))) << c.to;
        });
        // The next file goes to a new run's editor holding the edited animation.
        forgetQuit();
        answers({editedFile});
        tap(SDL_SCANCODE_F3);
    }

    // A length outside the editor's range is brought into it.
    struct clampCase
    {
        const char* length;
        const char* line;
    };
    const clampCase clamps[] = {{"animationLength 20\n", "animationLength 9.9"},
                                {"animationLength 0.1\n", "animationLength 0.3"}};
    for (const clampCase& c : clamps)
    {
        std::string text = edited;
        // The replacement brings its own line break, so the line after it stays whole.
        text.replace(text.find("animationLength 2.1\n"), std::strlen("animationLength 2.1\n"), c.length);
        answers({writeTempFile("long.anim", text)});
        tap(SDL_SCANCODE_F3);
        EXPECT_EQ(linesOf(savedPath("clamped.anim"))[1], c.line);
    }
}

TEST_F(actorAnimationEditor, newResetAndOpenEachLeaveAFreshAnimationToEdit)
{
    // The two files differ by one press of Page Up, which is the edit made after each replacement
    // below.
    std::string fresh = readTextFile(savedPath("fresh.anim"));
    std::string longer = fresh;
    longer.replace(longer.find("animationLength 2\n"), std::strlen("animationLength 2\n"), "animationLength 2.1\n");
    std::string file = writeTempFile("open.anim", fresh);
    std::string longerFile = writeTempFile("longer.anim", longer);

    struct replaceCase
    {
        SDL_Scancode key;
        bool opens;
    };
    const replaceCase cases[] = {{SDL_SCANCODE_F2, false}, {SDL_SCANCODE_R, false}, {SDL_SCANCODE_F3, true}};
    for (const replaceCase& c : cases)
    {
        // Looping and a moved head are the edits that the replacement must throw away; either one
        // left over makes the comparison fail.
        tap(SDL_SCANCODE_O);
        dragLeft(400, 60, 450, 80);
        if (c.opens)
            answers({file});
        tap(c.key);
        // The edits reach the new animation, not a freed one.
        tap(SDL_SCANCODE_PAGEUP);
        EXPECT_TRUE(sameAnimation(parseAnim(savedPath("replaced.anim")), parseAnim(longerFile))) << c.key;
    }
    EXPECT_EQ(countLogged("Error"), 0);
}

TEST_F(actorAnimationEditor, aFailedSaveIsOneErrorAndKeepsTheOldFile)
{
    std::string path = writeTempFile("old.anim", "an older animation\n");
    // The temporary file beside it cannot be made.
    ASSERT_EQ(mkdir((path + ".tmp" + std::to_string(getpid())).c_str(), 0755), 0);
    // Called for the save it makes; the path is already known.
    savedPath("old.anim");
    // The total and the count by text together show that this error came once and brought no
    // other.
    EXPECT_EQ(countLogged("Error"), 1);
    EXPECT_EQ(countLogged("Error", "Failed to open write file."), 1);
    EXPECT_EQ(readTextFile(path), "an older animation\n");

    size_t events = readLog().size();
    answers({"cancel"});
    tap(SDL_SCANCODE_S);
    EXPECT_EQ(messagesOfType("Debug", events).back(), "No filename returned.");
}
