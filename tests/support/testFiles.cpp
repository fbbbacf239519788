/*
 * Builds file paths from an environment variable; readTextFile takes such a finished path, not a
 * bare name.
 */
#include "support/testFiles.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

std::string tempPath(const std::string& name)
{
    const char* dir = std::getenv("XDG_DATA_HOME");
    return std::string(dir && *dir ? dir : "/tmp") + "/" + name;
}

std::string writeTempFile(const std::string& name, const std::string& text)
{
    std::string path = tempPath(name);
    // The temporary stream closes at the semicolon, flushing the text before the caller gets the
    // path.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string readTextFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
