#pragma once

#include <istream>
#include <string>

// Whitespace-separated words of a content file, with the conversions the
// readers share. Reading past the end throws the given message, so a
// truncated file is one clear error rather than a run of zeros; a number
// that does not fit its type throws badNumberMessage.
class p_tokenReader
{
public:
    p_tokenReader(std::istream& in, const char* endMessage,
                  const char* badNumberMessage = "Number out of range in file.");

    std::string next();
    // Throws failMessage unless the next word is exactly keyword.
    void expect(const char* keyword, const char* failMessage);
    // A word that is not a number reads as 0; one outside int, or a float
    // that is not finite (nan, inf), throws.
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
    const char* m_badNumberMessage;
};
