#pragma once

// Files the graphics tests write for themselves, in the test's own data
// folder, which every test case gets fresh.

#include <cstdlib>
#include <fstream>
#include <string>

inline std::string tempPath(const std::string& name)
{
    const char* dir = std::getenv("XDG_DATA_HOME");
    return std::string(dir && *dir ? dir : "/tmp") + "/" + name;
}

inline std::string writeFile(const std::string& name, const std::string& text)
{
    std::string path = tempPath(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}
