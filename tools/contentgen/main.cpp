// Makes the game's binary content (font pages, images, sounds, music) into
// base/. Deterministic: the same sources give the same files.
#include "contentgen.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
struct entry
{
    const char* name;
    contentGeneratorFunction function;
};

std::vector<entry>& generators()
{
    static std::vector<entry> list;
    return list;
}
}

contentGenerator::contentGenerator(const char* name, contentGeneratorFunction function)
{
    generators().push_back({name, function});
}

bool contentFileExists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

bool contentMakeFolders(const std::string& path)
{
    for (size_t i = 1; i <= path.size(); ++i)
    {
        if (i == path.size() || path[i] == '/')
        {
            std::string part = path.substr(0, i);
            if (mkdir(part.c_str(), 0755) != 0 && !contentFileExists(part))
                return false;
        }
    }
    return true;
}

int main(int argc, char** argv)
{
    std::string base = argc > 1 ? argv[1] : "base";
    int failures = 0;
    for (const entry& e : generators())
    {
        if (!e.function(base))
        {
            std::fprintf(stderr, "contentgen: %s failed\n", e.name);
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
