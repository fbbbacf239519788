#include "physics/p_tokenReader.h"

#include "core/c_string.h"

p_tokenReader::p_tokenReader(std::istream& in, const char* endMessage) : m_in(in), m_endMessage(endMessage) {}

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

int p_tokenReader::nextInt() { return stringToInt(next().c_str()); }

float p_tokenReader::nextFloat() { return static_cast<float>(stringToFloat(next().c_str())); }

bool p_tokenReader::nextBool() { return next() == "true"; }
