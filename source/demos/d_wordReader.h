#pragma once

#include <istream>
#include <string>

// Whitespace-separated words of a file the piece editors read back. A reader
// stops by throwing the message as a std::string: a keyword that does not
// stand where it belongs (also at the end of the file) throws "Unexpected
// identifier. Expected " and the keyword; a value missing at the end throws
// the end message, one that is no finite number the bad-number message.
class d_wordReader
{
public:
    d_wordReader(std::istream& in, const char* endMessage, const char* badNumberMessage);

    // The next word, at most 255 characters; "" at the end.
    std::string word();
    void expect(const char* keyword);
    std::string value();
    int integer();
    float number();

private:
    std::istream& m_in;
    const char* m_endMessage;
    const char* m_badNumberMessage;
};
