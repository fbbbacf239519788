/*
 * Pulls whitespace-separated words from a borrowed stream and converts them. Each read goes
 * through next(), so a conversion uses up its word even when it then throws. Errors are thrown as
 * the caller's own const char* pointers, so those messages must outlive the reader and be caught
 * by that type.
 */
#include "physics/p_tokenReader.h"

#include "core/c_string.h"

#include <cmath>
#include <locale>
#include <sstream>

p_tokenReader::p_tokenReader(std::istream& in, const char* endMessage, const char* badNumberMessage)
    : m_in(in), m_endMessage(endMessage), m_badNumberMessage(badNumberMessage)
{
}

std::string p_tokenReader::next()
{
    std::string token;
    if (!(m_in >> token))
        throw m_endMessage;
    return token;
}

void p_tokenReader::expect(const char* keyword, const char* failMessage)
{
    if (next() != keyword)
        throw failMessage;
}

int p_tokenReader::nextInt()
{
    int value;
    // The temporary string from next() lives until the whole condition is evaluated, so the
    // c_str() pointer stays valid during the call.
    if (!stringToIntInRange(next().c_str(), value))
        throw m_badNumberMessage;
    return value;
}

float p_tokenReader::nextFloat()
{
    float value;
    if (!stringToFiniteFloat(next().c_str(), value))
        throw m_badNumberMessage;
    return value;
}

bool p_tokenReader::nextBool() { return next() == "true"; }

namespace
{
// The whole word must be the number: "12x" and "" fail, as do out-of-range values.
template <typename T> bool parseWhole(const std::string& word, T& value)
{
    std::istringstream in(word);
    // Keeps '.' as the decimal point whatever the global locale is.
    in.imbue(std::locale::classic());
    in >> value;
    // Read as an int, "7.5" stores 7 and stops at the point, so eof() is false and the word is
    // refused.
    return !in.fail() && in.eof();
}
}

int p_tokenReader::nextCheckedInt(const char* failMessage)
{
    int value = 0;
    if (!parseWhole(next(), value))
        throw failMessage;
    return value;
}

float p_tokenReader::nextCheckedFloat(const char* failMessage)
{
    float value = 0.0f;
    if (!parseWhole(next(), value) || !std::isfinite(value))
        throw failMessage;
    return value;
}

int p_tokenReader::nextCount(int maxCount, const char* failMessage)
{
    int count = nextCheckedInt(failMessage);
    if (count < 0 || count > maxCount)
        throw failMessage;
    return count;
}
