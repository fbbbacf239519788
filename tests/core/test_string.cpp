/*
 * Pins down how c_string and the free conversion functions treat edge cases: positions past the
 * end, null text, arguments that point into the string itself, and numbers that do not fit. Most
 * checks run from tables that pair an input with its result and return value. The path test
 * depends on process state: it creates folders below XDG_DATA_HOME, changes the working directory
 * and leaves it at the root.
 */
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/c_string.h"

TEST(string, InsertAndSubstringFollowTheirClampingRules)
{
    struct insertCase
    {
        const char* start;
        unsigned position;
        const char* result;
        bool inRange;
    };
    // A position at or past the end is clamped to the last character, not to the end, so X goes in
    // front of it: abc at 3 or at 7 gives abXc and false. An empty string has no last character,
    // and there even position 9 simply inserts and returns true.
    const insertCase inserts[] = {
        {"abc", 3, "abXc", false}, {"abc", 7, "abXc", false}, {"abc", 0, "Xabc", true},
        {"abc", 2, "abXc", true},  {"", 0, "X", true},         {"", 9, "X", true},
    };
    for (const insertCase& c : inserts)
    {
        c_string s(c.start);
        EXPECT_EQ(s.insert('X', c.position), c.inRange) << c.start << " @" << c.position;
        EXPECT_STREQ(s.c_str(), c.result);
    }

    struct substringCase
    {
        const char* text;
        // Both bounds are inclusive: 1 to 3 of hello is ell.
        unsigned first, last;
        const char* result;
        bool inRange;
    };
    // Bounds past the end fall back to the last index, here 4, and make the call return false: 3
    // to 10 gives lo and 9 to 9 gives o. A first above last is an empty range rather than an
    // error, and so is a range on an empty text.
    const substringCase substrings[] = {
        {"hello", 1, 3, "ell", true}, {"hello", 3, 10, "lo", false}, {"hello", 3, 1, "", true},
        {"", 0, 5, "", true},         {"hello", 9, 9, "o", false},   {"hello", 0, 4, "hello", true},
    };
    for (const substringCase& c : substrings)
    {
        // The old content of out shows whether an empty result was really written.
        c_string s(c.text), out("previous");
        EXPECT_EQ(s.substring(out, c.first, c.last), c.inRange) << c.text << " " << c.first << "-" << c.last;
        EXPECT_STREQ(out.c_str(), c.result);
    }
}

TEST(string, CopiesDeeplyAndSurvivesAliasing)
{
    c_string a("abc");
    c_string b(a);
    b += "d";
    EXPECT_STREQ(a.c_str(), "abc");
    EXPECT_STREQ(b.c_str(), "abcd");

    // Target and argument are the same object, so the length to copy must be fixed before the
    // string grows.
    a.append(a);
    EXPECT_STREQ(a.c_str(), "abcabc");
    // The argument points at bc inside the string's own buffer. It would dangle if growing freed
    // the old buffer before the copy.
    a.append(a.c_str() + 4);
    EXPECT_STREQ(a.c_str(), "abcabcbc");
    // Source and destination overlap: abcbc moves three places to the left within one buffer.
    a.assign(a.c_str() + 3);
    EXPECT_STREQ(a.c_str(), "abcbc");
    a = a;
    EXPECT_STREQ(a.c_str(), "abcbc");
    // The result goes into the string being read, so the source must not be cleared first.
    EXPECT_TRUE(a.substring(a, 1, 2));
    EXPECT_STREQ(a.c_str(), "bc");
    EXPECT_EQ(a.length(), 2u);
}

TEST(string, NullIsEmptyAndCharactersPastTheEndAreZero)
{
    c_string s(nullptr);
    EXPECT_EQ(s.length(), 0u);
    EXPECT_TRUE(s == "");
    // Comparing with null counts as comparing with an empty text.
    EXPECT_TRUE(s == nullptr);
    s.append(nullptr);
    s += "ab";
    s.append(nullptr);
    s.assign("xy");
    EXPECT_STREQ(s.c_str(), "xy");
    EXPECT_EQ(s.charAt(1), 'y');
    // Index 2 equals the length. Here and far beyond it the result is 0, so callers can scan
    // without checking the length.
    EXPECT_EQ(s.charAt(2), 0);
    EXPECT_EQ(s.charAt(100), 0);
    EXPECT_FALSE(s != "xy");
    EXPECT_TRUE(s != "xY");
    s.assign(nullptr);
    EXPECT_EQ(s.length(), 0u);
}

