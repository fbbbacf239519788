/*
 * Checks which window owns message boxes and file dialogs as the display comes and goes. Boxes and
 * program starts are recorded instead of shown or run, and the assertions read those records
 * afterwards.
 */
#include "displayFixture.h"

#include <algorithm>

#include "graphics/g_dialogs.h"
#include "platform/pf_dialogs.h"
#include "platform/pf_messageBox.h"
#include "platform/pf_shell.h"
#include "support/seams.h"

using dialogs = displayTest;

// Before the display exists boxes have no owner; while it exists its window
// owns them; once it is destroyed they have none again.
TEST_F(dialogs, DialogsBelongToTheDisplaysWindowWhileItExists)
{
    recordMessageBoxes(pf_resultOk);
    g_messageBox("before", "no display yet");
    createDisplay();
    EXPECT_EQ(g_getGlobalDialogDisplay(), &display);
    g_messageBox("during", "owned");
    // Destroyed by hand to see ownership end; TearDown calls destroy once more on the same
    // display.
    display.destroy();
    EXPECT_EQ(g_getGlobalDialogDisplay(), nullptr);
    g_messageBox("after", "no display any more");

    const std::vector<shownMessageBox>& boxes = recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_FALSE(boxes[0].owned);
    EXPECT_TRUE(boxes[1].owned);
    EXPECT_FALSE(boxes[2].owned);
    stopRecordingMessageBoxes();
}

TEST_F(dialogs, AnOwnedFileDialogIsModal)
{
    createDisplay();
    recordProgramStarts(true);
    c_string path("unchanged");
    // The dialog is a separate program, so being modal shows up as an argument of its start. With
    // no file chosen the call returns false.
    EXPECT_FALSE(g_openDialog(path, "Open", "All files\0*.*\0"));
    ASSERT_EQ(recordedProgramStarts().size(), 1u);
    const std::vector<std::string>& arguments = recordedProgramStarts()[0].arguments;
    EXPECT_NE(std::find(arguments.begin(), arguments.end(), "--modal"), arguments.end());
    EXPECT_EQ(pf_dialogOwner(), display.getWindow());
    stopRecordingProgramStarts();
}
