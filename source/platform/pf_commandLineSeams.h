#pragma once

#include <string>

#include "platform/pf_answerFile.h"
#include "platform/pf_testSeams.h"

// The seams the tests that start the game program hand it on its command
// line, never a player: "--frames N" ends the run after N passes of the main
// loop, "--capture FILE" writes the back buffer after the last of them,
// "--start-demo NAME" starts on that demo instead of a menu and "--answers
// FILE" answers the dialogs and message boxes from that answer file.
class pf_commandLineSeams : public pf_testSeams
{
public:
    // True when the command line held any of these options. A relative
    // answer file is taken from the current folder.
    bool read(int argc, char** argv);

    bool answerMessageBox(bool owned, const char* caption, const char* text, pf_messageBoxButtons buttons,
                          int& answer) override;
    bool answerFileDialog(std::string& answer) override;
    unsigned frameLimit() override { return m_frames; }
    std::string captureFile() override { return m_capture; }
    std::string firstDemo() override { return m_firstDemo; }

private:
    unsigned m_frames = 0;
    std::string m_capture;
    std::string m_firstDemo;
    pf_answerFile m_answers;
};
