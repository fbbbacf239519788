// Makes the game's binary content (font pages, images, sounds, music) into
// base/. Deterministic: the same sources give the same files.
#include "contentgen.h"

#include "platform/pf_folders.h"

#include <cstdio>
#include <cstring>
#include <string>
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
    // A function-local static is built on first call, so a contentGenerator constructed during
    // static initialisation in another source file finds the list ready, whatever order the files
    // initialise in.
    static std::vector<entry> list;
    return list;
}
}

contentGenerator::contentGenerator(const char* name, contentGeneratorFunction function)
{
    generators().push_back({name, function});
}

bool contentWriteSound(const std::string& path, const std::vector<int16_t>& samples, int channels, int rate,
                       pf_soundFile::fileType type)
{
    // The samples go to a temporary name first and the rename comes last, so a failed write leaves
    // an earlier file at `path` as it was. The || chain stops at the first failure, and the
    // leftover is then removed.
    std::string temporary = path + ".tmp";
    if (!pf_createFolders(path.substr(0, path.rfind('/'))) ||
        pf_soundFile::write(temporary, samples, channels, rate, type) != 0 ||
        std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        std::remove(temporary.c_str());
        std::fprintf(stderr, "contentgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

namespace
{
bool named(const entry& e, int argc, char** argv)
{
    // Names start at index 2, after the program and the base folder.
    for (int i = 2; i < argc; ++i)
        if (std::strcmp(argv[i], e.name) == 0)
            return true;
    return false;
}
}

// contentgen [base folder] [generator ...]: runs the named generators, or all
// of them when none is named.
int main(int argc, char** argv)
{
    std::string base = argc > 1 ? argv[1] : "base";
    int failures = 0;
    int run = 0;
    for (const entry& e : generators())
    {
        if (argc > 2 && !named(e, argc, argv))
            continue;
        ++run;
        if (!e.function(base))
        {
            std::fprintf(stderr, "contentgen: %s failed\n", e.name);
            ++failures;
        }
    }
    // Each match raised `run` once, so two names (argc 4) must give run 2; one unknown name leaves
    // it at 1 and the exit code becomes 1.
    if (argc > 2 && run != argc - 2)
    {
        std::fprintf(stderr, "contentgen: a named generator is not registered\n");
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