TEST(string, ResizeKeepsTheBufferWhenShrinkingAndCountsNul)
{
    c_string s("abcdef");
    const char* buffer = s.c_str();
    // Shrinking cuts the text but keeps the room for six characters. Two are left and two are
    // added, so the append must not move the buffer.
    s.resize(2);
    EXPECT_STREQ(s.c_str(), "ab");
    s.append("cd");
    EXPECT_EQ(s.c_str(), buffer) << "growing within the capacity reallocates nothing";
    EXPECT_STREQ(s.c_str(), "abcd");
    s.resize(6);
    EXPECT_EQ(s.length(), 6u);

    c_string n("a");
    n += '\0';
    n += 'b';
    // The length is stored rather than found by searching for a terminator: a, NUL and b count as
    // three.
    EXPECT_EQ(n.length(), 3u);
    EXPECT_EQ(n.charAt(2), 'b');

    c_string mixed("MiXeD 1!");
    mixed.toLower();
    EXPECT_STREQ(mixed.c_str(), "mixed 1!");
    EXPECT_TRUE(mixed.isEqual(c_string("mixed 1!")));
}

TEST(conversions, ReadAndWriteNumbersAndBools)
{
    struct readCase
    {
        const char* text;
        int asInt;
        double asFloat;
        bool asBool;
    };
    // The number at the start counts and the rest is ignored, so 1e3 is 1 as an integer but 1000
    // as a float. For a bool only the whole word true counts, in whatever case: 1 and truely are
    // both false.
    const readCase reads[] = {
        {"42", 42, 42.0, false},     {"  -7x", -7, -7.0, false}, {"2.5", 2, 2.5, false},
        {"TRUE", 0, 0.0, true},      {"True", 0, 0.0, true},     {"yes", 0, 0.0, false},
        {"1", 1, 1.0, false},        {"", 0, 0.0, false},        {"1e3", 1, 1000.0, false},
        {"truely", 0, 0.0, false},
    };
    for (const readCase& c : reads)
    {
        EXPECT_EQ(stringToInt(c.text), c.asInt) << c.text;
        EXPECT_DOUBLE_EQ(stringToFloat(c.text), c.asFloat) << c.text;
        EXPECT_EQ(stringToBool(c.text), c.asBool) << c.text;
    }
    EXPECT_EQ(stringToInt(nullptr), 0);
    EXPECT_FALSE(stringToBool(nullptr));

    struct floatCase
    {
        float value;
        const char* text;
    };
    // Six significant digits with trailing zeros dropped: 1234567 is rounded to 1.23457e+06, and
    // the exponent form also takes over below 0.0001.
    const floatCase floats[] = {{0.1f, "0.1"},       {1.0f, "1"},          {1234567.0f, "1.23457e+06"},
                                {-2.5f, "-2.5"},     {0.0001f, "0.0001"},  {0.00001f, "1e-05"},
                                {100000.f, "100000"}};
    for (const floatCase& c : floats)
        EXPECT_STREQ(floatToString(c.value), c.text);
    EXPECT_STREQ(intToString(-15), "-15");
    EXPECT_STREQ(boolToString(true), "true");
    EXPECT_STREQ(boolToString(false), "false");

    // The returned pointer leads to one buffer that the next call overwrites, so first reads 2
    // afterwards. Copy the text if it has to last.
    const char* first = intToString(1);
    const char* second = intToString(2);
    EXPECT_EQ(first, second);
    EXPECT_STREQ(first, "2");
}

