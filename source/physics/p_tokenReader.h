#pragma once

#include <istream>
#include <string>

// Whitespace-separated words of a content file, with the conversions the
// readers share. Reading past the end throws the given message, so a
// truncated file is one clear error rather than a run of zeros.
class p_tokenReader
{
public:
    explicit p_tokenReader(std::istream& in, const char* endMessage);

    std::string next();
    // Throws failMessage unless the next word is exactly keyword.
    void expect(const char* keyword, const char* failMessage);
    // A word that is not a number reads as 0.
    int nextInt();
    float nextFloat();
    // True exactly for the word "true".
    bool nextBool();

private:
    std::istream& m_in;
    const char* m_endMessage;
};
