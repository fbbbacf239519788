/*
 * Hands out the lines of one text file in order, loading it whole on the first request.
 */
#include "platform/pf_answerFile.h"

#include <fstream>

void pf_answerFile::use(const std::string& path)
{
    // Naming the same file again keeps the place reached; a new path starts at its first line.
    if (path == m_path)
        return;
    m_path = path;
    m_read = false;
}

std::string pf_answerFile::next()
{
    if (!m_read)
    {
        m_lines.clear();
        m_next = 0;
        std::ifstream file(m_path);
        std::string line;
        while (std::getline(file, line))
        {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            m_lines.push_back(line);
        }
        m_read = true;
    }
    return m_next < m_lines.size() ? m_lines[m_next++] : "";
}

int pf_answerFile::nextBoxAnswer(pf_messageBoxButtons buttons)
{
    // Taken before the button check, so an OK box uses up a line too.
    std::string answer = next();
    if (buttons == pf_buttonsOk)
        return pf_resultOk;
    return answer == "yes" ? pf_resultYes : pf_resultNo;
}
