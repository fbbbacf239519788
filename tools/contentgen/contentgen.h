#pragma once

#include <string>

// One kind of generated content (font pages, images, sounds, ...). Each
// generator file registers itself with a static contentGenerator object.
typedef bool (*contentGeneratorFunction)(const std::string& baseFolder);

struct contentGenerator
{
    contentGenerator(const char* name, contentGeneratorFunction function);
};

// True when the file at path exists; generators skip work that is done.
bool contentFileExists(const std::string& path);
// Creates the folder and its parents.
bool contentMakeFolders(const std::string& path);
