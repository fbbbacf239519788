#pragma once

// The game's own growable string. Always NUL-terminated; a string whose
// buffer could not be allocated (or was destroyed) ignores every operation.
class c_string
{
public:
    c_string();
    c_string(const char* text);
    c_string(const c_string& o);
    ~c_string();

    unsigned length() const { return m_length; }
    const char* c_str() const { return m_data; }
    char charAt(unsigned i) const;

    bool isEqual(const char* text) const;
    bool isEqual(const c_string& o) const;
    bool operator==(const char* text) const { return isEqual(text); }
    bool operator==(const c_string& o) const { return isEqual(o); }
    bool operator!=(const char* text) const;

    void resize(unsigned n);
    void toLower();
    void assign(const char* text);
    void assign(const c_string& o);
    void operator=(const char* text) { assign(text); }
    void operator=(const c_string& o) { assign(o); }
    void append(const char* text);
    void append(const c_string& o);
    void operator+=(const char* text) { append(text); }
    void operator+=(char c);

    bool substring(c_string& out, unsigned first, unsigned last) const;
    bool insert(char c, unsigned position);

private:
    void putAt(unsigned at, const char* text, unsigned length);

    char* m_data;
    unsigned m_capacity;
    unsigned m_length;
};

// Text conversions. The *ToString functions and makeRelativePath return a
// pointer into a 256-byte buffer of their own that the next call overwrites.
int stringToInt(const char* text);
double stringToFloat(const char* text);
bool stringToBool(const char* text);
// The same readings for the file readers, which must refuse what does not
// fit rather than wrap it: false when the number read lies outside int, or is
// not a finite float (nan, inf, or beyond a float's range). A text that is
// no number at all still reads as 0, and true.
bool stringToIntInRange(const char* text, int& value);
bool stringToFiniteFloat(const char* text, float& value);
const char* boolToString(bool value);
const char* intToString(int value);
const char* floatToString(float value);
const char* makeRelativePath(c_string& path);
// True when a file name reads back from a content file as the one word it
// was written as: not empty, no white space, at most the readers' 255
// characters.
bool isFileWord(const char* name);
