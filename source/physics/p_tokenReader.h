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
    // Whole words only: a word that is not a finite number of the kind
    // throws failMessage (the readers of tool-written files use these).
    int nextCheckedInt(const char* failMessage);
    float nextCheckedFloat(const char* failMessage);
    // An integer count from 0 to maxCount, else throws failMessage.
    int nextCount(int maxCount, const char* failMessage);

private:
    std::istream& m_in;
    const char* m_endMessage;
};
