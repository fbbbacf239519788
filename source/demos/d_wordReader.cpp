/*
 * Reads a stream word by word, with word as the one method that touches it; the others check or
 * convert what it returns and throw when that fails.
 */
#include "demos/d_wordReader.h"

#include "core/c_string.h"

namespace
{
const size_t maxWordLength = 255;
}

d_wordReader::d_wordReader(std::istream& in, const char* endMessage, const char* badNumberMessage)
    : m_in(in), m_endMessage(endMessage), m_badNumberMessage(badNumberMessage)
{
}

std::string d_wordReader::word()
{
    std::string text;
    if (!(m_in >> text))
        return "";
    // The whole word has been read by now, so of 300 characters the last 45 are dropped and do not
    // come back as the next word.
    if (text.size() > maxWordLength)
        text.resize(maxWordLength);
    return text;
}

void d_wordReader::expect(const char* keyword)
{
    if (word() != keyword)
        throw std::string("Unexpected identifier. Expected ") + keyword;
}

std::string d_wordReader::value()
{
    std::string text = word();
    if (text.empty())
        throw std::string(m_endMessage);
    return text;
}

int d_wordReader::integer()
{
    int result = 0;
    if (!stringToIntInRange(value().c_str(), result))
        throw std::string(m_badNumberMessage);
    return result;
}

float d_wordReader::number()
{
    float result = 0.0f;
    if (!stringToFiniteFloat(value().c_str(), result))
        throw std::string(m_badNumberMessage);
    return result;
}
