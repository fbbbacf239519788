#pragma once

// What the message box program (pf_messageBoxProgram.cpp) and the game that
// starts it agree on: its name beside the game and its exit statuses.

const char* const pf_messageBoxProgramName = "ostvallenmir-box";

enum pf_messageBoxExit
{
    pf_boxExitOk = 1,
    pf_boxExitYes = 6,
    pf_boxExitNo = 7,
    pf_boxExitClosed = 254,  // closed without a button
    pf_boxExitNotShown = 255
};
