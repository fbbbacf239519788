#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/pf_soundFile.h"

// One kind of generated content (font pages, images, sounds, ...). Each
// generator file registers itself with a static contentGenerator object under
// the name its line in tools/contentgen/CMakeLists.txt gives it. A generator
// writes all of its files each time it runs: the build decides when.
typedef bool (*contentGeneratorFunction)(const std::string& baseFolder);

struct contentGenerator
{
    contentGenerator(const char* name, contentGeneratorFunction function);
};

// Writes samples to a temporary file beside path and renames it over path, so
// a broken run never leaves a half-written file; false (reported) on failure.
bool contentWriteSound(const std::string& path, const std::vector<int16_t>& samples, int channels, int rate,
                       pf_soundFile::fileType type);
