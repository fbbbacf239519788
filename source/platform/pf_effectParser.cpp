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
            if (word == "end" && !(words >> more))
                return true;
            code += line;
            code += "\n";
        }
        return fail(keywordLine, "the " + keyword + " block has no end line");
    }
};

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

    std::string technique;
    pf_effectDescription::pass* pass = nullptr;
    int textures = 0;
    bool ok = true;
    while (ok && p.next < p.lines.size())
    {
        int lineNumber = (int)p.next + 1;
        std::vector<std::string> t = tokens(p.lines[p.next++]);
        if (t.empty())
            continue;
        const std::string& key = t[0];

        if (key == "parameter")
        {
            pf_effectDescription::parameter param;
            param.line = lineNumber;
            if (t.size() < 3 || t.size() > 4 || (t[1] != "float" && t[1] != "texture"))
            {
                ok = p.fail(lineNumber, "expected 'parameter float name [count]' or 'parameter texture name'");
                break;
            }
            param.name = t[2];
            param.isTexture = t[1] == "texture";
            if (!isIdentifier(param.name))
                ok = p.fail(lineNumber, "'" + param.name + "' is not a valid parameter name");
            else if (t.size() == 4 && (param.isTexture || !toInt(t[3], param.count) || param.count < 1 ||
                                       param.count > 256))
                ok = p.fail(lineNumber, "a float array needs a count from 1 to 256");
            else
            {
                param.isArray = t.size() == 4;
                for (const auto& other : d.parameters)
                    if (other.name == param.name)
                        ok = p.fail(lineNumber, "parameter '" + param.name + "' is declared twice");
                if (ok && param.isTexture)
                {
                    if (textures == pf_maxTextureUnits)
                        ok = p.fail(lineNumber, "at most " + std::to_string(pf_maxTextureUnits) +
                                                    " texture parameters");
                    param.unit = textures++;
                }
            }
            if (ok)
                d.parameters.push_back(param);
        }
        else if (key == "shared")
        {
            if (t.size() != 1 || !d.shared.empty() || d.sharedLine != 0)
                ok = p.fail(lineNumber, "one shared block, with nothing after 'shared'");
            else
                ok = p.readBlock("shared", lineNumber, d.shared, d.sharedLine);
        }
        else if (key == "technique")
        {
            if (t.size() != 2 || !isIdentifier(t[1]))
                ok = p.fail(lineNumber, "expected 'technique name'");
            else
            {
                technique = t[1];
                for (const std::string& other : d.techniques)
                    if (other == technique)
                        ok = p.fail(lineNumber, "technique '" + technique + "' is declared twice");
                d.techniques.push_back(technique);
                pass = nullptr;
            }
        }
        else if (key == "pass")
        {
            int number = 0;
            if (technique.empty())
                ok = p.fail(lineNumber, "a pass must follow a technique line");
            else if (t.size() != 2 || !toInt(t[1], number))
                ok = p.fail(lineNumber, "expected 'pass number'");
            else
            {
                for (const auto& other : d.passes)
                    if (other.technique == technique && other.number == number)
                        ok = p.fail(lineNumber, "pass " + t[1] + " is declared twice");
                pf_effectDescription::pass newPass;
                newPass.technique = technique;
                newPass.number = number;
                newPass.line = lineNumber;
                d.passes.push_back(newPass);
                pass = &d.passes.back();
            }
        }
        else if (!pass)
        {
            ok = p.fail(lineNumber, "'" + key + "' is not a keyword here");
        }
        else if (key == "blend")
        {
            if (t.size() == 2 && t[1] == "off")
                pass->states.blend = false;
            else if (t.size() == 3 && blendFactor(t[1], pass->states.srcBlend) &&
                     blendFactor(t[2], pass->states.destBlend))
                pass->states.blend = true;
            else
                ok = p.fail(lineNumber, "expected 'blend off' or 'blend source destination'");
        }
        else if (key == "blendOp")
        {
            if (t.size() != 2 || !blendOp(t[1], pass->states.blendOp))
                ok = p.fail(lineNumber, "expected 'blendOp add|subtract|revSubtract|min|max'");
        }
        else if (key == "depthTest" || key == "depthWrite")
        {
            bool& flag = key == "depthTest" ? pass->states.depthTest : pass->states.depthWrite;
            if (t.size() != 2 || !onOff(t[1], flag))
                ok = p.fail(lineNumber, "expected '" + key + " on' or '" + key + " off'");
        }
        else if (key == "sampler")
        {
            const pf_effectDescription::parameter* texture = nullptr;
            if (t.size() == 4)
                for (const auto& param : d.parameters)
                    if (param.isTexture && param.name == t[1])
                        texture = &param;
            if (!texture)
            {
                ok = p.fail(lineNumber, "expected 'sampler texture linear|point clamp|wrap|mirror' naming a "
                                        "declared texture");
                break;
            }
            pf_samplerStates& s = pass->samplers[texture->unit];
            bool filterOk = t[2] == "linear" || t[2] == "point";
            bool addressOk = t[3] == "clamp" || t[3] == "wrap" || t[3] == "mirror";
            if (!filterOk || !addressOk)
                ok = p.fail(lineNumber, "expected 'sampler texture linear|point clamp|wrap|mirror'");
            s.filter = t[2] == "point" ? pf_filterPoint : pf_filterLinear;
            s.address = t[3] == "wrap" ? pf_addressWrap : t[3] == "mirror" ? pf_addressMirror : pf_addressClamp;
        }
        else if (key == "vertex" || key == "fragment")
        {
            bool vertex = key == "vertex";
            std::string& code = vertex ? pass->vertex : pass->fragment;
            int& first = vertex ? pass->vertexLine : pass->fragmentLine;
            if (t.size() != 1 || first != 0)
                ok = p.fail(lineNumber, "one " + key + " block per pass, with nothing after '" + key + "'");
            else
                ok = p.readBlock(key, lineNumber, code, first);
        }
        else
        {
            ok = p.fail(lineNumber, "'" + key + "' is not a keyword");
        }
    }

    if (ok)
    {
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
