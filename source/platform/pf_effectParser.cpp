/*
 * Turns effect text into a pf_effectDescription, line by line, without compiling any GLSL.
 * pf_parseEffect splits the text, and parseLine hands each line's words to the handler its first
 * word selects. The handlers share one parser object with the read position, the current technique
 * and the current pass, so the order of lines matters: a pass needs a technique above it, and
 * states, samplers and stages go to the latest pass. Block handlers move the read position past
 * their end line themselves. The first error stops the reading.
 */
#include "platform/pf_effectParser.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace
{
struct parser
{
    std::vector<std::string> lines;
    size_t next = 0;  // index of the next line to read
    std::string fileName;
    std::string error;
    pf_effectDescription* d = nullptr;
    std::string technique;
    pf_effectDescription::pass* pass = nullptr;  // the pass the lines belong to
    int textures = 0;

    // The false result lets a caller record the error and leave in one return statement.
    bool fail(int line, const std::string& message)
    {
        error = fileName + ":" + std::to_string(line) + ": " + message;
        return false;
    }

    // Reads the lines up to a line holding only "end" into `code`.
    bool readBlock(const std::string& keyword, int keywordLine, std::string& code, int& firstLine)
    {
        firstLine = keywordLine + 1;
        code.clear();
        while (next < lines.size())
        {
            const std::string& line = lines[next++];
            std::istringstream words(line);
            std::string word, more;
            words >> word;
            // Only a line whose sole word is end closes the block. A line such as 'end // x' has a
            // second word and stays code, as comments are not stripped here.
            if (word == "end" && !(words >> more))
                return true;
            code += line;
            code += "\n";
        }
        return fail(keywordLine, "the " + keyword + " block has no end line");
    }
};

// Splits a line at white space after cutting it at the first //, so 'blend one zero//x' gives
// three words. A blank or comment line gives an empty list, which pf_parseEffect skips before
// parseLine reads t[0].
std::vector<std::string> tokens(const std::string& line)
{
    std::string text = line;
    size_t comment = text.find("//");
    if (comment != std::string::npos)
        text.erase(comment);
    std::istringstream in(text);
    std::vector<std::string> out;
    std::string t;
    while (in >> t)
        out.push_back(t);
    return out;
}

// Accepts letters, digits and underscores, with no digit in front. The casts keep bytes above 127
// from reaching isalpha and isalnum as negative values, which would be undefined.
bool isIdentifier(const std::string& s)
{
    if (s.empty() || !(std::isalpha((unsigned char)s[0]) || s[0] == '_'))
        return false;
    for (char c : s)
        if (!(std::isalnum((unsigned char)c) || c == '_'))
            return false;
    // Names starting "gl_" are the shading language's own.
    return s.compare(0, 3, "gl_") != 0;
}

// Accepts 0 to 100000 and leaves value alone otherwise. Without the empty check, strtol would stop
// at once on the terminator and the text would pass as 0. '12a' fails because the end pointer
// stops at 'a', and an overflowing number is clamped to a limit outside the range.
bool toInt(const std::string& s, int& value)
{
    if (s.empty())
        return false;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0' || v < 0 || v > 100000)
        return false;
    value = (int)v;
    return true;
}

bool blendFactor(const std::string& s, pf_blendFactor& f)
{
    static const struct { const char* name; pf_blendFactor factor; } table[] = {
        {"zero", pf_blendZero},           {"one", pf_blendOne},
        {"srcColor", pf_blendSrcColour},  {"invSrcColor", pf_blendInvSrcColour},
        {"srcAlpha", pf_blendSrcAlpha},   {"invSrcAlpha", pf_blendInvSrcAlpha},
        {"destAlpha", pf_blendDestAlpha}, {"invDestAlpha", pf_blendInvDestAlpha},
        {"destColor", pf_blendDestColour}, {"invDestColor", pf_blendInvDestColour},
    };
    for (const auto& e : table)
        if (s == e.name)
        {
            f = e.factor;
            return true;
        }
    return false;
}

bool blendOp(const std::string& s, pf_blendOp& op)
{
    static const struct { const char* name; pf_blendOp op; } table[] = {
        {"add", pf_blendAdd}, {"subtract", pf_blendSubtract}, {"revSubtract", pf_blendRevSubtract},
        {"min", pf_blendMin}, {"max", pf_blendMax},
    };
    for (const auto& e : table)
        if (s == e.name)
        {
            op = e.op;
            return true;
        }
    return false;
}

bool onOff(const std::string& s, bool& value)
{
    if (s == "on")
        value = true;
    else if (s == "off")
        value = false;
    else
        return false;
    return true;
}
typedef std::vector<std::string> tokenList;

bool parseParameter(parser& p, const tokenList& t, int lineNumber)
{
    pf_effectDescription::parameter param;
    param.line = lineNumber;
    if (t.size() < 3 || t.size() > 4 || (t[1] != "float" && t[1] != "texture"))
        return p.fail(lineNumber, "expected 'parameter float name [count]' or 'parameter texture name'");
    param.name = t[2];
    param.isTexture = t[1] == "texture";
    if (!isIdentifier(param.name))
        return p.fail(lineNumber, "'" + param.name + "' is not a valid parameter name");
    // toInt runs only for a fourth word on a float, so a texture with a count is refused by the
    // same test. Without a fourth word count keeps its default of 1.
    if (t.size() == 4 && (param.isTexture || !toInt(t[3], param.count) || param.count < 1 || param.count > 256))
        return p.fail(lineNumber, "a float array needs a count from 1 to 256");
    // Decided by the presence of a count, not its value: 'parameter float w 1' is an array of
    // length 1, 'parameter float w' a plain float.
    param.isArray = t.size() == 4;
    for (const auto& other : p.d->parameters)
        if (other.name == param.name)
            return p.fail(lineNumber, "parameter '" + param.name + "' is declared twice");
    if (param.isTexture)
    {
        if (p.textures == pf_maxTextureUnits)
            return p.fail(lineNumber, "at most " + std::to_string(pf_maxTextureUnits) + " texture parameters");
        // Units follow declaration order from 0. The limit check above keeps each unit a valid
        // index into a pass's samplers array, which parseSampler relies on.
        param.unit = p.textures++;
    }
    p.d->parameters.push_back(param);
    return true;
}

bool parseShared(parser& p, const tokenList& t, int lineNumber)
{
    // sharedLine is tested too because an empty first block leaves the text empty but its line
    // set.
    if (t.size() != 1 || !p.d->shared.empty() || p.d->sharedLine != 0)
        return p.fail(lineNumber, "one shared block, with nothing after 'shared'");
    return p.readBlock("shared", lineNumber, p.d->shared, p.d->sharedLine);
}

bool parseTechnique(parser& p, const tokenList& t, int lineNumber)
{
    if (t.size() != 2 || !isIdentifier(t[1]))
        return p.fail(lineNumber, "expected 'technique name'");
    p.technique = t[1];
    for (const std::string& other : p.d->techniques)
        if (other == p.technique)
            return p.fail(lineNumber, "technique '" + p.technique + "' is declared twice");
    p.d->techniques.push_back(p.technique);
    // Until the new technique gets its own pass, state lines are refused rather than added to the
    // last pass of the previous technique.
    p.pass = nullptr;
    return true;
}

bool parsePass(parser& p, const tokenList& t, int lineNumber)
{
    int number = 0;
    if (p.technique.empty())
        return p.fail(lineNumber, "a pass must follow a technique line");
    if (t.size() != 2 || !toInt(t[1], number))
        return p.fail(lineNumber, "expected 'pass number'");
    // Numbers must be unique only within a technique, so two techniques may both have a pass 0.
    // Gaps and descending order are accepted.
    for (const auto& other : p.d->passes)
        if (other.technique == p.technique && other.number == number)
            return p.fail(lineNumber, "pass " + t[1] + " is declared twice");
    pf_effectDescription::pass newPass;
    newPass.technique = p.technique;
    newPass.number = number;
    newPass.line = lineNumber;
    p.d->passes.push_back(newPass);
    // Taken after push_back, which may move the elements, and renewed for each added pass, so the
    // pointer stays valid.
    p.pass = &p.d->passes.back();
    return true;
}

bool parseBlend(parser& p, const tokenList& t, int lineNumber)
{
    pf_renderStates& states = p.pass->states;
    if (t.size() == 2 && t[1] == "off")
        states.blend = false;
    else if (t.size() == 3 && blendFactor(t[1], states.srcBlend) && blendFactor(t[2], states.destBlend))
        states.blend = true;
    else
        return p.fail(lineNumber, "expected 'blend off' or 'blend source destination'");
    return true;
}

bool parseBlendOp(parser& p, const tokenList& t, int lineNumber)
{
    if (t.size() != 2 || !blendOp(t[1], p.pass->states.blendOp))
        return p.fail(lineNumber, "expected 'blendOp add|subtract|revSubtract|min|max'");
    return true;
}

bool parseDepthFlag(parser& p, const tokenList& t, int lineNumber)
{
    const std::string& key = t[0];
    // One handler serves both keywords, so the line's own first word picks the flag.
    bool& flag = key == "depthTest" ? p.pass->states.depthTest : p.pass->states.depthWrite;
    if (t.size() != 2 || !onOff(t[1], flag))
        return p.fail(lineNumber, "expected '" + key + " on' or '" + key + " off'");
    return true;
}

bool parseSampler(parser& p, const tokenList& t, int lineNumber)
{
    const pf_effectDescription::parameter* texture = nullptr;
    // Only textures declared above this line are found, as the list grows while the file is read.
    // A wrong word count leaves the pointer null and takes the same error.
    if (t.size() == 4)
        for (const auto& param : p.d->parameters)
            if (param.isTexture && param.name == t[1])
                texture = &param;
    if (!texture)
        return p.fail(lineNumber, "expected 'sampler texture linear|point clamp|wrap|mirror' naming a "
                                  "declared texture");
    bool filterOk = t[2] == "linear" || t[2] == "point";
    bool addressOk = t[3] == "clamp" || t[3] == "wrap" || t[3] == "mirror";
    if (!filterOk || !addressOk)
        return p.fail(lineNumber, "expected 'sampler texture linear|point clamp|wrap|mirror'");
    pf_samplerStates& s = p.pass->samplers[texture->unit];
    s.filter = t[2] == "point" ? pf_filterPoint : pf_filterLinear;
    s.address = t[3] == "wrap" ? pf_addressWrap : t[3] == "mirror" ? pf_addressMirror : pf_addressClamp;
    return true;
}

bool parseStage(parser& p, const tokenList& t, int lineNumber)
{
    const std::string& key = t[0];
    bool vertex = key == "vertex";
    std::string& code = vertex ? p.pass->vertex : p.pass->fragment;
    int& first = vertex ? p.pass->vertexLine : p.pass->fragmentLine;
    if (t.size() != 1 || first != 0)
        return p.fail(lineNumber, "one " + key + " block per pass, with nothing after '" + key + "'");
    return p.readBlock(key, lineNumber, code, first);
}

typedef bool (*keywordHandler)(parser& p, const tokenList& t, int lineNumber);

struct keyword
{
    const char* name;
    keywordHandler handler;
};

// Keywords that may stand anywhere in the file.
const keyword fileKeywords[] = {
    {"parameter", parseParameter}, {"shared", parseShared}, {"technique", parseTechnique}, {"pass", parsePass}};

// Keywords that belong to the pass above them.
const keyword passKeywords[] = {{"blend", parseBlend},          {"blendOp", parseBlendOp},
                                {"depthTest", parseDepthFlag},  {"depthWrite", parseDepthFlag},
                                {"sampler", parseSampler},      {"vertex", parseStage},
                                {"fragment", parseStage}};

template <size_t n> keywordHandler find(const keyword (&table)[n], const std::string& name)
{
    for (const keyword& k : table)
        if (name == k.name)
            return k.handler;
    return nullptr;
}

bool parseLine(parser& p, const tokenList& t, int lineNumber)
{
    const std::string& key = t[0];
    // File keywords are tried first and need no current pass. The parameter and shared handlers
    // leave that pass as it is, so its states may continue below them.
    if (keywordHandler handler = find(fileKeywords, key))
        return handler(p, t, lineNumber);
    if (!p.pass)
        return p.fail(lineNumber, "'" + key + "' is not a keyword here");
    if (keywordHandler handler = find(passKeywords, key))
        return handler(p, t, lineNumber);
    return p.fail(lineNumber, "'" + key + "' is not a keyword");
}
} // namespace

bool pf_parseEffect(const std::string& text, const std::string& fileName, pf_effectDescription& d,
                    std::string& errors)
{
    d = pf_effectDescription();
    parser p;
    p.fileName = fileName;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        p.lines.push_back(line);
    }

    p.d = &d;
    bool ok = true;
    while (ok && p.next < p.lines.size())
    {
        int lineNumber = (int)p.next + 1;
        tokenList t = tokens(p.lines[p.next++]);
        if (!t.empty())
            ok = parseLine(p, t, lineNumber);
    }

    if (ok)
    {
        // Checked only after the last line because a pass may receive its two stages in either
        // order, with other lines between. The first incomplete pass is the one reported.
        for (const auto& ps : d.passes)
            if (ps.vertexLine == 0 || ps.fragmentLine == 0)
            {
                ok = p.fail(ps.line, "pass " + std::to_string(ps.number) + " needs a vertex and a fragment block");
                break;
            }
    }
    if (ok && d.passes.empty())
        ok = p.fail((int)p.lines.size(), "the file has no technique with a pass");
    if (!ok)
        errors = p.error;
    return ok;
}
