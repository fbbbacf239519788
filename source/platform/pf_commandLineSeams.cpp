/*
 * Turns pairs of option and value into settings that the overrides answer from, so read has to run
 * first. Dialogs and message boxes draw on one shared sequence of answers.
 */
#include "platform/pf_commandLineSeams.h"

#include <cstdlib>
#include <cstring>

#include "platform/pf_folders.h"

bool pf_commandLineSeams::read(int argc, char** argv)
{
    bool found = false;
    // The bound leaves room for a value, so an option in last place is ignored. After a match the
    // extra step skips the value, which is therefore never taken for an option itself.
    for (int i = 1; i + 1 < argc; ++i)
    {
        const char* option = argv[i];
        const char* value = argv[i + 1];
        if (std::strcmp(option, "--frames") == 0)
            m_frames = static_cast<unsigned>(std::strtoul(value, nullptr, 10));
        else if (std::strcmp(option, "--capture") == 0)
            m_capture = value;
        else if (std::strcmp(option, "--start-demo") == 0)
            m_firstDemo = value;
        else if (std::strcmp(option, "--answers") == 0)
            m_answers.use(value[0] == '/' ? value : pf_currentDirectory() + "/" + value);
        else
            continue;
        found = true;
        ++i;
    }
    return found;
}

bool pf_commandLineSeams::answerMessageBox(bool, const char*, const char*, pf_messageBoxButtons buttons, int& answer)
{
    if (!m_answers.inUse())
        return false;
    answer = m_answers.nextBoxAnswer(buttons);
    return true;
}

bool pf_commandLineSeams::answerFileDialog(std::string& answer)
{
    if (!m_answers.inUse())
        return false;
    answer = m_answers.next();
    return true;
}
