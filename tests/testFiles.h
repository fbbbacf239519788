#pragma once

// Files the tests write and read back. Every test case has a data folder of
// its own (XDG_DATA_HOME), so names there never meet another test's.

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

inline std::string tempPath(const std::string& name)
{
    const char* dir = std::getenv("XDG_DATA_HOME");
    return std::string(dir && *dir ? dir : "/tmp") + "/" + name;
}

inline std::string writeTempFile(const std::string& name, const std::string& text)
{
    std::string path = tempPath(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// The whole file; empty when it cannot be read.
inline std::string readTextFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
