#pragma once

#include <string>
#include <vector>

#include "platform/pf_messageBox.h"

// An answer file stands in for the person at the screen (tests): each
// dialog or message box takes the next line of it, in order. A dialog's line
// is the path chosen, or "cancel"; a message box's line is "ok", "yes" or
// "no". The file is read at the first answer; a test installs one through
// its seams (pf_testSeams.h), the program gets one named on its command line.
class pf_answerFile
{
public:
    // An empty path: no answer file, nothing is answered.
    void use(const std::string& path);
    bool inUse() const { return !m_path.empty(); }

    // The next line, "" once the lines run out.
    std::string next();
    // The next line as a box's answer: an OK box is always pf_resultOk, a
    // Yes/No box is pf_resultYes only on "yes".
    int nextBoxAnswer(pf_messageBoxButtons buttons);

private:
    std::string m_path;
    bool m_read = false;
    std::vector<std::string> m_lines;
    size_t m_next = 0;
};
