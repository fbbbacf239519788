/*
 * Keeps the string in one heap buffer of capacity + 1 bytes and converts between text and numbers.
 * Edits set the length through resize, which either delivers the wanted length or, when memory
 * runs out, leaves an empty string, so callers compare m_length before they copy. Text to be
 * assigned or appended is first copied into a std::string, because it may lie inside the buffer
 * being replaced. The number readers share one "C" locale, while each writer fills a static
 * buffer.
 */
#include "core/c_string.h"

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <locale>
#include <new>
#include <sstream>
#include <string>

#include "platform/pf_folders.h"

// The single byte holds the terminator, which the capacity does not count: capacity 0 has room for
// "" alone. A failed allocation leaves null, the state the other methods test for.
c_string::c_string()
    : m_data(new (std::nothrow) char[1]), m_capacity(0), m_length(0)
{
    if (m_data)
        m_data[0] = 0;
}

c_string::c_string(const char* text) : c_string()
{
    assign(text);
}

c_string::c_string(const c_string& o) : c_string()
{
    assign(o);
}

c_string::~c_string()
{
    delete[] m_data;
    m_data = nullptr;
    m_capacity = 0;
    m_length = 0;
}

char c_string::charAt(unsigned i) const
{
    // The terminator's own index counts as out of range; both cases give 0.
    if (!m_data || i >= m_length)
        return 0;
    return m_data[i];
}

bool c_string::isEqual(const char* text) const
{
    if (!m_data)
        return false;
    if (!text)
        text = "";
    return std::strlen(text) == m_length && std::memcmp(m_data, text, m_length) == 0;
}

bool c_string::isEqual(const c_string& o) const
{
    if (!m_data || !o.m_data)
        return false;
    return m_length == o.m_length && std::memcmp(m_data, o.m_data, m_length) == 0;
}

// Not the plain negation of ==: without a buffer both operators give false.
bool c_string::operator!=(const char* text) const
{
    if (!m_data)
        return false;
    return !isEqual(text);
}

void c_string::resize(unsigned n)
{
    if (!m_data)
        return;
    // Shrinking keeps the buffer and its capacity. When the length grows within the capacity, the
    // added characters hold whatever the buffer had there, so the caller must write them.
    if (n <= m_capacity)
    {
        m_length = n;
        m_data[n] = 0;
        return;
    }
    // Grows to exactly n, with no spare room. The sum is taken in size_t so that the largest
    // unsigned n does not wrap to 0 where size_t is wider.
    char* grown = new (std::nothrow) char[size_t(n) + 1];
    if (!grown)
    {
        // The old buffer stays but its text is dropped; callers notice because the length is not
        // the one they asked for.
        m_length = 0;
        m_data[0] = 0;
        return;
    }
    std::memcpy(grown, m_data, m_length);
    // Clears the new tail and the terminator together: going from 3 to 5 characters zeroes bytes
    // 3, 4 and 5.
    std::memset(grown + m_length, 0, size_t(n) + 1 - m_length);
    delete[] m_data;
    m_data = grown;
    m_capacity = n;
    m_length = n;
}

void c_string::toLower()
{
    for (unsigned i = 0; m_data && i < m_length; i++)
    {
        // Changes A to Z alone, so the bytes of multi-byte UTF-8 characters pass through
        // untouched.
        unsigned char c = static_cast<unsigned char>(m_data[i]);
        if (c >= 'A' && c <= 'Z')
            m_data[i] = char(c - 'A' + 'a');
    }
}

// Keeps the first `at` characters and puts the text after them. Callers pass
// a copy: their text may lie inside our own buffer, which resize may free.
void c_string::putAt(unsigned at, const char* text, unsigned length)
{
    resize(at + length);
    // After a failed growth the length is 0, and copying anyway would write past the old buffer.
    if (m_length == at + length)
        std::memcpy(m_data + at, text, length);
}

void c_string::assign(const char* text)
{
    if (!m_data)
        return;
    if (!text)
        text = "";
    std::string copy(text);
    putAt(0, copy.data(), unsigned(copy.size()));
}

void c_string::assign(const c_string& o)
{
    if (!m_data)
        return;
    if (!o.m_data)
    {
        // A source without a buffer has length 0.
        resize(0);
        return;
    }
    std::string copy(o.m_data, o.m_length);
    putAt(0, copy.data(), unsigned(copy.size()));
}

void c_string::append(const char* text)
{
    if (!m_data)
        return;
    if (!text)
        text = "";
    if (m_length == 0)
    {
        assign(text);
        return;
    }
    std::string copy(text);
    if (copy.empty())
        return;
    putAt(m_length, copy.data(), unsigned(copy.size()));
}

void c_string::append(const c_string& o)
{
    if (!m_data)
        return;
    if (m_length == 0)
    {
        assign(o);
        return;
    }
    if (!o.m_data || o.m_length == 0)
        return;
    std::string copy(o.m_data, o.m_length);
    putAt(m_length, copy.data(), unsigned(copy.size()));
}

void c_string::operator+=(char c)
{
    if (!m_data)
        return;
    unsigned old = m_length;
    resize(old + 1);
    if (m_length == old + 1)
        m_data[old] = c;
}

// Both ends are inclusive: 1 and 3 of "hello" give "ell". An end past the text is pulled back to
// the last character and the result turns false, but `out` still receives the clipped text. With
// first behind last, `out` becomes empty.
bool c_string::substring(c_string& out, unsigned first, unsigned last) const
{
    if (!m_data)
        return false;
    if (m_length == 0)
    {
        out.assign("");
        return true;
    }
    bool inRange = true;
    if (first >= m_length)
    {
        first = m_length - 1;
        inRange = false;
    }
    if (last >= m_length)
    {
        last = m_length - 1;
        inRange = false;
    }
    std::string collected;
    if (first <= last)
        collected.assign(m_data + first, last - first + 1);
    // Assigning through a std::string keeps `out` safe when it is this string.
    if (out.m_data)
    {
        out.resize(unsigned(collected.size()));
        if (out.m_length == collected.size())
            std::memcpy(out.m_data, collected.data(), collected.size());
    }
    return inRange;
}

