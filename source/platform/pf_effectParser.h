#pragma once

#include <string>
#include <vector>

#include "platform/pf_device.h"

// An effect file taken apart, before any GLSL is compiled. Lines are the
// file's own, counted from 1, so compiler messages can point into it.
struct pf_effectDescription
{
    struct parameter
    {
        std::string name;
        bool isTexture = false;
        bool isArray = false;
        int count = 1;
        int unit = -1;  // texture unit, textures only
        int line = 0;
    };
    struct pass
    {
        std::string technique;
        int number = 0;
        int line = 0;
        pf_renderStates states;
        pf_samplerStates samplers[pf_maxTextureUnits];
        std::string vertex;
        std::string fragment;
        int vertexLine = 0;    // first line of the stage's code
        int fragmentLine = 0;
    };

    std::vector<parameter> parameters;
    std::vector<std::string> techniques;
    std::string shared;
    int sharedLine = 0;
    std::vector<pass> passes;
};

// False with "file:line: reason" in `errors` for a malformed file.
bool pf_parseEffect(const std::string& text, const std::string& fileName, pf_effectDescription& description,
                    std::string& errors);