TEST(conversions, ReadersRefuseNumbersThatDoNotFit)
{
    struct intCase
    {
        const char* text;
        bool fits;
        int value;
    };
    // 4294967306 is 2^32 + 10 and would pass as 10 if it were cut to 32 bits before the check;
    // -4294967296 would pass as 0. The row of twenty nines exceeds 64 bits as well. Text without a
    // number reads as 0 and counts as fitting.
    const intCase ints[] = {
        {"2147483647", true, 2147483647}, {"-2147483648", true, -2147483647 - 1}, {"2147483648", false, 0},
        {"4294967306", false, 0},         {"-4294967296", false, 0},              {"99999999999999999999", false, 0},
        {"12x", true, 12},                {"word", true, 0},                      {"", true, 0},
    };
    for (const intCase& c : ints)
    {
        // No row expects -1, so a successful call that writes nothing is noticed.
        int value = -1;
        EXPECT_EQ(stringToIntInRange(c.text, value), c.fits) << c.text;
        if (c.fits)
        {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }

    struct floatCase
    {
        const char* text;
        bool fits;
        float value;
    };
    // A float ends near 3.4e38, so -3e38 fits and 1e39 does not. Too small is no failure: 1e-50
    // becomes 0. The words for infinity and not-a-number are refused although they parse.
    const floatCase floats[] = {
        {"2.5", true, 2.5f}, {"-3e38", true, -3e38f}, {"1e-50", true, 0.0f}, {"word", true, 0.0f},
        {"nan", false, 0},   {"-nan", false, 0},      {"inf", false, 0},     {"-Infinity", false, 0},
        {"1e39", false, 0},  {"-1e300", false, 0},
    };
    for (const floatCase& c : floats)
    {
        float value = -1.0f;
        EXPECT_EQ(stringToFiniteFloat(c.text, value), c.fits) << c.text;
        if (c.fits)
        {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(conversions, MakeRelativePathFromTheCurrentDirectory)
{
    // The variable must be set, as a std::string cannot be built from null.
    std::string root = std::string(getenv("XDG_DATA_HOME")) + "/Games";
    std::string current = root + "/Ostv";
    // mkdir creates one level at a time and fails on an existing folder, so the order matters and
    // the data folder must be fresh.
    ASSERT_EQ(mkdir(root.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(current.c_str(), 0755), 0);
    ASSERT_EQ(mkdir((root + "/Ostv/A").c_str(), 0755), 0);
    ASSERT_EQ(chdir((current + "/A").c_str()), 0);
    std::string here = current + "/A";

    // One step up for each slash: a directory such as /a/b/c has three and needs ../../../ to
    // reach the root.
    std::string upToRoot;
    for (char c : here)
        if (c == '/')
            upToRoot += "../";

    struct pathCase
    {
        std::string path;
        std::string result;
    };
    // AB begins like the current folder A but is a different one, so paths must be compared by
    // whole components: the result is ../AB/z.
    const pathCase cases[] = {
        {here + "/base/Levels/X.level", "base/Levels/X.level"},
        {here + "/x", "x"},
        {current + "/B/y.txt", "../B/y.txt"},
        {current + "/AB/z", "../AB/z"},
        {root + "/Other/q", "../../Other/q"},
        {"/elsewhere/file", upToRoot + "elsewhere/file"},
    };
    for (const pathCase& c : cases)
    {
        c_string path(c.path.c_str());
        const char* relative = makeRelativePath(path);
        ASSERT_NE(relative, nullptr) << c.path;
        EXPECT_EQ(relative, c.result) << c.path;
        EXPECT_STREQ(path.c_str(), c.path.c_str()) << "the case of the path is kept";
    }

    c_string notAbsolute("base/x");
    EXPECT_EQ(makeRelativePath(notAbsolute), nullptr);
    // A path of 301 characters is refused with null instead of being cut short.
    c_string tooLong(("/" + std::string(300, 'a')).c_str());
    EXPECT_EQ(makeRelativePath(tooLong), nullptr);

    // From the root there is nothing to climb, so only the leading slash goes.
    ASSERT_EQ(chdir("/"), 0);
    c_string fromRoot("/usr/share/x");
    EXPECT_STREQ(makeRelativePath(fromRoot), "usr/share/x");
}
