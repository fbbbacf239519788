/*
 * Checks the file dialogs and message boxes without showing any, by replacing the user's side of
 * them. Answers come from a text file, one line for each dialog or yes/no box in the order they
 * are raised, or the start of zenity is recorded in place of a real run. The fixture makes a game
 * folder the working directory, because chosen paths are returned relative to it. The seams and
 * recorders outlast a single call, so a test that installs them has to mind when they are removed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/c_logger.h"
#include "core/c_string.h"
#include "graphics/g_dialogs.h"
#include "platform/pf_commandLineSeams.h"
#include "platform/pf_dialogs.h"
#include "platform/pf_folders.h"
#include "platform/pf_messageBox.h"
#include "platform/pf_shell.h"
#include "support/seams.h"

namespace
{
// A game folder as the working directory, with one level file in it.
class dialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Everything is created below XDG_DATA_HOME. The answer file lies outside the game folder,
        // so its own path does not depend on the working directory.
        game = std::string(getenv("XDG_DATA_HOME")) + "/Game";
        ASSERT_TRUE(pf_createFolder(game));
        ASSERT_TRUE(pf_createFolder(game + "/base"));
        ASSERT_EQ(chdir(game.c_str()), 0);
        std::ofstream(game + "/base/Level1.level") << "x";
        answers = std::string(getenv("XDG_DATA_HOME")) + "/answers.txt";
    }

    // The temporary stream is closed at the end of the statement, so the lines are on disk before
    // a dialog can read them. Each call replaces the earlier contents.
    void answer(const std::string& lines) { std::ofstream(answers) << lines; }

    std::string game;
    std::string answers;
};

// Pairs of description and pattern, each ended by a zero byte; the literal's own terminator adds
// the empty string that closes the list. Copying it as an ordinary C string would keep only the
// first description.
const char levelFilter[] = "Level files\0*.level\0All files\0*.*\0";
}

TEST_F(dialogs, DialogsTakeTheirAnswersFromTheFileInOrder)
{
    answer(game + "/base/Level1.level\n"
           "cancel\n"
           "base/new.level\n"
           "base/missing.level\n"
           "/elsewhere/Out.level\n"
           "yes\n");
    answerDialogsFrom(answers);
    logger.open();

    c_string path("unchanged");
    EXPECT_TRUE(g_openDialog(path, "Open level", levelFilter));
    EXPECT_STREQ(path.c_str(), "base/Level1.level") << "relative to the game folder, case kept";

    path = "unchanged";
    EXPECT_FALSE(g_saveDialog(path, "Save level", levelFilter));
    EXPECT_STREQ(path.c_str(), "unchanged") << "cancelled: the path is left alone";

    EXPECT_TRUE(g_saveDialog(path, "Save level", levelFilter));
    EXPECT_STREQ(path.c_str(), "base/new.level") << "a save may name a new file";

    path = "unchanged";
    // The refused answer is still used up: base/missing.level is line four, and the next dialog
    // gets line five.
    EXPECT_FALSE(g_openDialog(path, "Open level", levelFilter)) << "an open dialog only picks existing files";
    EXPECT_STREQ(path.c_str(), "unchanged");

    EXPECT_TRUE(g_saveDialog(path, "Save level", levelFilter));
    // A path outside the game folder is accepted too, and is then written as a climb out of it,
    // starting with ../.
    EXPECT_EQ(std::string(path.c_str()).find("../"), 0u);
    EXPECT_NE(std::string(path.c_str()).find("elsewhere/Out.level"), std::string::npos);

    EXPECT_EQ(pf_messageBox(nullptr, "Uh oh.", "Errors occured. Would you like to view the log file?",
                            pf_buttonsYesNo),
              pf_resultYes);
    EXPECT_FALSE(g_openDialog(path, "Open level", levelFilter)) << "answers run out: cancel";
    // With no answers left a yes/no box counts as declined, while a box with only an OK button can
    // return nothing but OK.
    EXPECT_EQ(pf_messageBox(nullptr, "c", "t", pf_buttonsYesNo), pf_resultNo);
    EXPECT_EQ(g_messageBox("c", "t"), pf_resultOk);
    // The log is closed before it is read back, so that its text is complete in the file.
    logger.close();

    std::ifstream log(logger.getPath());
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    for (const char* message : {"Displaying open file dialog.", "Displaying save file dialog.",
                                "Displaying message box."})
        EXPECT_NE(text.find(message), std::string::npos) << message;
}

// The program's own test options: the same answer file, named on its
// command line and taken from the folder it was started in.
TEST_F(dialogs, TheProgramTakesItsAnswerFileAndRunLengthFromItsCommandLine)
{
    answer(game + "/base/Level1.level\n"
           "yes\n");
    // The answer file is named without a folder, so it can only be found from here. The options
    // are read before the test moves to the game folder, and the answers must still be available
    // after that move.
    ASSERT_EQ(chdir(getenv("XDG_DATA_HOME")), 0);
    std::string program = "ostvallenmir", frames = "--frames", count = "12", option = "--answers",
                file = "answers.txt", demo = "--start-demo", name = "Level 1";
    // read takes writable char pointers, hence the strings held in locals. The count of 7 leaves
    // out the closing null pointer.
    char* argv[] = {&program[0], &frames[0], &count[0], &option[0], &file[0], &demo[0], &name[0], nullptr};
    pf_commandLineSeams options;
    EXPECT_TRUE(options.read(7, argv));
    EXPECT_EQ(options.frameLimit(), 12u);
    EXPECT_EQ(options.firstDemo(), "Level 1");
    EXPECT_EQ(options.captureFile(), "");
    ASSERT_EQ(chdir(game.c_str()), 0);

    pf_installTestSeams(&options);
    c_string path;
    EXPECT_TRUE(g_openDialog(path, "Open", levelFilter));
    EXPECT_STREQ(path.c_str(), "base/Level1.level");
    EXPECT_EQ(pf_messageBox(nullptr, "Q", "?", pf_buttonsYesNo), pf_resultYes);
    EXPECT_EQ(pf_messageBox(nullptr, "Q", "?", pf_buttonsYesNo), pf_resultNo) << "answers run out: no";
    // The options were handed over by address, so they are removed while the local object still
    // exists.
    pf_installTestSeams(nullptr);

    pf_commandLineSeams none;
    char* plain[] = {&program[0], &file[0], nullptr};
    EXPECT_FALSE(none.read(2, plain)) << "no test option: the program installs no seams";
    std::string answered;
    EXPECT_FALSE(none.answerFileDialog(answered)) << "no answer file: zenity is asked";
}

TEST_F(dialogs, WithoutAnswersZenityIsAskedWithTheMappedFilter)
{
    recordProgramStarts(true);
    c_string path("unchanged");
    // Zenity separates a filter's name from its patterns with a bar, so a bar inside the name
    // becomes a slash. Semicolons between patterns become spaces, and *.* becomes * so that names
    // without a dot match too. The quotes and semicolon in the title stay as they are, because
    // each argument is passed whole.
    EXPECT_FALSE(g_saveDialog(path, "Save \"it\"; now", "Levels | maps\0*.level;*.lvl\0All files\0*.*\0"));
    EXPECT_STREQ(path.c_str(), "unchanged");
    ASSERT_EQ(recordedProgramStarts().size(), 1u);
    const programStart& start = recordedProgramStarts()[0];
    EXPECT_NE(start.program.find("zenity"), std::string::npos);
    std::vector<std::string> expected = {"--file-selection", "--title=Save \"it\"; now", "--save",
                                         "--file-filter=Levels / maps | *.level *.lvl", "--file-filter=All files | *"};
    EXPECT_EQ(start.arguments, expected);

    // Recording anew empties the list, which is why one start is expected again below. The
    // reference start must not be used after this call.
    recordProgramStarts(true);
    // A null filter simply leaves out the filter arguments, and an open dialog has no --save.
    EXPECT_FALSE(g_openDialog(path, "Open", nullptr));
    ASSERT_EQ(recordedProgramStarts().size(), 1u);
    EXPECT_EQ(recordedProgramStarts()[0].arguments, (std::vector<std::string>{"--file-selection", "--title=Open"}));

    // zenity missing: one clear Error rather than a dialog that silently never opens.
    logger.open();
    recordProgramStarts(false);
    EXPECT_FALSE(g_openDialog(path, "Open", nullptr));
    EXPECT_TRUE(logger.errorLogged());
    // Set before the log closes, so that a box raised on account of the logged error is answered
    // No and not shown.
    recordMessageBoxes(pf_resultNo);
    logger.close();
    stopRecordingProgramStarts();
}

TEST(messageBox, RecordsOwnerAndButtons)
{
    recordMessageBoxes(pf_resultYes);
    // The preset answer is Yes, yet an OK box still returns OK; the preset only decides the yes/no
    // box that follows.
    EXPECT_EQ(g_messageBox("FYI", "text"), pf_resultOk);
    EXPECT_EQ(pf_messageBox(nullptr, "Q", "?", pf_buttonsYesNo), pf_resultYes);
    ASSERT_EQ(recordedMessageBoxes().size(), 2u);
    EXPECT_EQ(recordedMessageBoxes()[0].caption, "FYI");
    EXPECT_EQ(recordedMessageBoxes()[0].buttons, pf_buttonsOk);
    EXPECT_FALSE(recordedMessageBoxes()[0].owned) << "no display yet: no owner";
    EXPECT_EQ(recordedMessageBoxes()[1].buttons, pf_buttonsYesNo);
    stopRecordingMessageBoxes();
}