// Puts c in front of the character at position: 'x' at 1 in "ab" gives "axb". A position at or
// past the end is moved to the last character, so 2 also gives "axb", with false; += is the way to
// add at the end. An empty string takes c at any position.
bool c_string::insert(char c, unsigned position)
{
    if (!m_data)
        return false;
    if (m_length == 0)
    {
        *this += c;
        return true;
    }
    bool inRange = true;
    unsigned p = position;
    if (p >= m_length)
    {
        p = m_length - 1;
        inRange = false;
    }
    std::string text(m_data, m_length);
    text.insert(text.begin() + p, c);
    resize(unsigned(text.size()));
    if (m_length == text.size())
        std::memcpy(m_data, text.data(), text.size());
    return inRange;
}

// ---- conversions ----

namespace
{
// Numbers are read and written in the "C" locale whatever the user's locale,
// so "0.5" in a shipped file never reads as 0 under a decimal comma.
locale_t cLocale()
{
    static locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return c;
}

// Separate buffers let an int text and a float text be held together, but two int texts cannot be.
char boolBuffer[256];
char intBuffer[256];
char floatBuffer[256];
char pathBuffer[256];
}

int stringToInt(const char* text)
{
    if (!text)
        return 0;
    // Reading stops at the first character that is no digit: "12px" gives 12 and "px" gives 0.
    return int(strtol_l(text, nullptr, 10, cLocale()));
}

double stringToFloat(const char* text)
{
    if (!text)
        return 0.0;
    return strtod_l(text, nullptr, cLocale());
}

bool stringToIntInRange(const char* text, int& value)
{
    value = 0;
    if (!text)
        return true;
    // strtoll sets errno on failure but does not clear it on success, so an old ERANGE would
    // reject a good number. "3000000000" fits long long, yet lies above INT_MAX and is refused,
    // with value left at 0.
    errno = 0;
    long long number = strtoll_l(text, nullptr, 10, cLocale());
    if (errno == ERANGE || number < INT_MIN || number > INT_MAX)
        return false;
    value = int(number);
    return true;
}

bool stringToFiniteFloat(const char* text, float& value)
{
    double number = stringToFloat(text);
    // Checked before the conversion: a double beyond a float's range does
    // not convert to anything defined.
    if (!std::isfinite(number) || std::fabs(number) > FLT_MAX)
    {
        value = 0.0f;
        return false;
    }
    value = float(number);
    return true;
}

bool stringToBool(const char* text)
{
    // Case is ignored, so "TRUE" counts; "1", "yes" and null are false.
    return text && strcasecmp_l(text, "true", cLocale()) == 0;
}

const char* boolToString(bool value)
{
    std::snprintf(boolBuffer, sizeof boolBuffer, "%s", value ? "true" : "false");
    return boolBuffer;
}

const char* intToString(int value)
{
    std::snprintf(intBuffer, sizeof intBuffer, "%d", value);
    return intBuffer;
}

const char* floatToString(float value)
{
    // The stream's default of six significant digits applies: 0.5 gives "0.5" and 1234567 gives
    // "1.23457e+06".
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream << value;
    std::snprintf(floatBuffer, sizeof floatBuffer, "%s", stream.str().c_str());
    return floatBuffer;
}

const char* makeRelativePath(c_string& path)
{
    // Linux file names are case-sensitive: both texts keep their case.
    std::string current = pf_currentDirectory();
    if (!path.c_str() || current.size() > 255)
        return nullptr;
    std::string target = path.c_str();
    if (current.empty() || target.empty() || current[0] != '/' || target[0] != '/' || target.size() > 256)
        return nullptr;

    // Compare from the root on.
    size_t i = 1;
    while (i < current.size() && i < target.size() && current[i] == target[i])
        i++;

    std::string result;
    // The whole current directory matched, and a slash must follow for the target to lie beneath
    // it: from /a/b, /a/b/c.txt gives "c.txt", while /a/bc goes to the other branch. The second
    // test serves a current directory that itself ends in a slash, such as the root.
    if (i == current.size() && (target[i] == '/' || target[i - 1] == '/'))
        result = target.substr(target[i] == '/' ? i + 1 : i);
    else
    {
        // Backs up to the start of the first differing folder name, then goes up once for it and
        // once for each further slash, ignoring a trailing one. From /a/b/c to /a/x/f.txt, b is 3
        // and levels is 2, which gives "../../x/f.txt".
        size_t b = i;
        while (b > 0 && target[b - 1] != '/')
            b--;
        unsigned levels = 1;
        for (size_t k = b; k + 1 < current.size(); k++)
        {
            if (current[k] == '/')
                levels++;
        }
        for (unsigned k = 0; k < levels; k++)
            result += "../";
        result += target.substr(b);
    }
    if (result.size() + 1 > sizeof pathBuffer)
        return nullptr;
    std::memcpy(pathBuffer, result.c_str(), result.size() + 1);
    return pathBuffer;
}

bool isFileWord(const char* name)
{
    size_t length = 0;
    // The cast is needed because isspace is undefined for negative values, which bytes above 127
    // become where char is signed.
    for (; name[length]; ++length)
        if (std::isspace(static_cast<unsigned char>(name[length])))
            return false;
    return length > 0 && length <= 255;
}
